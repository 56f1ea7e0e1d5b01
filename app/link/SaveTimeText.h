#pragma once
// The workbook's last save time as the link keeps it: a text in the user's date format.

#include <ATLComTime.h>

#include <string>

// A valid time as the automation runtime writes it for the user's locale; empty for a null time;
// "Invalid DateTime" for an invalid time or one the runtime cannot write.
std::wstring SaveTimeToText(const COleDateTime& time);
// The time that text names, valid; a text that names none gives a null time.
COleDateTime SaveTimeFromText(const std::wstring& text);

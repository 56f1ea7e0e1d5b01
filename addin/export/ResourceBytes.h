#pragma once
// A resource of the add-in's module (the current resource module) as bytes; empty when missing.

#include <string>

std::string ResourceBytes(unsigned id, const wchar_t* type);

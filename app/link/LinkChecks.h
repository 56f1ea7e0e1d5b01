#pragma once
// Whether an element is a linked table, and whether its workbook can be reached.

#include <DgnPlatform/ElementHandle.h>

#include <string>

// False for an empty path, a folder, or a file that does not exist (the last shown in an advisory
// box); ProjectWise documents (holding "*") and web workbooks ("https://") are taken unchecked.
bool CheckLinkSource(const std::wstring& storedPath);

// The element carries a link, new or older, whose workbook can be reached.
bool HasValidLink(Bentley::DgnPlatform::ElementHandleCR element);

// The locate filter of the tools that pick a linked table: a cell with older link data, or a
// "Cell_Tessarine" cell (any letter case) with the link record. On refusal, reason tells why.
bool FilterTableElement(Bentley::DgnPlatform::ElementHandleCR element, std::wstring& reason);

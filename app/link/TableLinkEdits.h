#pragma once
// Changes to the link of a table already in the model, made in the current transaction so they
// can be undone like any element change. The table is not redrawn.

#include <DgnPlatform/ElementHandle.h>
#include <windef.h>

#include <cstdint>

class CXlsLinkInfo;

// Stores the link record (path as held, sheet, range, save time) on the element, replacing the one
// it has. Nothing is written for a path ending in "\" (a folder). A failed write is reported as
// "Can't update %s[%s] to element %ld: %d", in a box owned by owner or, without one, in the message
// center. True only when the record was stored.
bool WriteLinkToElement(const CXlsLinkInfo& link, Bentley::DgnPlatform::ElementHandleCR element, HWND owner);

// Tells that the link could not be stored on the element: "Can't update %s[%s] to element %ld: %d"
// with path, sheet, element id and status, in an error box owned by owner or in the message center.
void ReportLinkNotStored(const CXlsLinkInfo& link, std::uint64_t elementId, int status, HWND owner);

// Unlinks the table: deletes the link record and the older string linkages of path, sheet, range
// and save time, so neither form of the link is left. True when the element now has no link.
bool RemoveLinkFromElement(Bentley::DgnPlatform::ElementHandleCR element);

#pragma once

#include <cstdint>

// Removes from the active model the raster attachments of one table: those whose logical name
// starts with the table element's id in upper-case hexadecimal and "_" (any letter case).
// Always returns 1.
int DeleteTableRasters(std::uint64_t elementId);

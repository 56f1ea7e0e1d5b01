#pragma once

// Windows code page 1252, the 8-bit code page of the workstation: bytes 0x80 to 0x9F hold
// typographic characters, the rest equal Latin-1. The five bytes the code page leaves unassigned
// map to the C1 control of the same value, as Windows converts them.
wchar_t CodePage1252ToWide(unsigned char byte);

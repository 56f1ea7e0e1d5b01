#pragma once
// Saving the image that Excel's Shape.Copy put on the clipboard.

#include <string>

// Saves the first format on the clipboard that is one of "JFIF", "PNG" or "GIF" (by registered
// name, without regard to case) and holds bytes, as the path followed by ".jpg", ".png" or
// ".gif". Returns the written file's path, or empty when no such format gave a whole file; a file
// whose writing failed is removed. Tells the user when the clipboard cannot be read or a file
// cannot be written.
std::wstring SaveClipboardPicture(const std::wstring& pathWithoutExtension);

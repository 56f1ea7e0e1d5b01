#pragma once

// Writes the pictures of the gallery: each drawing as build/gallery/<name>.svg with its caption
// beside it. The page showing them all, index.html, is written by WriteGalleryIndex.cmake once
// every gallery test has run.

#include <string>

namespace tessarine::test {

// Renders the active design file; false (with the reason in `error`) when it could not.
bool SaveGalleryPicture(const std::string& name, const std::string& caption, std::wstring& error);

}  // namespace tessarine::test

#pragma once
// A design file holding one element of every kind, with levels, fonts, an own colour table, a
// text style, extended attributes, string linkages and a raster: the drawing the save, load
// and render tests share.

#include <filesystem>
#include <memory>

#include "DgnPlatform/DgnFile.h"

namespace tessarine::test {

// Writes a small PNG picture (a 4 by 3 chequerboard in colours) for the raster.
void WriteSamplePicture(std::filesystem::path const& path);

// `imagePath` is the raster's file.
std::unique_ptr<Bentley::DgnPlatform::DgnFile> MakeSampleDrawing(std::filesystem::path const& imagePath);

// Every field of the two files, models and elements compared with EXPECT_*.
void ExpectSameDesignFile(Bentley::DgnPlatform::DgnFile const& expected,
                          Bentley::DgnPlatform::DgnFile const& actual);

}  // namespace tessarine::test

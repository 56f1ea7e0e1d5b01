#pragma once
// The picture Excel copies for a Windows metafile (EMF or WMF): the metafile drawn at the size the
// picture shows, as PNG bytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "excelsim/LimitedChild.h"

namespace excelsim {

enum class MetafileKind { kEmf, kWmf };

// A metafile is drawn in a process of its own: the libraries that read metafiles crash, loop or
// allocate without end on damaged or crafted pictures, and such a picture must cost only itself.
// Far beyond what any picture a workbook holds takes to draw (a few hundredths of a second, some
// tens of megabytes), far below what would hold up the user.
inline constexpr ChildLimits kMetafileLimits{std::chrono::seconds(5), std::size_t{512} << 20,
                                             std::chrono::seconds(10)};

// The metafile stretched over widthPixels by heightPixels (each at least 1; a side beyond 4096 is
// drawn at 4096, the other side scaled with it). Empty when the bytes are not a metafile of that
// kind that can be drawn (damaged, truncated or empty), or when drawing it crashes or passes one of
// the limits.
std::vector<std::uint8_t> RenderMetafilePng(const std::vector<std::uint8_t>& bytes, MetafileKind kind,
                                            long widthPixels, long heightPixels,
                                            const ChildLimits& limits = kMetafileLimits);

}  // namespace excelsim

#pragma once
// The picture Excel copies for a Windows metafile (EMF or WMF): the metafile drawn at the size the
// picture shows, as PNG bytes.

#include <cstdint>
#include <vector>

namespace excelsim {

enum class MetafileKind { kEmf, kWmf };

// The metafile stretched over widthPixels by heightPixels (each at least 1; a side beyond 4096 is
// drawn at 4096, the other side scaled with it). Empty when the bytes are not a metafile of that
// kind that can be drawn: damaged, truncated or empty.
std::vector<std::uint8_t> RenderMetafilePng(const std::vector<std::uint8_t>& bytes, MetafileKind kind,
                                            long widthPixels, long heightPixels);

}  // namespace excelsim

#pragma once
// The picture Excel copies for a Windows metafile (EMF or WMF): the metafile drawn at the size the
// picture shows, as PNG bytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// What all the metafile pictures of one workbook may take to draw together: a workbook holding
// many copies of a slow picture costs this, not a picture's bound for each copy. About a thousand
// pictures as workbooks hold them.
inline constexpr std::chrono::seconds kMetafileTimeOfAWorkbook(30);

// The time left to draw the metafile pictures of one workbook.
class MetafileTime {
 public:
  explicit MetafileTime(std::chrono::milliseconds total = kMetafileTimeOfAWorkbook,
                        const ChildLimits& each = kMetafileLimits)
      : m_each(each), m_left(total) {}

  // The limits the next picture is drawn within: a picture's own, its wall time cut to the time
  // left; none once the time is spent.
  std::optional<ChildLimits> Next() const;
  void Spend(std::chrono::steady_clock::duration taken) { m_left -= taken; }

 private:
  ChildLimits m_each;
  std::chrono::steady_clock::duration m_left;
};

// The metafile stretched over widthPixels by heightPixels (each at least 1; a side beyond 4096 is
// drawn at 4096, the other side scaled with it), drawn within the time left, which it spends.
// Empty when the bytes are not a metafile of that kind that can be drawn (damaged, truncated or
// empty), when drawing it crashes or passes one of the limits, or when no time is left.
std::vector<std::uint8_t> RenderMetafilePng(const std::vector<std::uint8_t>& bytes, MetafileKind kind,
                                            long widthPixels, long heightPixels, MetafileTime& time);

}  // namespace excelsim

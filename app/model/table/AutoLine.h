#pragma once

#include "app/model/table/AutoBorder.h"

#include <Geom/GeomApi.h>

#include <cstdint>

// One resolved border segment. It carries the look of the border it came from, never its
// precedence: precedence only decides which border wins an edge, before segments exist.
class CAutoLine : public CAutoBorder {
 public:
  CAutoLine() = default;
  explicit CAutoLine(const CAutoBorder& border);
  CAutoLine(const CAutoLine& other);
  CAutoLine& operator=(const CAutoLine& other);

  void SetStartPoint(const Bentley::DPoint3d& point) { m_start = point; }
  void SetEndPoint(const Bentley::DPoint3d& point) { m_end = point; }

  Bentley::DPoint3d m_start{};
  Bentley::DPoint3d m_end{};
  std::int32_t m_row = -1;
  std::int32_t m_column = -1;
};

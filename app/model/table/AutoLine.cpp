/*
 * Whether a segment is built from a border, copied or assigned, its precedence is forced to 0, so
 * no segment carries the rank of the border that won its edge.
 */
#include "app/model/table/AutoLine.h"

CAutoLine::CAutoLine(const CAutoBorder& border) : CAutoBorder(border) {
  m_precedence = 0;
}

CAutoLine::CAutoLine(const CAutoLine& other)
    : CAutoBorder(other),
      m_start(other.m_start),
      m_end(other.m_end),
      m_row(other.m_row),
      m_column(other.m_column) {
  m_precedence = 0;
}

CAutoLine& CAutoLine::operator=(const CAutoLine& other) {
  CAutoBorder::operator=(other);
  m_precedence = 0;
  m_start = other.m_start;
  m_end = other.m_end;
  m_row = other.m_row;
  m_column = other.m_column;
  return *this;
}

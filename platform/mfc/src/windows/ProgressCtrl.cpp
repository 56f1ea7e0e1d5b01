/*
 * Implements a progress bar whose lower, upper, pos and step live in the window's control state.
 * SetRange32 and SetPos keep pos within the range. StepIt instead wraps past either end, so
 * repeated steps cycle through the range.
 */
#include <afxcmn.h>

#include <algorithm>

#include "windows/ControlState.h"

using afxstandin::StateOf;

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"msctls_progress32", L"", dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  afxstandin::ControlState& state = StateOf(m_hWnd);
  state.lower = nLower;
  state.upper = nUpper;
  // Pulls the current pos into the new range. For example, pos 150 with range 0..100 becomes 100.
  state.pos = std::clamp(state.pos, std::min(nLower, nUpper), std::max(nLower, nUpper));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  nLower = StateOf(m_hWnd).lower;
  nUpper = StateOf(m_hWnd).upper;
}

int CProgressCtrl::SetPos(int nPos) {
  afxstandin::ControlState& state = StateOf(m_hWnd);
  const int previous = state.pos;
  // Clamps whichever way round the range was set. Returns the previous pos.
  state.pos = std::clamp(nPos, std::min(state.lower, state.upper), std::max(state.lower, state.upper));
  return previous;
}

int CProgressCtrl::GetPos() const {
  return StateOf(m_hWnd).pos;
}

int CProgressCtrl::SetStep(int nStep) {
  afxstandin::ControlState& state = StateOf(m_hWnd);
  const int previous = state.step;
  state.step = nStep;
  return previous;
}

int CProgressCtrl::StepIt() {
  afxstandin::ControlState& state = StateOf(m_hWnd);
  const int previous = state.pos;
  int next = state.pos + state.step;
  // Wraps past an end by the overshoot. For example, with range 0..100, pos 95 and step 10, 105
  // becomes 5. With pos 3 and step -10, -7 becomes 93.
  if (next > state.upper) next = state.lower + (next - state.upper);
  if (next < state.lower) next = state.upper - (state.lower - next);
  state.pos = next;
  return previous;
}

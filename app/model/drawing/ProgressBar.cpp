/*
 * Wraps a completion bar dialog that the constructor opens and the destructor closes.
 */
#include "app/model/drawing/ProgressBar.h"

#include <Mstn/MdlApi/msdialog.fdf>

ProgressBar::ProgressBar(const wchar_t* text) : m_bar(mdlDialog_completionBarOpen(text)), m_text(text) {}

ProgressBar::~ProgressBar() {
  mdlDialog_completionBarClose(m_bar);
}

void ProgressBar::Update(const wchar_t* text, int percent) {
  // m_percent starts at -1, so the first Update with any percent from 0 up reaches the bar.
  if (percent == m_percent && m_text == text) return;
  m_text = text;
  m_percent = percent;
  mdlDialog_completionBarUpdate(m_bar, text, percent);
}

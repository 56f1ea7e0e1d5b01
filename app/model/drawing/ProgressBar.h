#pragma once

#include <Mstn/MdlApi/msdefs.h>

#include <string>

// A completion bar open for the life of the object. An update that would show the same text and
// percentage as the bar already shows is not passed on, so a step over many cells does not
// redraw the bar once per cell.
class ProgressBar {
 public:
  explicit ProgressBar(const wchar_t* text);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Update(const wchar_t* text, int percent);

 private:
  MSDialogP m_bar;
  std::wstring m_text;
  int m_percent = -1;
};

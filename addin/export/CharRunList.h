#pragma once
// The run list of a cell whose characters do not all share one font: one description per run,
// "<font>|<size>|b<0|1>|i<0|1>|u<0|1>|s<script>|<last index>", joined by ":". Adjacent
// characters with the same font name (without regard to case), rounded size, bold, italic,
// underline and script make one run; colour and strikethrough are not part of a run.

#include <ExcelConstants.h>

#include <string>
#include <vector>

enum CharScript { kScriptNone = 0, kScriptSubscript = 1, kScriptSuperscript = 2 };

// The font of one character of a cell, as Excel reports it.
struct CharFormat {
  std::wstring fontName;
  double size = 0;
  bool bold = false;
  bool italic = false;
  int underline = xlUnderlineStyleNone;  // Excel underline style
  CharScript script = kScriptNone;
};

// The list for a cell text of characters.size() characters (counted as the worksheet counts
// them), or an empty text when every character has the same font (name, size, bold, italic,
// underline style and script).
std::wstring BuildCharRunList(const std::vector<CharFormat>& characters);

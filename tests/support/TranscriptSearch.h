#pragma once
// Looking for what the stand-ins showed the user in this process's transcript.

#include <standin/Transcript.h>

#include <string>

namespace tessarine::test {

// Whether the transcript holds this whole line ("source: text").
inline bool TranscriptHasLine(const std::wstring& line) {
  for (const std::wstring& written : standin::TranscriptLines())
    if (written == line) return true;
  return false;
}

// Whether any line of the transcript holds this text.
inline bool TranscriptMentions(const std::wstring& part) {
  for (const std::wstring& written : standin::TranscriptLines())
    if (written.find(part) != std::wstring::npos) return true;
  return false;
}

}  // namespace tessarine::test

#pragma once
// The transcript: everything the stand-ins show to the user, one line per event, in the order it
// happened. Lines are kept in memory (tests read them) and, when the environment variable
// TESSARINE_TRANSCRIPT names a file, appended to that file in UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace standin {

// Appends one line. A line holding line breaks is written as several lines, each with the same
// source, so the file stays one event per line.
void TranscriptWrite(std::wstring_view source, std::wstring_view text);

// The lines written so far in this process, as "source: text".
std::vector<std::wstring> TranscriptLines();

// Forgets the in-memory lines (the file is append-only and keeps them).
void TranscriptClear();

}  // namespace standin

/*
 * Keeps a transcript of what simulated dialogs showed and how they were answered. Each write is
 * split into lines prefixed with its source. The lines are held in memory for TranscriptLines and,
 * when TESSARINE_TRANSCRIPT names a file, also appended there as UTF-8. One mutex guards both, so
 * the file and memory keep the same order. TranscriptClear empties only the memory copy.
 */
#include "standin/Transcript.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "standin/Utf8.h"

namespace standin {
namespace {

std::mutex g_transcriptMutex;
std::vector<std::wstring> g_transcriptLines;

void AppendToFile(const std::wstring& line) {
  // The file is reopened for each line. If it cannot be opened, the line is kept only in memory.
  const char* path = std::getenv("TESSARINE_TRANSCRIPT");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* file = std::fopen(path, "a")) {
    const std::string utf8 = ToUtf8(line) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), file);
    std::fclose(file);
  }
}

}  // namespace

void TranscriptWrite(std::wstring_view source, std::wstring_view text) {
  std::lock_guard lock(g_transcriptMutex);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find_first_of(L"\r\n", start);
    std::wstring line(source);
    line += L": ";
    line += text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
    g_transcriptLines.push_back(line);
    AppendToFile(line);
    if (end == std::wstring_view::npos) break;
    // A CRLF pair is one break, and a lone CR or LF is one each. So "a\r\nb" gives "src: a" and
    // "src: b", while a trailing newline adds an empty "src: " line.
    start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
  }
}

std::vector<std::wstring> TranscriptLines() {
  std::lock_guard lock(g_transcriptMutex);
  return g_transcriptLines;
}

void TranscriptClear() {
  std::lock_guard lock(g_transcriptMutex);
  g_transcriptLines.clear();
}

}  // namespace standin

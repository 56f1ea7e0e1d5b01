/*
 * Logs window messages as JSON lines to the file named by TESSARINE_SPY. SpyMessage builds one
 * object per message with a UTC timestamp, the handle, the window's caption taken from
 * WindowTable, the message and its parameters, plus a WM_COPYDATA payload as base64. It then
 * appends that line under a process-wide mutex. SpyFile reads the variable once, on first use, and
 * SpyEnabled reports whether it was non-empty.
 */
#include "windows/MessageSpy.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "standin/Base64.h"
#include "standin/Utf8.h"
#include "windows/WindowTable.h"

namespace standin::windows {
namespace {

const std::string& SpyFile() {
  // Initialised once on the first call, thread-safely under C++ static-local rules, so later
  // changes to the environment are never seen.
  static const std::string file = [] {
    const char* path = std::getenv("TESSARINE_SPY");
    return std::string(path != nullptr ? path : "");
  }();
  return file;
}

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  // Milliseconds within the current second, 0 to 999, printed as the three-digit fraction after
  // the seconds.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

std::string CaptionOf(HWND hWnd) {
  WindowTable& table = WindowTable::Instance();
  // The table lock is held only for the lookup and the UTF-8 copy; an unknown handle yields an
  // empty caption instead of failing the log line.
  auto lock = table.Lock();
  const Window* window = table.Find(hWnd);
  return window != nullptr ? ToUtf8(window->caption) : std::string();
}

}  // namespace

bool SpyEnabled() {
  return !SpyFile().empty();
}

void SpyMessage(const char* call, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  nlohmann::json line{{"time", UtcNow()},
                      {"call", call},
                      {"hwnd", reinterpret_cast<std::uintptr_t>(hWnd)},
                      {"caption", CaptionOf(hWnd)},
                      {"message", message},
                      {"wParam", wParam},
                      {"lParam", lParam}};
  // For WM_COPYDATA, lParam points to a COPYDATASTRUCT whose lpData holds cbData bytes; a null
  // lpData still logs kind and size, with an empty base64 string.
  if (message == WM_COPYDATA && lParam != 0) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
    line["copydata"] = {{"kind", data->dwData},
                        {"size", data->cbData},
                        {"base64", bytes != nullptr ? EncodeBase64(bytes, data->cbData) : std::string()}};
  }
  // The line is built before the mutex is taken, so the mutex serialises only the append and lines
  // from concurrent threads never interleave; the file is reopened in append mode for every
  // message.
  const std::string text = line.dump() + "\n";
  static std::mutex fileMutex;
  std::lock_guard lock(fileMutex);
  if (std::FILE* file = std::fopen(SpyFile().c_str(), "a")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
}

}  // namespace standin::windows

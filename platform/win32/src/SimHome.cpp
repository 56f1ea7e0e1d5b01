#include "standin/SimHome.h"

#include <cstdlib>
#include <string>

#include "standin/Utf8.h"

namespace standin {

std::filesystem::path SimHomeFolder() {
  std::filesystem::path home;
  if (const char* configured = std::getenv("TESSARINE_SIM_HOME");
      configured != nullptr && *configured != '\0') {
    home = configured;
  } else if (const char* user = std::getenv("HOME"); user != nullptr && *user != '\0') {
    home = std::filesystem::path(user) / ".tessarine-sim";
  } else {
    home = std::filesystem::temp_directory_path() / ".tessarine-sim";
  }
  std::error_code ignored;
  std::filesystem::create_directories(home, ignored);
  return home;
}

std::filesystem::path NativePath(std::wstring_view windowsPath) {
  std::wstring text(windowsPath);
  for (wchar_t& ch : text)
    if (ch == L'\\') ch = L'/';
  const bool hasDrive = text.size() >= 2 && text[1] == L':' &&
                        ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
  if (!hasDrive) return std::filesystem::path(ToUtf8(text));
  const wchar_t letter = text[0] >= L'a' ? static_cast<wchar_t>(text[0] - L'a' + L'A') : text[0];
  std::filesystem::path drive = SimHomeFolder() / "drives" / ToUtf8(std::wstring(1, letter));
  std::error_code ignored;
  std::filesystem::create_directories(drive, ignored);
  const size_t rest = text.find_first_not_of(L'/', 2);
  return rest == std::wstring::npos ? drive : drive / ToUtf8(text.substr(rest));
}

std::wstring WidePath(const std::filesystem::path& path) {
  return FromUtf8(path.native());
}

}  // namespace standin

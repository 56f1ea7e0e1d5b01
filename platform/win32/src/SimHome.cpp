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
  return std::filesystem::path(ToUtf8(text));
}

std::wstring WidePath(const std::filesystem::path& path) {
  return FromUtf8(path.native());
}

}  // namespace standin

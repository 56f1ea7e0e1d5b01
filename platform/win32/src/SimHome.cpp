/*
 * Maps Windows paths onto a host folder tree and back. The simulator's home comes from
 * TESSARINE_SIM_HOME, else HOME, else the temporary folder. Drive letters live under its "drives"
 * folder, so "C:\x" becomes home/drives/C/x. NativePath also matches missing names against
 * existing ones ignoring case, part by part, and WindowsPath reverses the drive mapping.
 */
#include "standin/SimHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "standin/NoCase.h"
#include "standin/Utf8.h"

namespace standin {
namespace {

// The entry of the folder whose name equals the part ignoring case; empty when there is none.
std::filesystem::path EntryIgnoringCase(const std::filesystem::path& folder,
                                        const std::filesystem::path& part) {
  const std::wstring wanted = FromUtf8(part.native());
  std::error_code error;
  // An empty folder stands for the current one, which is the case for the first part of a relative
  // path.
  std::filesystem::directory_iterator entry(folder.empty() ? std::filesystem::path(".") : folder, error);
  // An unreadable folder or an error mid-listing ends the search as if nothing matched. With
  // several case variants, whichever the listing yields first wins.
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::filesystem::path name = entry->path().filename();
    if (EqualNoCase(FromUtf8(name.native()), wanted)) return name;
  }
  return {};
}

// Windows finds a file or folder whatever the case of its name: a path missing as written takes,
// part by part, the entry whose name equals it ignoring case. A path found nowhere stays as it is,
// so a new file is made under the name given.
std::filesystem::path WithCaseOnDisk(const std::filesystem::path& path) {
  std::error_code error;
  // A path that exists as written is returned without any listing, so only missing paths cost
  // directory reads.
  if (path.empty() || std::filesystem::exists(path, error)) return path;
  std::filesystem::path found = path.root_path();
  for (const std::filesystem::path& part : path.relative_path()) {
    std::filesystem::path next = found / part;
    if (!std::filesystem::exists(next, error)) {
      const std::filesystem::path name = EntryIgnoringCase(found, part);
      // Once a part has no match, the rest cannot exist either, so the whole path is returned as
      // written rather than partly corrected.
      if (name.empty()) return path;
      next = found / name;
    }
    found = std::move(next);
  }
  return found;
}

}  // namespace

bool SimHomeNamed() {
  const char* configured = std::getenv("TESSARINE_SIM_HOME");
  return configured != nullptr && *configured != '\0';
}

std::optional<std::filesystem::path> FindSimHome(std::string& missing) {
  std::filesystem::path home;
  if (SimHomeNamed()) {
    home = std::getenv("TESSARINE_SIM_HOME");
  } else if (const char* user = std::getenv("HOME"); user != nullptr && *user != '\0') {
    home = std::filesystem::path(user) / ".tessarine-sim";
  } else {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
      const char* folder = std::getenv("TMPDIR");
      missing = "neither TESSARINE_SIM_HOME nor HOME is set, and the temporary folder " +
                std::string(folder != nullptr ? folder : "/tmp") + " cannot be used (" + error.message() +
                ")";
      return std::nullopt;
    }
    home = temporary / ".tessarine-sim";
  }
  // The path is made absolute, so a later change of the working folder does not move the home.
  return FullPath(home);
}

std::filesystem::path FullPath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // If the path cannot be made absolute, it is returned unchanged. Otherwise "." and ".." are
  // resolved lexically, without following links.
  return error ? path : absolute.lexically_normal();
}

std::filesystem::path SimHomeFolder() {
  std::string missing;
  const std::optional<std::filesystem::path> home = FindSimHome(missing);
  // Callers get an exception, never an empty path to build drive folders under. The home is
  // created on every call.
  if (!home) throw std::runtime_error("no home folder for the simulator: " + missing);
  std::error_code ignored;
  std::filesystem::create_directories(*home, ignored);
  return *home;
}

std::filesystem::path NativePath(std::wstring_view windowsPath) {
  // "\\?\" asks Windows to take the rest as it stands, as a file's final name comes.
  constexpr std::wstring_view kAsItStands = L"\\\\?\\";
  if (windowsPath.substr(0, kAsItStands.size()) == kAsItStands) windowsPath.remove_prefix(kAsItStands.size());
  std::wstring text(windowsPath);
  for (wchar_t& ch : text)
    if (ch == L'\\') ch = L'/';
  const bool hasDrive = text.size() >= 2 && text[1] == L':' &&
                        ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
  // Without a drive letter, the path is read against the host's working folder, or its root for a
  // leading '\', with case matching only.
  if (!hasDrive) return WithCaseOnDisk(std::filesystem::path(ToUtf8(text)));
  // The letter is upper-cased, so "c:" and "C:" share home/drives/C. That folder is created on
  // first use.
  const wchar_t letter = text[0] >= L'a' ? static_cast<wchar_t>(text[0] - L'a' + L'A') : text[0];
  std::filesystem::path drive = SimHomeFolder() / "drives" / ToUtf8(std::wstring(1, letter));
  std::error_code ignored;
  std::filesystem::create_directories(drive, ignored);
  // Skips the separators after "X:", so "C:", "C:\" and "C:\\" all map to the drive folder, and
  // "C:x" maps to drive/x.
  const size_t rest = text.find_first_not_of(L'/', 2);
  return rest == std::wstring::npos ? drive : WithCaseOnDisk(drive / ToUtf8(text.substr(rest)));
}

std::wstring WidePath(const std::filesystem::path& path) {
  return FromUtf8(path.native());
}

std::wstring WindowsPath(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path drives = std::filesystem::weakly_canonical(SimHomeFolder() / "drives", error);
  const std::filesystem::path within = path.lexically_relative(drives);
  // Anything outside drives, and drives itself (which gives "."), is returned in host form.
  if (error || within.empty() || *within.begin() == ".." || *within.begin() == ".") return WidePath(path);
  // Worked example: home/drives/C/a/b gives within "C/a/b", which yields "C:\" plus "a\b", that is
  // "C:\a\b". home/drives/C alone gives rest ".", which yields "C:\".
  std::wstring windows = WidePath(*within.begin()) + L":\\";
  const std::filesystem::path rest = within.lexically_relative(*within.begin());
  if (rest != ".") windows += WidePath(rest);
  for (wchar_t& ch : windows)
    if (ch == L'/') ch = L'\\';
  return windows;
}

}  // namespace standin

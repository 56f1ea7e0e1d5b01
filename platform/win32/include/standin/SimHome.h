#pragma once
// The simulator's home folder: $TESSARINE_SIM_HOME, else ~/.tessarine-sim. The registry file,
// the special folders and the shell log live there.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

// A path taken from the working folder now, as a full path without "." or ".." parts, as Windows
// gives one: paths made from it (a design file, its pictures) are then related part by part. The
// stand-ins move the working folder as Windows programs do, so a relative path a user gives is made
// full when a run starts. An error leaves the path as it is.
std::filesystem::path FullPath(const std::filesystem::path& path);

// The home folder, as an absolute path; nothing, with what is missing for it, when none can be
// found (neither variable is set and the temporary folder cannot be used). A program checks this
// once before it uses anything of the stand-ins.
std::optional<std::filesystem::path> FindSimHome(std::string& missing);
// Whether TESSARINE_SIM_HOME names the home; otherwise FindSimHome picks one.
bool SimHomeNamed();

// The home folder, made if missing; std::runtime_error when there is none. Read from the
// environment at each call, so a test that sets TESSARINE_SIM_HOME before its first use of the
// registry gets its own.
std::filesystem::path SimHomeFolder();

// A path as Windows code writes it ('\' separators, "\\?\" before it or not) turned into this
// machine's form. Its text becomes UTF-8 here rather than through the C locale, which refuses any
// name outside ASCII: every wide path the stand-ins open goes through this, and comes back through
// WidePath.
// A drive ("C:\Data\Book.xlsx", either letter case) is the folder "drives/C" under the
// simulator's home, made when first named, so paths with drive letters work as on Windows.
// As on Windows, a name matches a file or folder whose name differs only in case.
std::filesystem::path NativePath(std::wstring_view windowsPath);

// A path of this machine as wide text, read as UTF-8 (bytes that are not become U+FFFD).
std::wstring WidePath(const std::filesystem::path& path);

// A full path of this machine as Windows code names it: in a simulated drive with the drive's
// letter ("C:\Data\Book.xlsx"), elsewhere as WidePath gives it.
std::wstring WindowsPath(const std::filesystem::path& path);

}  // namespace standin

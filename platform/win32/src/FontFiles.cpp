/*
 * Maps a TrueType font name to an installed font file that can measure its text. A name goes first
 * to a family, through a table of metric-compatible families; CJK names go to Noto Sans CJK and
 * any other unlisted name to DejaVu Sans. Bold and italic then pick one of the family's four file
 * names, and the folders are searched in order for the first regular file of that name. The folder
 * list is shared state, replaced by SetFontFileFolders and read under a mutex, so it can change
 * between lookups.
 */
#include "FontFiles.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "CjkFaceNames.h"
#include "standin/NoCase.h"

namespace standin {

namespace {

// A family of four faces and the names of their files.
struct Family {
  char const* name;
  char const* regular;
  char const* bold;
  char const* italic;
  char const* boldItalic;
  long index = 0;  // the family's place in each of its files, when they are collections
};

constexpr Family kLiberationSans{"Liberation Sans", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"};
constexpr Family kLiberationSansNarrow{"Liberation Sans Narrow", "LiberationSansNarrow-Regular.ttf",
                                       "LiberationSansNarrow-Bold.ttf", "LiberationSansNarrow-Italic.ttf",
                                       "LiberationSansNarrow-BoldItalic.ttf"};
constexpr Family kLiberationSerif{"Liberation Serif", "LiberationSerif-Regular.ttf",
                                  "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
                                  "LiberationSerif-BoldItalic.ttf"};
constexpr Family kLiberationMono{"Liberation Mono", "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                 "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf"};
constexpr Family kCarlito{"Carlito", "Carlito-Regular.ttf", "Carlito-Bold.ttf", "Carlito-Italic.ttf",
                          "Carlito-BoldItalic.ttf"};
constexpr Family kCaladea{"Caladea", "Caladea-Regular.ttf", "Caladea-Bold.ttf", "Caladea-Italic.ttf",
                          "Caladea-BoldItalic.ttf"};
constexpr Family kDejaVuSans{kFallbackFamily, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                             "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
// One collection file a weight, without italics; its Japanese face comes first.
constexpr Family kNotoSansCjk{kCjkFamily,
                              "NotoSansCJK-Regular.ttc",
                              "NotoSansCJK-Bold.ttc",
                              "NotoSansCJK-Regular.ttc",
                              "NotoSansCJK-Bold.ttc",
                              0};

// TrueType fonts with a metric-compatible face; a Chinese, Japanese or Korean face is measured
// with Noto Sans CJK, whose half-width Latin letters are near theirs, and every other font with
// DejaVu Sans.
struct StandIn {
  wchar_t const* font;
  Family const* family;
};
// Matched case-insensitively against the requested name in FamilyOf; several names may map to one
// family, as Helvetica and Arial do.
constexpr StandIn kStandIns[] = {
    {L"Arial", &kLiberationSans},
    {L"Helvetica", &kLiberationSans},
    {L"Arial Narrow", &kLiberationSansNarrow},
    {L"Times New Roman", &kLiberationSerif},
    {L"Times", &kLiberationSerif},
    {L"Courier New", &kLiberationMono},
    {L"Courier", &kLiberationMono},
    {L"Calibri", &kCarlito},
    {L"Cambria", &kCaladea},
};

// The default search folders, used whenever no folders have been set.
std::vector<std::string> const kDebianFolders = {
    "/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/truetype/crosextra", "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/opentype/noto"};

std::mutex g_foldersLock;
std::vector<std::string> g_folders;

// Returns a copy taken under the lock, so a caller can iterate it without holding the lock while
// SetFontFileFolders replaces the list.
std::vector<std::string> Folders() {
  std::lock_guard lock(g_foldersLock);
  return g_folders.empty() ? kDebianFolders : g_folders;
}

char const* FileName(Family const& family, bool bold, bool italic) {
  return bold ? (italic ? family.boldItalic : family.bold) : (italic ? family.italic : family.regular);
}

// Returns the path in the first folder, in list order, that holds a regular file of that name, or
// an empty string; a folder that cannot be read counts as lacking the file, because the error code
// is ignored.
std::string Locate(std::vector<std::string> const& folders, char const* fileName) {
  for (std::string const& folder : folders) {
    std::filesystem::path path = std::filesystem::path(folder) / fileName;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path.string();
  }
  return {};
}

// Example: "courier" finds Liberation Mono; a name that is neither in the table nor a CJK face
// name gets DejaVu Sans.
Family const& FamilyOf(std::wstring const& trueTypeName) {
  for (StandIn const& standIn : kStandIns)
    if (EqualNoCase(standIn.font, trueTypeName)) return *standIn.family;
  return IsCjkFaceName(trueTypeName) ? kNotoSansCjk : kDejaVuSans;
}

// Example: {"/a", "/b"} gives "/a, /b"; an empty list gives an empty string.
std::string Joined(std::vector<std::string> const& parts) {
  std::string text;
  for (std::string const& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace

// Returns zero, one or two files, DejaVu before Noto Sans CJK; a face whose file is in none of the
// folders is left out rather than reported.
std::vector<FontFile> FindFallbackFontFiles(bool bold, bool italic) {
  std::vector<std::string> folders = Folders();
  std::vector<FontFile> files;
  if (std::string path = Locate(folders, FileName(kDejaVuSans, bold, italic)); !path.empty())
    files.push_back(FontFile{kDejaVuSans.name, path});
  if (std::string path = Locate(folders, FileName(kNotoSansCjk, bold, italic)); !path.empty())
    files.push_back(FontFile{kNotoSansCjk.name, path, kNotoSansCjk.index});
  return files;
}

// Tries the family's own file, then the DejaVu Sans file of the same style, and throws only when
// both are missing; when the family already is DejaVu Sans the second try repeats the first.
FontFile FindFontFile(std::wstring const& trueTypeName, bool bold, bool italic) {
  std::vector<std::string> folders = Folders();
  Family const& family = FamilyOf(trueTypeName);
  if (std::string path = Locate(folders, FileName(family, bold, italic)); !path.empty())
    return FontFile{family.name, path, family.index};
  if (std::string path = Locate(folders, FileName(kDejaVuSans, bold, italic)); !path.empty())
    return FontFile{kDejaVuSans.name, path};
  std::string wanted = FileName(family, bold, italic);
  // The message names the fallback file only when it differs from the file already named.
  if (&family != &kDejaVuSans) wanted += std::string(" or ") + FileName(kDejaVuSans, bold, italic);
  throw std::runtime_error(
      "No font file to measure text with: " + wanted + " is in none of the folders " + Joined(folders) +
      ". Install the Debian packages fonts-liberation, fonts-crosextra-carlito, "
      "fonts-crosextra-caladea, fonts-dejavu-core and fonts-noto-cjk (bash scripts/install-deps).");
}

// Passing an empty list returns later searches to the default folders.
void SetFontFileFolders(std::vector<std::string> folders) {
  std::lock_guard lock(g_foldersLock);
  g_folders = std::move(folders);
}

}  // namespace standin

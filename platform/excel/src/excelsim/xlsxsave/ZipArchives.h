#pragma once
// Zip archives as a save makes them: built in memory, then written whole as one file, with entries
// of its own and entries taken as they are stored in another archive.

#include <cstdint>
#include <list>
#include <optional>
#include <string>

struct zip;
struct zip_source;

namespace excelsim::xlsxsave {

class ZipBuilder {
 public:
  ZipBuilder();
  ~ZipBuilder();
  ZipBuilder(const ZipBuilder&) = delete;
  ZipBuilder& operator=(const ZipBuilder&) = delete;

  // Each false when the entry cannot be added, and the archive is not made then.
  bool Add(const std::string& name, std::string bytes);
  // The entry as `from` stores it: its compressed bytes, method, check sum and time. `from` stays
  // open until the archive is made.
  bool Copy(zip* from, std::uint64_t index);
  // The archive's bytes; nothing when an entry could not be added or the archive not made.
  std::optional<std::string> Finish();

 private:
  zip_source* m_buffer = nullptr;
  zip* m_archive = nullptr;
  std::list<std::string> m_held;  // what Add was given, read when the archive is made
  bool m_failed = false;
};

// Whether an entry of an archive reads to its end with the size and check sum it claims.
bool EntryReadsWhole(zip* archive, std::uint64_t index);

}  // namespace excelsim::xlsxsave

/*
 * ZipBuilder writes a libzip archive over an empty in-memory buffer source. Add and Copy queue
 * entries, and Finish closes the archive, which writes it into the buffer, then reads the buffer
 * back as one string. Any failure sets m_failed, after which each call returns false or nothing.
 * EntryReadsWhole reads an entry to its end to check its stored size and check sum.
 */
#include "excelsim/xlsxsave/ZipArchives.h"

#include <zip.h>

#include <vector>

namespace excelsim::xlsxsave {

ZipBuilder::ZipBuilder() {
  zip_error_t error;
  zip_error_init(&error);
  m_buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // ZIP_TRUNCATE starts an empty archive in the empty buffer.
  if (m_buffer) m_archive = zip_open_from_source(m_buffer, ZIP_TRUNCATE, &error);
  if (m_archive) {
    // Kept past the archive's close, to read what was made.
    zip_source_keep(m_buffer);
  } else if (m_buffer) {
    // When the open fails, the buffer is freed and set to null, so the destructor skips it.
    zip_source_free(m_buffer);
    m_buffer = nullptr;
  }
  zip_error_fini(&error);
  m_failed = !m_archive;
}

ZipBuilder::~ZipBuilder() {
  // zip_discard drops an unfinished archive without writing it. After Finish, m_archive is null
  // and only the kept buffer is freed.
  if (m_archive) zip_discard(m_archive);
  if (m_buffer) zip_source_free(m_buffer);
}

bool ZipBuilder::Add(const std::string& name, std::string bytes) {
  if (m_failed) return false;
  // std::list keeps earlier strings in place as more are added, so the pointers handed to libzip
  // stay valid until close.
  const std::string& held = m_held.emplace_back(std::move(bytes));
  zip_source_t* source = zip_source_buffer(m_archive, held.data(), held.size(), 0);
  if (source && zip_file_add(m_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0) return true;
  if (source) zip_source_free(source);
  m_failed = true;
  return false;
}

bool ZipBuilder::Copy(zip* from, std::uint64_t index) {
  if (m_failed) return false;
  zip_stat_t stat;
  zip_stat_init(&stat);
  const char* name = zip_get_name(from, index, ZIP_FL_ENC_RAW);
  // ZIP_FL_COMPRESSED takes the stored bytes as they are, with no recompression.
  zip_source_t* source = zip_source_zip(m_archive, from, index, ZIP_FL_COMPRESSED, 0, -1);
  zip_int64_t added = -1;
  if (name && source && zip_stat_index(from, index, 0, &stat) == 0)
    added = zip_file_add(m_archive, name, source, ZIP_FL_ENC_GUESS);
  if (added < 0) {
    if (source) zip_source_free(source);
    m_failed = true;
    return false;
  }
  // The time is set after the add, so the copy keeps the time of the entry in `from`.
  if ((stat.valid & ZIP_STAT_MTIME) &&
      zip_file_set_mtime(m_archive, static_cast<zip_uint64_t>(added), stat.mtime, 0) != 0)
    m_failed = true;
  return !m_failed;
}

std::optional<std::string> ZipBuilder::Finish() {
  if (m_failed) return std::nullopt;
  const int closed = zip_close(m_archive);
  // If the close fails, m_archive stays set and the destructor discards it.
  if (closed != 0) return std::nullopt;
  m_archive = nullptr;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(m_buffer, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
      zip_source_open(m_buffer) != 0)
    return std::nullopt;
  std::string bytes(stat.size, '\0');
  const zip_int64_t read = zip_source_read(m_buffer, bytes.data(), stat.size);
  zip_source_close(m_buffer);
  // A short read gives nothing rather than a truncated archive.
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return std::nullopt;
  return bytes;
}

bool EntryReadsWhole(zip* archive, std::uint64_t index) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return false;
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (!file) return false;
  std::vector<char> piece(1 << 16);
  zip_uint64_t total = 0;
  zip_int64_t got = 0;
  // The check sum is compared as the end is reached: a read fails there when it does not match.
  while ((got = zip_fread(file, piece.data(), piece.size())) > 0) total += static_cast<zip_uint64_t>(got);
  zip_fclose(file);
  // got is 0 only when the end was reached without an error. The total must also equal the size
  // the entry claims.
  return got == 0 && total == stat.size;
}

}  // namespace excelsim::xlsxsave

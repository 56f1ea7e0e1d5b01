#include "excelsim/xlsx/Package.h"

#include <zip.h>

#include <standin/AllocationTally.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "excelsim/xlsx/Xml.h"

namespace excelsim::xlsx {

namespace {

// Parts larger than this are not read: no workbook part of a real file comes close, and a forged
// size must not make us allocate without bound. A workbook that has one needs more memory than
// the reader takes.
constexpr zip_uint64_t kMaxPartSize = 512ull * 1024 * 1024;

// pugixml takes its blocks as operator new does, so that the tally of a reading thread counts the
// trees it builds, and the copy it makes of a part that is not UTF-8, too.
void CountTreeMemory() {
  static const bool counted = [] {
    pugi::set_memory_management_functions(standin::TakeBlockOrNull, standin::GiveBackBlock);
    return true;
  }();
  (void)counted;
}

}  // namespace

std::unique_ptr<Package> Package::Open(const std::string& path, std::string& error) {
  int code = 0;
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    error = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return nullptr;
  }
  return std::unique_ptr<Package>(new Package(archive));
}

Package::~Package() {
  zip_discard(m_archive);
}

std::optional<std::vector<unsigned char>> Package::ReadPart(const std::string& name) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(m_archive, name.c_str(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return std::nullopt;
  if (st.size > kMaxPartSize) throw standin::AllocationRefused();
  std::vector<unsigned char> bytes(st.size);
  zip_file_t* file = zip_fopen(m_archive, name.c_str(), ZIP_FL_NOCASE);
  if (!file) return std::nullopt;
  zip_int64_t got = st.size ? zip_fread(file, bytes.data(), st.size) : 0;
  // The check sum is compared when the reader reaches the end of the part, a read after its bytes:
  // a part whose bytes changed fails there.
  unsigned char beyond = 0;
  const zip_int64_t end = zip_fread(file, &beyond, 1);
  zip_fclose(file);
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size || end != 0) return std::nullopt;
  return bytes;
}

bool Package::ReadXml(const std::string& name, XmlPart& doc) const {
  CountTreeMemory();
  auto bytes = ReadPart(name);
  if (!bytes) return false;
  doc.m_bytes = std::move(*bytes);
  const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
      doc.m_bytes.data(), doc.m_bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (parsed.status == pugi::status_out_of_memory) throw std::bad_alloc();
  return parsed;
}

std::map<std::string, Relationship> Package::Relationships(const std::string& part) const {
  return ReadRelationships(part).value_or(std::map<std::string, Relationship>{});
}

std::optional<std::map<std::string, Relationship>> Package::ReadRelationships(const std::string& part) const {
  std::map<std::string, Relationship> rels;
  std::string folder = FolderOf(part);
  std::string relsName = folder + "_rels/" + part.substr(folder.size()) + ".rels";
  if (!Has(relsName)) return rels;
  XmlPart doc;
  if (!ReadXml(relsName, doc)) return std::nullopt;
  for (auto rel : Children(doc.first_child(), "Relationship")) {
    Relationship r;
    std::string type = rel.attribute("Type").as_string();
    r.type = type.substr(type.rfind('/') + 1);
    r.external = std::string(rel.attribute("TargetMode").as_string()) == "External";
    std::string target = rel.attribute("Target").as_string();
    r.target = r.external ? target : ResolvePartName(folder, target);
    rels[rel.attribute("Id").as_string()] = std::move(r);
  }
  return rels;
}

bool Package::Has(const std::string& name) const {
  zip_stat_t st;
  zip_stat_init(&st);
  return zip_stat(m_archive, name.c_str(), ZIP_FL_NOCASE, &st) == 0;
}

std::string FolderOf(const std::string& part) {
  size_t slash = part.rfind('/');
  return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

std::string ResolvePartName(const std::string& folder, const std::string& target) {
  std::string full = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
  std::vector<std::string> segments;
  std::stringstream in(full);
  std::string seg;
  while (std::getline(in, seg, '/')) {
    if (seg == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!seg.empty() && seg != ".") {
      segments.push_back(seg);
    }
  }
  std::string out;
  for (size_t i = 0; i < segments.size(); ++i) out += (i ? "/" : "") + segments[i];
  return out;
}

}  // namespace excelsim::xlsx

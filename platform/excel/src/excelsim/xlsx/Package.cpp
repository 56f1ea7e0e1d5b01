#include "excelsim/xlsx/Package.h"

#include <zip.h>

#include <sstream>

#include "excelsim/xlsx/Xml.h"

namespace excelsim::xlsx {

namespace {

// Parts larger than this are not read: no workbook part of a real file comes close, and a
// forged size must not make us allocate without bound.
constexpr zip_uint64_t kMaxPartSize = 512ull * 1024 * 1024;

// The parser's node and attribute on a 64-bit build.
constexpr std::size_t kNodeBytes = 64;
constexpr std::size_t kAttributeBytes = 40;

// At most what parsing a part builds and what is then read from it: the parser's copy of its
// bytes, an element and the text before it for each '<', an attribute for each '=', and every
// text of it widened once to wide characters.
std::size_t ParseCost(const std::vector<unsigned char>& bytes) {
  std::size_t tags = 0, equals = 0;
  for (unsigned char b : bytes) {
    tags += b == '<';
    equals += b == '=';
  }
  return bytes.size() * (1 + sizeof(wchar_t)) + (2 * tags + 1) * kNodeBytes + equals * kAttributeBytes;
}

}  // namespace

std::unique_ptr<Package> Package::Open(const std::string& path, std::size_t budgetBytes, std::string& error) {
  int code = 0;
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    error = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return nullptr;
  }
  return std::unique_ptr<Package>(new Package(archive, budgetBytes));
}

Package::~Package() {
  zip_discard(m_archive);
}

std::optional<std::vector<unsigned char>> Package::ReadPart(const std::string& name) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(m_archive, name.c_str(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return std::nullopt;
  if (st.size > kMaxPartSize || !m_budget.Spend(st.size)) return std::nullopt;
  zip_file_t* file = zip_fopen(m_archive, name.c_str(), ZIP_FL_NOCASE);
  if (!file) return std::nullopt;
  std::vector<unsigned char> bytes(st.size);
  zip_int64_t got = st.size ? zip_fread(file, bytes.data(), st.size) : 0;
  // The check sum is compared when the reader reaches the end of the part, a read after its bytes:
  // a part whose bytes changed fails there.
  unsigned char beyond = 0;
  const zip_int64_t end = zip_fread(file, &beyond, 1);
  zip_fclose(file);
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size || end != 0) return std::nullopt;
  return bytes;
}

bool Package::ReadXml(const std::string& name, pugi::xml_document& doc) const {
  auto bytes = ReadPart(name);
  if (!bytes || !m_budget.Spend(ParseCost(*bytes))) return false;
  return doc.load_buffer(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
}

std::map<std::string, Relationship> Package::Relationships(const std::string& part) const {
  return ReadRelationships(part).value_or(std::map<std::string, Relationship>{});
}

std::optional<std::map<std::string, Relationship>> Package::ReadRelationships(const std::string& part) const {
  std::map<std::string, Relationship> rels;
  std::string folder = FolderOf(part);
  std::string relsName = folder + "_rels/" + part.substr(folder.size()) + ".rels";
  if (!Has(relsName)) return rels;
  pugi::xml_document doc;
  if (!ReadXml(relsName, doc)) return std::nullopt;
  for (auto rel : Children(doc.first_child(), "Relationship")) {
    Relationship r;
    std::string type = rel.attribute("Type").as_string();
    r.type = type.substr(type.rfind('/') + 1);
    r.external = std::string(rel.attribute("TargetMode").as_string()) == "External";
    std::string target = rel.attribute("Target").as_string();
    r.target = r.external ? target : ResolvePartName(folder, target);
    rels[rel.attribute("Id").as_string()] = r;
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

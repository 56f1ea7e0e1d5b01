#include "excelsim/xlsx/Package.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "excelsim/xlsx/Xml.h"

namespace excelsim::xlsx {

namespace {

// Parts larger than this are not read: no workbook part of a real file comes close, and a
// forged size must not make us allocate without bound.
constexpr zip_uint64_t kMaxPartSize = 512ull * 1024 * 1024;

// What the parser builds, measured on a 64-bit build: a node for each element and each text, an
// attribute record for each attribute, in pages that add about one part in 64.
constexpr std::size_t kNodeBytes = 64;
constexpr std::size_t kAttributeBytes = 40;
// A relationship as a map keeps it, with its texts' own blocks.
constexpr std::size_t kRelationshipBytes =
    sizeof(std::pair<const std::string, Relationship>) + 4 * sizeof(void*);

bool IsXmlSpace(unsigned char b) {
  return b == ' ' || b == '\t' || b == '\r' || b == '\n';
}

// The parser converts a part that is not UTF-8 (UTF-16 or UTF-32, or Latin-1 as its declaration
// says) into a copy of at most twice its size before it parses it.
bool ConvertedFirst(const std::vector<unsigned char>& bytes) {
  const std::size_t start =
      bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  if (bytes.size() < start + 4) return true;
  for (std::size_t i = start; i < start + 4; ++i)
    if (bytes[i] == 0 || bytes[i] == 0xFE || bytes[i] == 0xFF) return true;
  const std::string prolog(bytes.begin() + start, bytes.begin() + std::min(bytes.size(), start + 200));
  if (prolog.rfind("<?xml", 0) != 0) return false;
  const std::size_t end = prolog.find("?>"), encoding = prolog.find("encoding");
  if (encoding == std::string::npos || encoding > end) return false;
  std::string name;
  for (std::size_t i = prolog.find_first_of("\"'", encoding) + 1; i < prolog.size() && i > 0; ++i) {
    if (prolog[i] == '"' || prolog[i] == '\'') break;
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(prolog[i])));
  }
  return name != "utf-8" && name != "utf8";
}

// At most what parsing a part in its own bytes builds: a node for each '<' that is not a closing
// tag or a declaration, an attribute for each '=', and a text node after each '>' that is
// followed by more than blanks between two tags.
std::size_t ParseCost(const std::vector<unsigned char>& bytes) {
  std::size_t nodes = 2, attributes = 0;  // the document, and a text before its first element
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char b = bytes[i];
    if (b == '=') {
      ++attributes;
    } else if (b == '<') {
      if (i + 1 < n && bytes[i + 1] != '/' && bytes[i + 1] != '?') ++nodes;
    } else if (b == '>') {
      std::size_t j = i + 1;
      while (j < n && IsXmlSpace(bytes[j])) ++j;
      // Blanks alone are kept only as the one child of an element, before its closing tag.
      const bool closing = j + 1 < n && bytes[j] == '<' && bytes[j + 1] == '/';
      if (j < n && (bytes[j] != '<' || (closing && j > i + 1))) ++nodes;
    }
  }
  const std::size_t tree = nodes * kNodeBytes + attributes * kAttributeBytes;
  return tree + tree / 64 + (ConvertedFirst(bytes) ? 2 * n : 0);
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

std::optional<std::vector<unsigned char>> Package::ReadBytes(const std::string& name,
                                                             HeldCharge& charge) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(m_archive, name.c_str(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return std::nullopt;
  if (st.size > kMaxPartSize || !charge.Add(st.size)) return std::nullopt;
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

std::optional<std::vector<unsigned char>> Package::ReadPart(const std::string& name) const {
  HeldCharge charge(m_budget);
  auto bytes = ReadBytes(name, charge);
  // Kept with the workbook: what they cost is not given back.
  if (bytes) charge.Keep();
  return bytes;
}

bool Package::ReadXml(const std::string& name, XmlPart& doc) const {
  auto bytes = ReadBytes(name, doc.m_charge);
  if (!bytes || !doc.m_charge.Add(ParseCost(*bytes))) return false;
  doc.m_bytes = std::move(*bytes);
  return doc.load_buffer_inplace(doc.m_bytes.data(), doc.m_bytes.size(),
                                 pugi::parse_default | pugi::parse_ws_pcdata_single);
}

std::map<std::string, Relationship> Package::Relationships(const std::string& part) const {
  return ReadRelationships(part).value_or(std::map<std::string, Relationship>{});
}

std::optional<std::map<std::string, Relationship>> Package::ReadRelationships(const std::string& part) const {
  std::map<std::string, Relationship> rels;
  std::string folder = FolderOf(part);
  std::string relsName = folder + "_rels/" + part.substr(folder.size()) + ".rels";
  if (!Has(relsName)) return rels;
  XmlPart doc(m_budget);
  if (!ReadXml(relsName, doc)) return std::nullopt;
  for (auto rel : Children(doc.first_child(), "Relationship")) {
    Relationship r;
    std::string type = rel.attribute("Type").as_string();
    r.type = type.substr(type.rfind('/') + 1);
    r.external = std::string(rel.attribute("TargetMode").as_string()) == "External";
    std::string target = rel.attribute("Target").as_string();
    r.target = r.external ? target : ResolvePartName(folder, target);
    std::string id = rel.attribute("Id").as_string();
    if (!m_budget.Spend(kRelationshipBytes + id.size() + r.type.size() + r.target.size()))
      return std::nullopt;
    rels[std::move(id)] = std::move(r);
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

// What opening a workbook costs when its cells show shared strings that are costly to read: each
// string is read once, however many cells show it. 10,000 cells show, in turn, one of two strings:
// a plain one and one with the given number of children, or with one run in a font whose name in
// the file has the given number of characters.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zip.h>

#include <excelsim/XlsxReader.h>
#include <standin/TempFile.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& piece, long times) {
  std::string out;
  for (long i = 0; i < times; ++i) out += piece;
  return out;
}

// A workbook of one sheet whose first row holds 10,000 cells showing strings 0 and 1 in turn.
fs::path WriteWorkbook(const std::string& strings) {
  const std::string ns = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
  const std::string rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::map<std::string, std::string> parts = {
      {"_rels/.rels", R"(<Relationships><Relationship Id="rId1" Type=")" + rels +
                          R"(officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<Relationships><Relationship Id="rId1" Type=")" + rels +
           R"(worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type=")" + rels +
           R"(sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
      {"xl/workbook.xml",
       "<workbook" + ns + R"( xmlns:r=")" + rels.substr(0, rels.size() - 1) +
           R"("><sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/worksheets/sheet1.xml", "<worksheet" + ns + R"(><sheetData><row r="1">)" +
                                       Repeat(R"(<c t="s"><v>0</v></c><c t="s"><v>1</v></c>)", 5000) +
                                       "</row></sheetData></worksheet>"},
      {"xl/sharedStrings.xml", "<sst" + ns + ">" + strings + "<si><t>plain</t></si></sst>"}};
  std::string folder = (standin::TemporaryFolder() / "tessarine-bench-XXXXXX").string();
  const fs::path path = fs::path(mkdtemp(folder.data())) / "strings.xlsx";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, text] : parts)
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
  zip_close(archive);
  return path;
}

void Open(benchmark::State& state, const fs::path& path) {
  for (auto _ : state) benchmark::DoNotOptimize(excelsim::LoadXlsx(path.wstring()).workbook);
  fs::remove_all(path.parent_path());
}

void BM_StringOfManyChildren(benchmark::State& state) {
  Open(state, WriteWorkbook("<si><t>x</t>" + Repeat("<rPh/>", state.range(0)) + "</si>"));
}
BENCHMARK(BM_StringOfManyChildren)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RunOfALongFontName(benchmark::State& state) {
  Open(state, WriteWorkbook(R"(<si><r><rPr><rFont val=")" + std::string(state.range(0), 'F') +
                            R"("/></rPr><t>x</t></r></si>)"));
}
BENCHMARK(BM_RunOfALongFontName)->Arg(1 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

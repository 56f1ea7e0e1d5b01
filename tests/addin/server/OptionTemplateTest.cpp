// The option template the application asks for before a session: loaded once at the start of the
// import, told to the session window, written as the automatic options; a file that is missing,
// foreign, too new, empty or cut is reported and the import goes on.

#include <afx.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "addin/options/CTableOptions.h"
#include "addin/server/AddinRoadFixture.h"
#include "support/FreshSimHome.h"
#include "support/RegistryReads.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;

std::optional<std::wstring> ReadNorvoText(const wchar_t* section, const wchar_t* name) {
  return RegistryText(HKEY_CURRENT_USER, std::wstring(L"Software\\Norvo\\") + section, name);
}

bool NorvoKeyExists(const wchar_t* section) {
  return RegistryKeyExists(HKEY_CURRENT_USER, std::wstring(L"Software\\Norvo\\") + section);
}

// An option file: the header text, the body version, and (when asked) the body of default options.
void WriteTemplate(const std::wstring& path, const std::wstring& header, LONG version, bool body) {
  CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
  CArchive ar(&file, CArchive::store);
  ar << header << version;
  if (body) {
    CTableOptions options;
    options.Serialize(ar);
  }
  ar.Close();
}

class OptionTemplateTest : public AddinRoadFixture {
 protected:
  void SetUp() override {
    AddinRoadFixture::SetUp();
    m_template = SimHome() / "Bridge.opt";
    fs::remove(m_template);
    SetNorvoDword(L"TessarineMS", L"AutoLoadOptTemplate", 1);
    SetNorvoText(L"TessarineMS", L"TessarineOptFile", m_template.wstring());
  }
  void Import() {
    StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
    ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:B2"));
    EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
  }
  fs::path m_template;
};

TEST_F(OptionTemplateTest, ATemplateIsLoadedToldAndKeptForTheSession) {
  for (const wchar_t* header : {L"Tessarine MS Options", L"TESSARINE ms options"}) {
    SCOPED_TRACE(header);
    TearDown();
    SetUp();
    WriteTemplate(m_template.wstring(), header, CTableOptions::kCurrentVersion, true);
    Import();
    ASSERT_GE(m_arrivals.size(), 2u);
    EXPECT_EQ(m_arrivals[0].kind, Arrival::Kind::kText);
    EXPECT_EQ(m_arrivals[0].text, m_template.string() + " is loaded.");
    EXPECT_EQ(m_arrivals[1].kind, Arrival::Kind::kBegin);
    EXPECT_EQ(m_arrivals.back().kind, Arrival::Kind::kEnd);
    EXPECT_TRUE(NorvoKeyExists(L"TessarineMS\\AutoOptions"));
    EXPECT_EQ(ReadNorvoText(L"TessarineMS", L"TessarineOptFile"), m_template.wstring());
    EXPECT_TRUE(m_user.MessageTexts().empty());
  }
}

// The line goes in the ANSI code page of the thread, Windows 1252 here: one byte per character.
TEST_F(OptionTemplateTest, ATemplatePathBeyondAsciiIsToldInTheAnsiCodePage) {
  // Named by its wide text: the C locale of the test cannot convert such a path.
  const std::wstring path = SimHome().wstring() + L"/Br\u00FCcke \u20AC.opt";
  SetNorvoText(L"TessarineMS", L"TessarineOptFile", path);
  WriteTemplate(path, L"Tessarine MS Options", CTableOptions::kCurrentVersion, true);
  Import();
  DeleteFileW(path.c_str());
  ASSERT_GE(m_arrivals.size(), 1u);
  EXPECT_EQ(m_arrivals[0].kind, Arrival::Kind::kText);
  EXPECT_EQ(m_arrivals[0].text, SimHome().string() +
                                    "/Br\xFC"
                                    "cke \x80.opt is loaded.");
}

TEST_F(OptionTemplateTest, ATemplateThatCannotBeUsedIsReportedOnceAndTheImportGoesOn) {
  struct Case {
    const char* name;
    void (*write)(const fs::path&);
    std::wstring message;  // the start of the message; the path follows
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, L"Cannot find "},
      {"too new",
       [](const fs::path& path) { WriteTemplate(path.wstring(), L"Tessarine MS Options", 5, true); },
       L"Invalid options file "},
      {"foreign", [](const fs::path& path) { WriteTemplate(path.wstring(), L"Other Options", 4, true); },
       L"Invalid options file "},
      {"empty", [](const fs::path& path) { std::ofstream(path, std::ios::binary).flush(); },
       L"Invalid options file "},
      {"cut after its header",
       [](const fs::path& path) { WriteTemplate(path.wstring(), L"Tessarine MS Options", 4, false); },
       L"Invalid options file "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TearDown();
    SetUp();
    test.write(m_template);
    Import();
    const auto boxes = m_user.MessageTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(test.message + m_template.wstring(), 0), 0u) << boxes[0];
    EXPECT_EQ(Of(Arrival::Kind::kText).size(), 0u);
    EXPECT_EQ(Of(Arrival::Kind::kBegin).size(), 1u);
    EXPECT_EQ(Of(Arrival::Kind::kEnd).size(), 1u);
    EXPECT_FALSE(NorvoKeyExists(L"TessarineMS\\AutoOptions"));
    // Not tried again in this session.
    EXPECT_EQ(ReadNorvoText(L"TessarineMS", L"TessarineOptFile"), L"");
    EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
    EXPECT_EQ(m_user.MessageTexts().size(), 1u);
  }
}

TEST_F(OptionTemplateTest, NoTemplateIsLoadedWhileUpdating) {
  WriteTemplate(m_template.wstring(), L"Tessarine MS Options", CTableOptions::kCurrentVersion, true);
  SetNorvoDword(L"TessarineMS", L"FuncState", 2);
  Import();
  EXPECT_EQ(Of(Arrival::Kind::kText).size(), 0u);
  EXPECT_EQ(ReadNorvoText(L"TessarineMS", L"TessarineOptFile"), m_template.wstring());
  EXPECT_FALSE(NorvoKeyExists(L"TessarineMS\\AutoOptions"));
}

}  // namespace
}  // namespace tessarine::test

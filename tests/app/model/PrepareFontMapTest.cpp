/*
 * Checks how PrepareFontMap fills a table's font map from registry options, the registry font map,
 * a font map file loaded on its own, or one text style for all fonts. Each test starts with those
 * options deleted and the function state set to create. The table's map holds Arial Regular and
 * Calibri Bold, and the active font is Verdana, which is where unmapped fonts end. Tests write
 * options with SetInt and SetText, run PrepareFontMap, then read entries through Mapped and lines
 * from the transcript.
 */
#include "FontMapEntry.h"
#include "SessionFixture.h"
#include "app/model/fonts/FontMap.h"
#include "app/model/fonts/FontMapFile.h"
#include "app/model/fonts/PrepareFontMap.h"
#include "app/model/table/Tessarine.h"
#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"
#include "support/FreshSimHome.h"

#include <Mstn/ActiveParams.h>
#include <afx.h>
#include <standin/Transcript.h>

#include <cwchar>
#include <fstream>

namespace {

using tessarine::test::Entry;
using tessarine::test::MstnSession;

class PrepareFontMapTest : public MstnSession {
 protected:
  void SetUp() override {
    MstnSession::SetUp();
    standin::TranscriptClear();
    SetNorvoRegistryRoot();
    // Deleting these values makes each test start from the defaults PrepareFontMap falls back on,
    // unless the test writes them itself.
    for (const wchar_t* name :
         {L"ShowFontMap", L"UseSameTextStyle", L"SameTextStyle", L"AutoLoadFontMap", L"TessarineAfmFile"}) {
      CRegistry::DeleteValue(kOptionsBaseKey, name);
    }
    CRegistry::WriteString(L"TessarineMS\\FontMap", static_cast<LPCWSTR>(nullptr),
                           static_cast<LPCWSTR>(nullptr));
    // One test switches to update, so every test starts in create and TearDown sets create again.
    SetFunctionState(kFuncCreate);
    m_table.m_setup.UseFontOpt = 0;
    m_table.m_setup.TextWFactor = 0.6;
    SetCurrentSetup(&m_table.m_setup);
    AddFontToMap(m_table.m_setup.FontMap, L"Arial", false, false);
    AddFontToMap(m_table.m_setup.FontMap, L"Calibri", true, false);
    // Verdana of kind 2 becomes the active font, whose number unmapped fonts are expected to get.
    Bentley::MstnPlatform::ActiveParams::SetValue(static_cast<Bentley::UInt32>(NumberOf(L"Verdana", 2)),
                                                  Bentley::MstnPlatform::ACTIVEPARAM_FONT);
  }
  void TearDown() override {
    SetFunctionState(kFuncCreate);
    MstnSession::TearDown();
  }
  static void SetInt(const wchar_t* name, int value) { CRegistry::WriteInt(kOptionsBaseKey, name, value); }
  static void SetText(const wchar_t* name, const std::wstring& value) {
    CRegistry::WriteString(kOptionsBaseKey, name, value);
  }
  const ExcelFontMap& Mapped(std::size_t i) const { return m_table.m_setup.FontMap.m_entries.at(i); }

  // A font map file mapping Arial Regular to romans, with the given width factor.
  static std::wstring WriteAfm(const wchar_t* widthFactor) {
    ExcelFontMapArray map = RomansMap();
    map.m_widthFactor = widthFactor;
    const std::wstring path = (tessarine::test::SimHome() / "auto.afm").wstring();
    SaveFontMapFile(map, path);
    return path;
  }
  // The same map in a file of version 1, which has no width factor.
  static std::wstring WriteVersion1Afm() {
    const std::wstring path = (tessarine::test::SimHome() / "version1.afm").wstring();
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, CArchive::store);
    // The file is written by hand: the header, version 1, then the map's own Store, with no width
    // factor after it.
    ar << std::wstring(kFontMapFileHeader) << LONG{1};
    RomansMap().Store(ar);
    ar.Close();
    file.Close();
    return path;
  }
  static ExcelFontMapArray RomansMap() {
    ExcelFontMapArray map;
    map.m_entries = {Entry(L"Arial", L"Regular", L"romans", -1, kFontKindShx)};
    return map;
  }

  CTessarine m_table;
};

// With UseFontOpt 1 the fonts are used as they are, so the entry keeps number -1 even though the
// same-text-style option is on.
TEST_F(PrepareFontMapTest, ExcelFontsUsedDirectlyNeedNoMap) {
  m_table.m_setup.UseFontOpt = 1;
  SetInt(L"ShowFontMap", 0);
  SetInt(L"UseSameTextStyle", 1);
  PrepareFontMap(m_table);
  EXPECT_EQ(Mapped(0).m_msFontNumber, -1);
}

// ShowFontMap is unset here. The registry entry Arial*Regular gives Tahoma with its kind prefix
// dropped, and Calibri, absent from the registry, takes the active Verdana.
TEST_F(PrepareFontMapTest, DialogBranchWithoutADialogTakesTheRegistryMap) {
  CRegistry::WriteString(L"TessarineMS\\FontMap", std::wstring(L"Arial*Regular"),
                         std::wstring(L"(TrueType) Tahoma"));
  PrepareFontMap(m_table);
  EXPECT_EQ(Mapped(0).m_msFontName, L"Tahoma");
  EXPECT_EQ(Mapped(0).m_msFontNumber, NumberOf(L"Tahoma", 2));
  EXPECT_EQ(Mapped(1).m_msFontNumber, NumberOf(L"Verdana", 2));
}

TEST_F(PrepareFontMapTest, SameTextStyleMapsEveryFont) {
  SetInt(L"ShowFontMap", 0);
  SetInt(L"UseSameTextStyle", 1);
  SetText(L"SameTextStyle", L"(SHX) simplex");
  PrepareFontMap(m_table);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(Mapped(i).m_msFontName, L"simplex");
    EXPECT_EQ(Mapped(i).m_fontKind, kFontKindShx);
    EXPECT_EQ(Mapped(i).m_msFontNumber, NumberOf(L"simplex", kFontKindShx));
  }
  // Once SameTextStyle is empty, a fresh table's Arial falls back to the active font.
  SetText(L"SameTextStyle", L"");
  CTessarine other;
  other.m_setup.UseFontOpt = 0;
  AddFontToMap(other.m_setup.FontMap, L"Arial", false, false);
  PrepareFontMap(other);
  EXPECT_EQ(other.m_setup.FontMap.m_entries[0].m_msFontNumber, NumberOf(L"Verdana", 2));
}

TEST_F(PrepareFontMapTest, UpdateSkipsTheDialogAndUsesTheRegistryMap) {
  static int shown = 0;
  // shown counts calls of the hook; it is reset here because a static keeps its value across runs
  // of the test.
  shown = 0;
  const FontMapDialogHook previous = SetFontMapDialogHook([](ExcelFontMapArray&) { ++shown; });
  SetFunctionState(kFuncUpdate);
  CRegistry::WriteString(L"TessarineMS\\FontMap", std::wstring(L"Calibri*Bold"),
                         std::wstring(L"(DGN) WORKING"));
  PrepareFontMap(m_table);
  // The previous hook is put back before the checks so that later tests see it.
  SetFontMapDialogHook(previous);
  EXPECT_EQ(shown, 0);
  // The dialog hook was not called, yet the registry map still applies: Calibri Bold becomes
  // WORKING.
  EXPECT_EQ(Mapped(1).m_msFontName, L"WORKING");
  EXPECT_EQ(Mapped(0).m_msFontNumber, NumberOf(L"Verdana", 2));
}

TEST_F(PrepareFontMapTest, AutoLoadedFileMapsFontsAndSetsTheWidthFactor) {
  SetInt(L"ShowFontMap", 0);
  SetInt(L"AutoLoadFontMap", 1);
  SetText(L"TessarineAfmFile", WriteAfm(L"0.8"));
  PrepareFontMap(m_table);
  EXPECT_EQ(Mapped(0).m_msFontName, L"romans");
  EXPECT_EQ(Mapped(0).m_msFontNumber, NumberOf(L"romans", kFontKindShx));
  // 0.8 from the file replaces the table's own 0.6.
  EXPECT_DOUBLE_EQ(m_table.m_setup.TextWFactor, 0.8);
}

TEST_F(PrepareFontMapTest, FileOfVersion1GivesTheDefaultWidthFactor) {
  SetInt(L"ShowFontMap", 0);
  SetInt(L"AutoLoadFontMap", 1);
  SetText(L"TessarineAfmFile", WriteVersion1Afm());
  PrepareFontMap(m_table);
  EXPECT_EQ(Mapped(0).m_msFontNumber, NumberOf(L"romans", kFontKindShx));
  EXPECT_DOUBLE_EQ(m_table.m_setup.TextWFactor, 0.9);
}

// A width factor no text can be drawn with is said once and the table keeps its own; one that
// reads as 0 (0 itself, text that is no number) is no factor at all: the table keeps its own and
// nothing is said; any other is taken.
TEST_F(PrepareFontMapTest, AWidthFactorNoTextCanBeDrawnWithIsSaidOnceAndNoneIsSilent) {
  SetInt(L"ShowFontMap", 0);
  SetInt(L"AutoLoadFontMap", 1);
  // 0.0000005 counts as 0 and is dropped silently, while 1e-6 is taken as it is.
  const struct {
    const wchar_t* text;
    bool said;
    double factor;
  } cases[] = {
      {L"nan", true, 0.6},   {L"inf", true, 0.6},  {L"-inf", true, 0.6},   {L"-0.8", true, 0.6},
      {L"1e300", true, 0.6}, {L"0", false, 0.6},   {L"abc", false, 0.6},   {L"0.0000005", false, 0.6},
      {L"0.8", false, 0.8},  {L"100", false, 100}, {L"1e-6", false, 1e-6},
  };
  for (const auto& c : cases) {
    // The case texts are plain ASCII, so copying each wide character into a narrow string is
    // enough for the trace.
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
    const std::wstring path = WriteAfm(c.text);
    SetText(L"TessarineAfmFile", path);
    // Earlier cases change TextWFactor, so each case starts again from 0.6, and the transcript is
    // cleared so that the message is counted for this case alone.
    m_table.m_setup.TextWFactor = 0.6;
    standin::TranscriptClear();
    PrepareFontMap(m_table);
    EXPECT_DOUBLE_EQ(m_table.m_setup.TextWFactor, c.factor);
    EXPECT_EQ(Mapped(0).m_msFontName, L"romans");
    std::size_t said = 0;
    for (const auto& line : standin::TranscriptLines())
      said += line.find(L"The width factor of the font map file " + path +
                        L" cannot be used; the table keeps its own.") != std::wstring::npos;
    EXPECT_EQ(said, c.said ? 1u : 0u);
  }
}

// A file that is there but cannot be read is reported and then counts as a file that maps no font
// and names no width factor: the fonts end on the active font and the width factor is 0.9.
TEST_F(PrepareFontMapTest, UnreadableFileMapsNoFontAndGivesTheDefaultWidthFactor) {
  SetInt(L"ShowFontMap", 0);
  SetInt(L"AutoLoadFontMap", 1);
  const auto path = tessarine::test::SimHome() / "broken.afm";
  std::ofstream(path, std::ios::binary) << "not a font map";
  SetText(L"TessarineAfmFile", path.wstring());
  CRegistry::WriteString(L"TessarineMS\\FontMap", std::wstring(L"Arial*Regular"),
                         std::wstring(L"(TrueType) Tahoma"));
  PrepareFontMap(m_table);
  // The registry maps Arial to Tahoma, yet Arial ends on Verdana, so the registry map is not used
  // once the file is chosen.
  EXPECT_EQ(Mapped(0).m_msFontNumber, NumberOf(L"Verdana", 2));
  EXPECT_DOUBLE_EQ(m_table.m_setup.TextWFactor, 0.9);
  bool reported = false;
  for (const auto& line : standin::TranscriptLines()) {
    reported = reported || line.find(L"Invalid font map file: " + path.wstring()) != std::wstring::npos;
  }
  EXPECT_TRUE(reported);
}

TEST_F(PrepareFontMapTest, MissingFileIsReportedAndTheRegistryMapUsed) {
  SetInt(L"ShowFontMap", 0);
  SetInt(L"AutoLoadFontMap", 1);
  const std::wstring path = (tessarine::test::SimHome() / "absent.afm").wstring();
  SetText(L"TessarineAfmFile", path);
  CRegistry::WriteString(L"TessarineMS\\FontMap", std::wstring(L"Arial*Regular"),
                         std::wstring(L"(TrueType) Tahoma"));
  PrepareFontMap(m_table);
  // Unlike an unreadable file, a missing one leaves the registry map in use, so Arial becomes
  // Tahoma.
  EXPECT_EQ(Mapped(0).m_msFontName, L"Tahoma");
  bool reported = false;
  for (const auto& line : standin::TranscriptLines()) {
    reported = reported || line.find(L"Cannot find the font map file: " + path + L".") != std::wstring::npos;
  }
  EXPECT_TRUE(reported);
}

}  // namespace

// Option files through the sheet's Template menu, and the option template that loads by itself.

#include <gtest/gtest.h>

#include <fstream>

#include "SampleOptions.h"
#include "SheetTestSupport.h"
#include "addin/options/OptionFile.h"
#include "addin/options/OptionKeys.h"
#include "resources/addin/OptionsResource.h"

namespace {

using sheettest::Press;
using standin::Answer;
using standin::Question;
using standin::QuestionKind;

// Adds file and dialog helpers over sheettest::SheetTest. File paths go through
// standin::NativePath, and each user step is queued on a StepDriver as an answer to the sheet's
// next question.
class OptionFilesSheetTest : public sheettest::SheetTest {
 protected:
  // Writes raw bytes, replacing any earlier file at that path.
  void WriteFile(const std::wstring& path, const std::vector<BYTE>& bytes) const {
    std::ofstream file(standin::NativePath(path), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A whole option file of the given version: the header followed by the body of the same version.
  std::vector<BYTE> SampleFile(std::int32_t version) const {
    OptionBytes bytes = SampleHeader(version);
    bytes.Append(SampleBody(version).Bytes());
    return bytes.Bytes();
  }
  std::vector<BYTE> ReadFile(const std::wstring& path) const {
    std::ifstream file(standin::NativePath(path), std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), {});
  }
  // The user opens the Template menu and picks the command.
  static void PickFromTemplateMenu(sheettest::StepDriver& driver, UINT command) {
    // The steps answer the sheet's questions in order. The first press opens the Template menu,
    // and the second picks the command and checks that a menu was asked.
    driver.Then([](const Question&) { return Press(IDC_TEMPLATE); });
    driver.Then([command](const Question& question) {
      EXPECT_EQ(question.kind, QuestionKind::kMenu);
      return Press(static_cast<int>(command));
    });
  }
  static void ChooseFile(sheettest::StepDriver& driver, const std::wstring& path) {
    // Answers a file dialog with OK and the given path.
    driver.Then([path](const Question& question) {
      EXPECT_EQ(question.kind, QuestionKind::kFileDialog);
      return Answer{IDOK, path};
    });
  }
};

TEST_F(OptionFilesSheetTest, AFileLoadedFromTheMenuShowsOnEveryPageAndOkWritesIt) {
  const std::wstring path = Path("sample.opt");
  WriteFile(path, SampleFile(4));
  // The template is switched on before the sheet is made. This lets the test see that loading a
  // file from the menu switches it off.
  CRegistry::WriteInt(kOptionsKey, L"AutoLoadOptTemplate", 1);
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  PickFromTemplateMenu(driver, ID_LOAD_FROM_FILE);
  ChooseFile(driver, path);
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.kind, QuestionKind::kDialog);
    EXPECT_EQ(question.caption, L"Options");
    CWnd* border = &sheet.m_borderPage;
    EXPECT_EQ(Text(border, IDC_BORDER_LEVEL), L"Borders");
    EXPECT_EQ(Text(border, IDC_THICK_BORDER_LEVEL), L"Thick");
    EXPECT_EQ(Text(border, IDC_BORDER_LEVEL_LABEL), L"Thin Border:");
    // ByLevel here is stored as -1 once OK is pressed, as the registry check below shows.
    EXPECT_EQ(Text(border, IDC_THIN_WEIGHT), L"ByLevel");
    EXPECT_EQ(Text(border, IDC_THICK_WEIGHT), L"6");
    EXPECT_EQ(Combo(border, IDC_MEDIUM_COLOUR)->GetCurSel(), 12);
    EXPECT_TRUE(Enabled(border, IDC_MEDIUM_COLOUR));
    EXPECT_EQ(Text(&sheet.m_textPage, IDC_ITALIC_TEXT_LEVEL), L"Italic");
    EXPECT_EQ(Text(&sheet.m_scalePage, IDC_CELL_EXCEL_POINTS), L"72");
    EXPECT_EQ(Text(&sheet.m_scalePage, IDC_CELL_SCALE_LIST), L"1:4");
    EXPECT_TRUE(Checked(&sheet.m_objectPage, IDC_IMPORT_SHADING));
    EXPECT_FALSE(Checked(&sheet.m_objectPage, IDC_IMPORT_CHART));
    EXPECT_EQ(Text(&sheet.m_objectPage, IDC_PATTERN_LEVEL), L"Hatch");
    EXPECT_EQ(Text(&sheet.m_otherPage, IDC_ROTATION), L"-30");
    EXPECT_EQ(Text(&sheet.m_otherPage, IDC_LINK_PATH_TYPE), L"No path");
    // A file loaded from the menu switches the template off.
    EXPECT_FALSE(Checked(&sheet.m_otherPage, IDC_AUTO_LOAD_TEMPLATE));
    // The size lists go at once where the size dialogs read them.
    EXPECT_EQ(ReadText(kOptionsKey, L"ColumnWidths"), L"1,20|2,35.5|");
    // The folder of the chosen file is stored with a trailing backslash.
    EXPECT_EQ(ReadText(kOptionsKey, L"OptionFileFolder"), standin::WidePath(m_folder) + L"\\");
    return Press(IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(ReadText(kOptionsKey, L"BorderLevel"), L"Borders");
  EXPECT_EQ(ReadInt(kOptionsKey, L"BorderThinWeight"), -1);
  // 0x2B sets bits 0, 1, 3 and 5, which are border, text, shading and picture. This matches the
  // shading box being checked and the chart box unchecked on the object page.
  EXPECT_EQ(ReadInt(kOptionsKey, L"ImportObj"), 0x2B);
  EXPECT_EQ(ReadText(kOptionsKey, L"RotationDegree"), L"-30");
  EXPECT_EQ(ReadInt(kOptionsKey, L"AutoLoadOptTemplate"), 0);
  // The Scale page writes the template's key as long as the template was on when OK was pressed.
  EXPECT_EQ(ReadText(kAutoOptionsKey, L"CellExcelPoints"), L"72");
}

TEST_F(OptionFilesSheetTest, SavingWritesTheHeaderAndEveryPagesValues) {
  // The path has no extension. The saved file gets .opt appended, as the read after the sheet
  // closes shows.
  const std::wstring path = Path("saved");
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    // The trailing space in "Grid " is trimmed in the saved file.
    Type(&sheet.m_borderPage, IDC_BORDER_LEVEL, L"Grid ");
    Type(&sheet.m_otherPage, IDC_ROTATION, L"45");
    return Press(IDC_TEMPLATE);
  });
  driver.Then([](const Question&) { return Press(ID_SAVE_TO_FILE); });
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.text, L"Untitled");
    return Answer{IDOK, path};
  });
  // The file is already written while the sheet is open. Cancel then closes the sheet without
  // touching the registry.
  driver.Then([](const Question&) { return Press(IDCANCEL); });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
  CTableOptions saved;
  ASSERT_EQ(ReadOptionFile(path + L".opt", saved), OptionFileResult::Ok);
  EXPECT_EQ(saved.BorderLevel, L"Grid");
  EXPECT_EQ(saved.RotationDegree, 45.0);
  // Pages left alone save their defaults, such as a medium weight of 2, Excel points of 1 and the
  // chart flag set.
  EXPECT_EQ(saved.BorderMediumWeight, 2);
  EXPECT_EQ(saved.DefaultTextWeight, -1);
  EXPECT_EQ(saved.CellScaleIndex, 1);
  EXPECT_EQ(saved.CellExcelPoints, 1.0);
  EXPECT_EQ(saved.ImportChart, 1);
  EXPECT_EQ(saved.UseFontOpt, 1);
  // Cancel keeps the registry as it was.
  EXPECT_EQ(ReadText(kOptionsKey, L"BorderLevel"), L"<missing>");
}

TEST_F(OptionFilesSheetTest, ARefusedValueLeavesAnEarlierFileWhole) {
  const std::wstring path = Path("kept.opt");
  const std::vector<BYTE> earlier = SampleFile(4);
  WriteFile(path, earlier);
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    // The equals sign is refused as a layer name, so the save stops before any byte of the file is
    // written.
    Type(&sheet.m_objectPage, IDC_PATTERN_LEVEL, L"a=b");
    return Press(IDC_TEMPLATE);
  });
  driver.Then([](const Question&) { return Press(ID_SAVE_TO_FILE); });
  driver.Then([&](const Question&) { return Answer{IDOK, path}; });
  driver.Then([](const Question& question) {
    // Only the first 33 characters are compared, which is the sentence naming the fault.
    EXPECT_EQ(question.text.substr(0, 33), L"Invalid characters in layer name.");
    return Press(IDOK);
  });
  driver.Then([&](const Question&) {
    // The sheet moves to page index 3, the object page that holds the refused pattern level.
    EXPECT_EQ(sheet.GetActiveIndex(), 3);
    return Press(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(ReadFile(path), earlier);
}

TEST_F(OptionFilesSheetTest, OnlyOptionFilesOfAKnownVersionLoad) {
  // Upper-cases the header name in place. The units start after the four bytes FF FE FF and the
  // length, and each even offset is the low byte of a unit. 40 bytes cover the 20 units of the
  // name.
  std::vector<BYTE> capitals = SampleHeader(3).Bytes();
  for (std::size_t unit = 4; unit < 4 + 40; unit += 2)
    capitals[unit] = static_cast<BYTE>(std::toupper(capitals[unit]));
  std::vector<BYTE> cut = SampleFile(4);
  // Cutting three bytes off the end leaves the body short.
  cut.resize(cut.size() - 3);
  OptionBytes upper;
  upper.Append(capitals).Append(SampleBody(3).Bytes());
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    const wchar_t* message;
  } cases[] = {{"capitals.opt", upper.Bytes(), nullptr},
               {"future.opt", SampleFile(5), L"This is not a valid options file."},
               {"short.opt", cut, nullptr}};
  for (const auto& c : cases) {
    const std::wstring path = Path(c.name);
    WriteFile(path, c.bytes);
    COptionsSheet sheet(L"Options");
    sheettest::StepDriver driver;
    driver.Then([&](const Question&) {
      // Only the capitalised file loads. A refused file leaves the border level as the fresh sheet
      // shows it, which is empty.
      const BOOL loaded = sheet.LoadOptionsFile(path);
      EXPECT_EQ(loaded, c.name == std::string("capitals.opt")) << c.name;
      EXPECT_EQ(Text(&sheet.m_borderPage, IDC_BORDER_LEVEL), loaded ? L"Borders" : L"") << c.name;
      return Press(IDCANCEL);
    });
    sheet.DoModal();
    // Only the future version's message text is checked. The cut file is checked only for giving a
    // single message.
    if (c.message != nullptr) {
      ASSERT_EQ(driver.messages.size(), 1u) << c.name;
      EXPECT_EQ(driver.messages[0], c.message);
    }
    if (std::string(c.name) == "short.opt") {
      EXPECT_EQ(driver.messages.size(), 1u);
    }
  }
}

TEST_F(OptionFilesSheetTest, TheOptionTemplateLoadsByItselfWhileCreating) {
  const std::wstring path = Path("template.opt");
  WriteFile(path, SampleFile(4));
  // Both registry values are set before the sheet is constructed, since the template loads while
  // the sheet is being created.
  CRegistry::WriteInt(kOptionsKey, L"AutoLoadOptTemplate", 1);
  CRegistry::WriteString(kOptionsKey, L"TessarineOptFile", path);
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question& question) {
    // The caption gets " - " and the template's file name.
    EXPECT_EQ(question.caption, L"Options - template.opt");
    EXPECT_EQ(Text(&sheet.m_textPage, IDC_TEXT_LEVEL), L"Texts");
    EXPECT_TRUE(Checked(&sheet.m_otherPage, IDC_AUTO_LOAD_TEMPLATE));
    EXPECT_EQ(Text(&sheet.m_otherPage, IDC_TEMPLATE_PATH), path);
    return Press(IDOK);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
  // The Scale and Other pages write the template's key, the others the page key.
  EXPECT_EQ(ReadText(kAutoOptionsKey, L"CellExcelPoints"), L"72");
  EXPECT_EQ(ReadText(kAutoOptionsKey, L"RotationDegree"), L"-30");
  EXPECT_EQ(ReadText(kOptionsKey, L"CellExcelPoints"), L"<missing>");
  EXPECT_EQ(ReadText(kOptionsKey, L"TextLevel"), L"Texts");
  // The switch stays on, because the template was loaded by itself rather than over a file chosen
  // from the menu.
  EXPECT_EQ(ReadInt(kOptionsKey, L"AutoLoadOptTemplate"), 1);
}

TEST_F(OptionFilesSheetTest, AMissingTemplateIsReportedAndTheRegistryShown) {
  const std::wstring path = Path("gone.opt");
  CRegistry::WriteInt(kOptionsKey, L"AutoLoadOptTemplate", 1);
  CRegistry::WriteString(kOptionsKey, L"TessarineOptFile", path);
  // A value in the template's key that the text page shows after the template file fails to load.
  CRegistry::WriteString(kAutoOptionsKey, L"TextLevel", L"Template text");
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.kind, QuestionKind::kMessageBox);
    EXPECT_EQ(question.caption, L"Tessarine");
    // The message joins the missing path with the system's text for a file that cannot be found.
    EXPECT_EQ(question.text, L"Cannot find " + path + L". The system cannot find the file specified.");
    return Press(IDOK);
  });
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.caption, L"Options");
    // With the template switched on the pages read what the import worker copied from it.
    EXPECT_EQ(Text(&sheet.m_textPage, IDC_TEXT_LEVEL), L"Template text");
    return Press(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
}

TEST_F(OptionFilesSheetTest, LoadingAnotherFileOverTheTemplateAsksFirst) {
  const std::wstring path = Path("other.opt");
  WriteFile(path, SampleFile(4));
  CRegistry::WriteInt(kOptionsKey, L"AutoLoadOptTemplate", 1);
  CRegistry::WriteString(kOptionsKey, L"TessarineOptFile", Path("gone.opt"));
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  // The template named in the registry is missing, so a message box comes first.
  driver.Then([](const Question&) { return Press(IDOK); });  // the missing template's box
  PickFromTemplateMenu(driver, ID_LOAD_FROM_FILE);
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.kind, QuestionKind::kFileDialog);
    return Answer{IDOK, path};
  });
  driver.Then([](const Question& question) {
    EXPECT_EQ(question.text,
              L"You are using the option template specified by NORVO_TS_OPT. Are you sure you want to load "
              L"other.opt?");
    // Answering No abandons the load. The border level stays empty, and OptionFileFolder is never
    // written.
    return Press(IDNO);
  });
  driver.Then([&](const Question&) {
    EXPECT_EQ(Text(&sheet.m_borderPage, IDC_BORDER_LEVEL), L"");
    return Press(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(ReadText(kOptionsKey, L"OptionFileFolder"), L"<missing>");
}

TEST_F(OptionFilesSheetTest, SwitchingTheTemplateOnAndOffShowsTheRegistryAgain) {
  const std::wstring path = Path("template.opt");
  WriteFile(path, SampleFile(4));
  CRegistry::WriteString(kOptionsKey, L"TessarineOptFile", path);
  // A drawing is published with two levels, and the template starts switched off.
  sheettest::PublishedDrawingInfo published(
      sheettest::DrawingInfoText({L"*Default", L"Borders"}, std::vector<DWORD>(256, 0)));
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    // Clicking the box writes AutoLoadOptTemplate at once, loads the template and puts its name in
    // the title.
    Click(&sheet.m_otherPage, IDC_AUTO_LOAD_TEMPLATE);
    EXPECT_EQ(ReadInt(kOptionsKey, L"AutoLoadOptTemplate"), 1);
    EXPECT_EQ(sheet.GetTitle(), L"Options - template.opt");
    EXPECT_EQ(Text(&sheet.m_borderPage, IDC_BORDER_LEVEL), L"Borders");
    // A second click switches it off, restores the plain title and shows the registry's values
    // again.
    Click(&sheet.m_otherPage, IDC_AUTO_LOAD_TEMPLATE);
    EXPECT_EQ(ReadInt(kOptionsKey, L"AutoLoadOptTemplate"), 0);
    EXPECT_EQ(sheet.GetTitle(), L"Options");
    EXPECT_EQ(Text(&sheet.m_borderPage, IDC_BORDER_LEVEL), L"");
    // The lists hold the drawing's levels sorted, with "*Default" shown as "Default".
    EXPECT_EQ(Items(&sheet.m_borderPage, IDC_BORDER_LEVEL),
              (std::vector<std::wstring>{L"Borders", L"Default"}));
    EXPECT_EQ(Items(&sheet.m_objectPage, IDC_PATTERN_LEVEL),
              (std::vector<std::wstring>{L"Borders", L"Default"}));
    return Press(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
  // The switch itself is kept whatever the sheet's end.
  EXPECT_EQ(ReadInt(kOptionsKey, L"AutoLoadOptTemplate"), 0);
}

}  // namespace

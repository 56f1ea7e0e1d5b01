// What a table is drawn with for each value its options can hold, whichever place the options come
// from: the registry when a table is made, the blocks stored on a table, or the linkages of older
// versions. Only what cannot be drawn is refused; a colour that names no entry of the colour table
// is by level, a weight heavier than an element holds is the heaviest, and every value is read the
// same in every place.

#include <ExcelConstants.h>
#include <winreg.h>

#include "LinkStoreFixture.h"
#include "app/link/LegacyLinkage.h"
#include "app/link/OptionsRegistry.h"
#include "app/link/TableCellStore.h"
#include "app/model/drawing/DrawTable.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/table/Tessarine.h"

#include <DgnPlatform/MSElementDescr.h>

#include <cwchar>
#include <string>
#include <variant>

namespace tessarine::test {
namespace {

using Bentley::DgnPlatform::EditElementHandle;
using Bentley::DgnPlatform::ElementHandle;
using Bentley::DgnPlatform::MSElementDescr;

constexpr std::uint32_t kByLevel = 0xFFFFFFFF;

// An option in each of its places: its registry name, its key among the older linkages, and its
// field of the setup, which the stored blocks keep.
struct Option {
  const wchar_t* name;
  Bentley::UInt16 legacyKey;
  std::variant<std::int32_t TessarineSetup::*, double TessarineSetup::*> field;
};
const Option kLineClrOpt{L"LineClrOpt", 60, &TessarineSetup::LineClrOpt};
const Option kTextClrOpt{L"TextClrOpt", 61, &TessarineSetup::TextClrOpt};
const Option kThinColorIndex{L"ThinColorIndex", 62, &TessarineSetup::ThinColorIndex};
const Option kRegularColorIndex{L"RegularColorIndex", 64, &TessarineSetup::RegularColorIndex};
const Option kBorderThinWeight{L"BorderThinWeight", 72, &TessarineSetup::BorderThinWeight};
const Option kDefaultTextWeight{L"DefaultTextWeight", 83, &TessarineSetup::DefaultTextWeight};
const Option kTextWFactor{L"TextWFactor", 51, &TessarineSetup::TextWFactor};
const Option kCellDrawingUnits{L"CellDrawingUnits", 54, &TessarineSetup::CellDrawingUnits};

enum class Outcome { Refused, ByLevel, Drawn };
// What of the drawing a case looks at.
enum class Look { BorderColor, BorderWeight, TextColor, TextWeight };

struct Case {
  const char* what;
  const Option& option;
  const wchar_t* value;
  Outcome outcome;
  Look look;
  std::uint32_t drawn;  // for Drawn
};

const Case kCases[] = {
    {"colour index 0", kThinColorIndex, L"0", Outcome::Drawn, Look::BorderColor, 0},
    {"colour index 255", kRegularColorIndex, L"255", Outcome::Drawn, Look::TextColor, 255},
    {"colour index 256", kThinColorIndex, L"256", Outcome::ByLevel, Look::BorderColor, 0},
    {"colour index 300", kRegularColorIndex, L"300", Outcome::ByLevel, Look::TextColor, 0},
    {"colour index -1", kThinColorIndex, L"-1", Outcome::ByLevel, Look::BorderColor, 0},
    {"colour index -2", kRegularColorIndex, L"-2", Outcome::ByLevel, Look::TextColor, 0},
    {"colour option 0", kLineClrOpt, L"0", Outcome::ByLevel, Look::BorderColor, 0},
    {"colour option 3", kTextClrOpt, L"3", Outcome::ByLevel, Look::TextColor, 0},
    {"colour option -7", kLineClrOpt, L"-7", Outcome::ByLevel, Look::BorderColor, 0},
    {"weight 0", kBorderThinWeight, L"0", Outcome::Drawn, Look::BorderWeight, 0},
    {"weight 31", kDefaultTextWeight, L"31", Outcome::Drawn, Look::TextWeight, 31},
    {"weight 32 as the heaviest", kBorderThinWeight, L"32", Outcome::Drawn, Look::BorderWeight, 31},
    {"weight 40 as the heaviest", kDefaultTextWeight, L"40", Outcome::Drawn, Look::TextWeight, 31},
    {"weight 2147483647 as the heaviest", kBorderThinWeight, L"2147483647", Outcome::Drawn,
     Look::BorderWeight, 31},
    {"weight -1", kDefaultTextWeight, L"-1", Outcome::ByLevel, Look::TextWeight, 0},
    {"weight -5", kBorderThinWeight, L"-5", Outcome::ByLevel, Look::BorderWeight, 0},
    {"width factor not a number", kTextWFactor, L"nan", Outcome::Refused, Look::TextWeight, 0},
    {"width factor 0", kTextWFactor, L"0", Outcome::Refused, Look::TextWeight, 0},
    {"scale beyond any drawing", kCellDrawingUnits, L"1e300", Outcome::Refused, Look::TextWeight, 0},
};

// The options every case starts from: colours by rule 2 and weights other than any case's.
void SetBaseOptions(TessarineSetup& s) {
  s.LineClrOpt = 2;
  s.TextClrOpt = 2;
  s.ThinColorIndex = 3;
  s.RegularColorIndex = 4;
  s.BorderThinWeight = 1;
  s.DefaultTextWeight = 2;
}

void SetField(TessarineSetup& s, const Option& option, const wchar_t* value) {
  std::visit(
      [&](auto field) {
        s.*field = static_cast<std::remove_reference_t<decltype(s.*field)>>(std::wcstod(value, nullptr));
      },
      option.field);
}

enum class Source { Registry, StoredBlocks, OlderLinkages };

class OptionValues : public LinkStoreTest {
 protected:
  bool Read(Source source, const Case& c) {
    switch (source) {
      case Source::Registry:
        return ReadFromRegistry(c);
      case Source::StoredBlocks:
        return ReadFromStoredBlocks(c);
      case Source::OlderLinkages:
        return ReadFromOlderLinkages(c);
    }
    return false;
  }

  // Reads the case's value as LoadOptions does when a table is made: true when it was taken.
  bool ReadFromRegistry(const Case& c) {
    ClearBaseKey();
    CRegistry::WriteInt(kOptionsBaseKey, L"LineClrOpt", 2);
    CRegistry::WriteInt(kOptionsBaseKey, L"TextClrOpt", 2);
    if (std::holds_alternative<double TessarineSetup::*>(c.option.field))
      CRegistry::WriteString(kOptionsBaseKey, c.option.name, c.value);
    else
      CRegistry::WriteInt(kOptionsBaseKey, c.option.name, static_cast<int>(std::wcstod(c.value, nullptr)));
    standin::TranscriptClear();
    SetFunctionState(kFuncCreate);
    LoadOptions();
    return Shown(std::wstring(L"The option \"") + c.option.name + L"\" in the registry cannot be used") == 0;
  }

  // Reads the case's value from the blocks stored on a table: true when they were taken.
  bool ReadFromStoredBlocks(const Case& c) {
    TessarineSetup stored;
    SetBaseOptions(stored);
    SetField(stored, c.option, c.value);
    SetCurrentSetup(&stored);
    EditElementHandle cell = NewCell();
    const CXlsLinkInfo link = MakeLink(L"C:\\Book.xlsx");
    EXPECT_EQ(WriteLinkData(cell, &link), 1);
    const ElementHandle element = Place(cell);
    SetCurrentSetup(&m_setup);
    CXlsLinkInfo read;
    return ReadLinkData(element, &read, 1) == 1;
  }

  // Reads the case's value from the option linkage of an older version: true when it was taken.
  bool ReadFromOlderLinkages(const Case& c) {
    const ElementHandle element = PlaceWithLinkages({{4, L"C:\\Book.xlsx"}, {c.option.legacyKey, c.value}});
    CXlsLinkInfo read;
    return ReadLegacyLinkData(element, &read, 1) == 1;
  }

  // Draws a one-cell table with a thin top border and a regular text under the current setup and
  // gives what the case looks at.
  std::uint32_t Drawn(Look look) {
    CTessarine table;
    table.m_setup = m_setup;
    SetCurrentSetup(&table.m_setup);
    CAutoCell cell;
    cell.SetAddress(L"$A$1");
    cell.SetMergeArea(L"$A$1");
    cell.SetWidth(MasterUnitsToUors(40));
    cell.SetHeight(MasterUnitsToUors(12));
    cell.SetMergeWidth(MasterUnitsToUors(40));
    cell.SetMergeHeight(MasterUnitsToUors(12));
    cell.SetText(L"Door");
    cell.GetFont()->m_textHeight = MasterUnitsToUors(5);
    CAutoBorders& borders = *cell.GetBorders();
    for (CAutoBorder* border : {&borders.m_diagonalDown, &borders.m_diagonalUp, &borders.m_bottom,
                                &borders.m_left, &borders.m_right})
      border->m_excelLineStyle = xlLineStyleNone;
    borders.m_top.m_excelLineStyle = xlContinuous;
    borders.m_top.m_excelWeight = xlThin;
    borders.m_top.ConvertExcelStyle();
    CTessarineRow row;
    row.m_cells.push_back(cell);
    table.m_rows.push_back(std::move(row));
    EditElementHandle drawing;
    Bentley::DgnPlatform::NormalCellHeaderHandler::CreateCellElement(
        drawing, L"Cell_Tessarine", Bentley::DPoint3d{}, Bentley::RotMatrix{}, false,
        *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
    DrawTable(table, drawing, nullptr);
    SetCurrentSetup(&m_setup);
    const bool ofText = look == Look::TextColor || look == Look::TextWeight;
    for (const auto& child : drawing.GetElementDescrCP()->children.Get()) {
      if (ofText ? child->textBlock == nullptr : child->type != Bentley::DgnPlatform::LINE_ELM) continue;
      const bool color = look == Look::BorderColor || look == Look::TextColor;
      return color ? child->symbology.color : child->symbology.weight;
    }
    ADD_FAILURE() << "nothing drawn to look at";
    return 0;
  }

  static void ClearBaseKey() {
    HKEY key = nullptr;
    const std::wstring path = std::wstring(L"Software\\Norvo\\") + kOptionsBaseKey;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    WCHAR name[260];
    DWORD length = 260;
    while (RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
      RegDeleteValueW(key, name);
      length = 260;
    }
    RegCloseKey(key);
  }
};

TEST_F(OptionValues, OnlyWhatCannotBeDrawnIsRefusedAndTheRestIsDrawnAsItsValueSays) {
  const std::pair<const char*, Source> sources[] = {
      {"registry", Source::Registry},
      {"stored blocks", Source::StoredBlocks},
      {"older linkages", Source::OlderLinkages},
  };
  for (const Case& c : kCases) {
    for (const auto& [name, source] : sources) {
      SCOPED_TRACE(std::string(c.what) + " from the " + name);
      m_setup = TessarineSetup();
      SetBaseOptions(m_setup);
      const bool taken = Read(source, c);
      EXPECT_EQ(taken, c.outcome != Outcome::Refused);
      if (!taken) continue;
      EXPECT_EQ(Drawn(c.look), c.outcome == Outcome::ByLevel ? kByLevel : c.drawn);
    }
  }
}

}  // namespace
}  // namespace tessarine::test

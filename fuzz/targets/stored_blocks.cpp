// What is read back from a placed table's cell: the link record, the two stored option blocks
// (padded or cut to their size, since a block of any other size is refused whole), the font map
// blob, and Base64 text. The first input byte picks the reader. Options a table can have draw a
// table of one bordered cell, as an update would.
#include <Mstn/ISessionMgr.h>

#include "FuzzDrawing.h"
#include "FuzzSupport.h"
#include "app/link/CBase64.h"
#include "app/link/FontMapBlob.h"
#include "app/link/TableLinkRecord.h"
#include "app/model/fonts/ExcelFontMap.h"
#include "app/model/options/OptionRanges.h"
#include "app/model/options/TessarineSetup.h"
#include "standin/Transcript.h"

namespace {

// One cell with a text and a thin top border, drawn with the options of the setup.
void DrawOneCell(const TessarineSetup& setup) {
  CTessarine table;
  table.m_setup = setup;
  CAutoCell cell;
  cell.SetAddress(L"$A$1");
  cell.SetMergeArea(L"$A$1");
  cell.SetWidth(480000);
  cell.SetHeight(150000);
  cell.SetMergeWidth(480000);
  cell.SetMergeHeight(150000);
  cell.SetText(L"1");
  cell.GetFont()->m_excelSize = 10;
  cell.GetFont()->m_textHeight = 69000;
  cell.GetBorders()->m_top.m_lineStyleName = CLineStyleName::kContinuous;
  CTessarineRow row;
  row.m_cells.push_back(std::move(cell));
  table.m_rows.push_back(std::move(row));
  tessarine::fuzz::DrawIntoOrphanCell(table);
}

std::vector<std::uint8_t> Sized(std::span<const std::uint8_t> bytes, std::size_t size) {
  std::vector<std::uint8_t> sized(bytes.begin(), bytes.end());
  sized.resize(size);
  return sized;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool session = [] {
    tessarine::fuzz::ScratchHome();
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    return true;
  }();
  (void)session;
  standin::TranscriptClear();  // what the reader tells the user, kept only per input
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      DecodeTableLinkRecord(Sized(bytes, table_link_record::kSize));
      break;
    case 1: {
      TessarineSetup setup;
      if (setup.LoadBlock1(Sized(bytes, setup.StoreBlock1().size())) && HasUsableOptions(setup))
        DrawOneCell(setup);
      break;
    }
    case 2: {
      TessarineSetup setup;
      if (setup.LoadBlock2(Sized(bytes, setup.StoreBlock2().size())) && HasUsableOptions(setup))
        DrawOneCell(setup);
      break;
    }
    case 3: {
      ExcelFontMapArray map;
      LoadFontMapBlob(bytes, map);
      break;
    }
    default: {
      std::vector<BYTE> decoded;
      CBase64::decode(tessarine::fuzz::Utf16Text(bytes), decoded);
      break;
    }
  }
  return 0;
}

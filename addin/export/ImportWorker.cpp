// The import that Finish, Range Import and ImportWorksheet run: the option template due for this
// session, the range to send, the progress window, each area, the end message.

#include <CName.h>
#include <CPageSetup.h>
#include <ExcelConstants.h>
#include <ExcelInterfaces.h>
#include <afxdisp.h>
#include <comdef.h>
#include <comutil.h>

#include <memory>
#include <optional>
#include <vector>

#include "addin/export/AddinMessages.h"
#include "addin/export/AddinSettings.h"
#include "addin/export/AreaImport.h"
#include "addin/export/CProgressDialog.h"
#include "addin/export/CSignalDialog.h"
#include "addin/export/CXTSAddin.h"
#include "addin/export/ComErrors.h"
#include "addin/export/VariantValues.h"
#include "addin/options/ImportObjectMask.h"
#include "addin/options/OptionFile.h"
#include "common/CStringTokenizer.h"
#include "common/TransferProtocol.h"
#include "common/Utf16Text.h"

namespace {

// Rows and columns above which a used range is cut to where its filled cells end.
constexpr long kUsedRangeRows = 299;
constexpr long kUsedRangeColumns = 99;
// The range text is kept in the records' RangeAddress field and the link; what does not fit it
// could never be selected again.
constexpr size_t kRangeTextUnits = 63;

void Show(const std::wstring& text) {
  AfxMessageBox(text.c_str(), MB_OK);
}

std::wstring LastErrorText() {
  wchar_t* buffer = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, GetLastError(), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                 reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::wstring text = buffer != nullptr ? buffer : L"";
  LocalFree(buffer);
  return text;
}

std::string ToThreadAnsi(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_THREAD_ACP, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
  bytes.resize(static_cast<size_t>(size - 1));
  return bytes;
}

std::wstring AbsoluteAddress(CRange& range) {
  VARIANT absolute = LongArgument(1), external = MissingArgument(), relativeTo = MissingArgument();
  return range.get_Address(absolute, absolute, xlA1, external, relativeTo);
}

// The defined name the range equals, when it has one that fits the range text; empty otherwise.
std::wstring RangeName(CRange& range) {
  try {
    VARIANT name = range.get_Name();
    if (name.vt != VT_DISPATCH || name.pdispVal == nullptr) {
      VariantClear(&name);
      return {};
    }
    CName definedName(name.pdispVal);
    std::wstring text = definedName.get_Name();
    return Utf16Length(text) <= kRangeTextUnits ? text : std::wstring();
  } catch (CException* e) {
    e->Delete();
    return {};
  }
}

// The last filled cell of the sheet searching by rows or by columns; nothing when it is empty.
std::optional<CRange> LastFilledCell(CRange& cells, long searchOrder) {
  // Held so that a failing call frees its text too.
  _variant_t what(L"*");
  VARIANT after = MissingArgument(), lookIn = MissingArgument(), lookAt = MissingArgument(),
          order = LongArgument(searchOrder), matchCase = MissingArgument(), matchByte = MissingArgument(),
          format = MissingArgument();
  LPDISPATCH found = cells.Find(what, after, lookIn, lookAt, order, xlPrevious, matchCase, matchByte, format);
  if (found == nullptr) return std::nullopt;
  return CRange(found);
}

CRange RangeOf(CWorksheet& sheet, const std::wstring& address) {
  _variant_t cell1(address.c_str());
  VARIANT cell2 = MissingArgument();
  LPDISPATCH range = sheet.get_Range(cell1, cell2);
  if (range == nullptr) AfxThrowOleException(E_FAIL);
  return CRange(range);
}

// However the import is left after a begin, by a refused area, a COM error or any other exception
// (memory running out), the application hears that no end message will follow: without that it
// would keep the broken import open and take the next import's begin for a further area of it.
// After the end message it hears nothing more.
class FailureNotice {
 public:
  explicit FailureNotice(CSignalDialog& signal) : m_signal(signal) {}
  FailureNotice(const FailureNotice&) = delete;
  FailureNotice& operator=(const FailureNotice&) = delete;
  ~FailureNotice() { m_signal.SendImportFailed(); }

 private:
  CSignalDialog& m_signal;
};

}  // namespace

void CXTSAddin::LoadOptionTemplate() {
  const std::wstring path = CRegistry::ReadString(kOptionsKey, L"TessarineOptFile", L"");
  if (path.empty()) return;
  // Cleared at once: a template that fails is not tried again in this session.
  CRegistry::WriteString(kOptionsKey, L"TessarineOptFile", L"");
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    Show(FormatMessageText(addin_messages::kCannotFind, path.c_str(), LastErrorText().c_str()));
    return;
  }
  CFile file;
  CFileException openError;
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &openError)) {
    openError.ReportError();
    return;
  }
  // The file is the user's: an empty, cut or foreign one is reported and the import goes on.
  CTableOptions options;
  if (ReadOptionFile(file, options) != OptionFileResult::Ok) {
    Show(FormatMessageText(addin_messages::kInvalidOptionsFile, path.c_str()));
    return;
  }
  options.SaveToRegistry(TRUE);
  CRegistry::WriteString(kOptionsKey, L"TessarineOptFile", path);
  if (m_signal != nullptr) {
    const std::string ansiPath = ToThreadAnsi(path);
    std::vector<char> line(ansiPath.size() + 32);
    std::snprintf(line.data(), line.size(), addin_messages::kTemplateLoaded, ansiPath.c_str());
    m_signal->SendText(line.data());
  }
}

int CXTSAddin::DoImportWorksheet(int bSelectedRange) {
  if (m_application.m_lpDispatch == nullptr) return 812;
  m_stepCode = 817;
  UseAddinSettings();
  const int funcState = ReadFuncState();
  if (funcState != 2 && CRegistry::ReadInt(kOptionsKey, L"AutoLoadOptTemplate", 0) != 0) LoadOptionTemplate();

  const bool useCurrentOptions =
      funcState == 2 || (funcState == 1 && CRegistry::ReadInt(kOptionsKey, L"UseGlobalOption", 0) == 0);
  const std::wstring optionsKey = useCurrentOptions ? kCurrentOptionsKey : kOptionsKey;
  const int importObjects = CRegistry::ReadInt(optionsKey, L"ImportObj", 255);

  // Without a signal window nothing reaches the application, as without a peer.
  CSignalDialog unconnected;
  CSignalDialog& signal = m_signal != nullptr ? *m_signal : unconnected;
  std::unique_ptr<CProgressDialog> progress;
  try {
    // Sent as this block is left, before the error is shown.
    const FailureNotice failureNotice(signal);
    CWorksheet sheet;
    HRESULT sheetFailure = E_FAIL;
    try {
      sheet.AttachDispatch(m_application.get_ActiveSheet());
    } catch (CException* e) {
      sheetFailure = COleException::Process(e);
      e->Delete();
    }
    if (sheet.m_lpDispatch == nullptr) {
      if (funcState != 2) Show(FormatMessageText(addin_messages::kInvalidActiveSheet, sheetFailure, 922));
      return 927;
    }

    std::wstring rangeText;
    bool selected = false;
    CRange range;
    if (bSelectedRange != 0) {
      m_stepCode = 929;
      LPDISPATCH selection = nullptr;
      HRESULT failure = E_FAIL;
      try {
        selection = m_application.get_Selection();
      } catch (CException* e) {
        failure = COleException::Process(e);
        e->Delete();
      }
      if (selection == nullptr) {
        Show(FormatMessageText(addin_messages::kInvalidSelection, failure, 935));
        return 940;
      }
      m_stepCode = 942;
      IDispatch* rangeInterface = nullptr;
      const HRESULT asRange =
          selection->QueryInterface(IID_ExcelRange, reinterpret_cast<void**>(&rangeInterface));
      selection->Release();
      if (FAILED(asRange)) {
        Show(FormatMessageText(addin_messages::kInvalidSelectedRange, asRange, 946));
        return 951;
      }
      range.AttachDispatch(rangeInterface);
      selected = true;
      rangeText = AbsoluteAddress(range);
      m_stepCode = 955;
      if (CRegistry::ReadInt(optionsKey, L"UseRangeName", 0) != 0) {
        const std::wstring name = RangeName(range);
        if (!name.empty()) rangeText = name;
      }
    } else {
      std::wstring printArea;
      if (CRegistry::ReadInt(optionsKey, L"OnlyPrintArea", 0) != 0) {
        m_stepCode = 983;
        printArea = CPageSetup(sheet.get_PageSetup()).get_PrintArea();
        m_stepCode = 985;
      }
      if (!printArea.empty()) {
        range = RangeOf(sheet, printArea);
        m_stepCode = 995;
        selected = true;
      } else {
        LPDISPATCH used = nullptr;
        HRESULT failure = E_FAIL;
        try {
          used = sheet.get_UsedRange();
        } catch (CException* e) {
          failure = COleException::Process(e);
          e->Delete();
        }
        if (used == nullptr) {
          if (funcState != 2) Show(FormatMessageText(addin_messages::kInvalidUsedRange, failure, 1003));
          return 1008;
        }
        range.AttachDispatch(used);
        m_stepCode = 1014;
        const long rows = CRange(range.get_Rows()).get_Count();
        m_stepCode = 1018;
        const long columns = CRange(range.get_Columns()).get_Count();
        m_stepCode = 1022;
        if (rows > kUsedRangeRows || columns > kUsedRangeColumns) {
          // The used range keeps cells that were once formatted; cut it to where the filled cells
          // end (with a margin), from A1, so that the cut reaches the used range's last row and
          // column wherever the used range starts.
          CRange cells(sheet.get_Cells());
          long lastRow = range.get_Row() + rows - 1;
          long lastColumn = range.get_Column() + columns - 1;
          if (rows > kUsedRangeRows) {
            m_stepCode = 1034;
            if (auto last = LastFilledCell(cells, xlByRows))
              lastRow = std::min(lastRow, static_cast<long>(last->get_Row() * 1.2));
          }
          m_stepCode = 1045;
          if (columns > kUsedRangeColumns) {
            if (auto last = LastFilledCell(cells, xlByColumns))
              lastColumn = std::min(lastColumn, static_cast<long>(last->get_Column() * 1.2));
          }
          m_stepCode = 1058;
          VARIANT first = LongArgument(1);
          VARIANT lastRowIndex = LongArgument(lastRow), lastColumnIndex = LongArgument(lastColumn);
          VARIANT topLeftCell = cells.get_Item(first, first);
          _variant_t topLeft(topLeftCell, false);
          VARIANT bottomRightCell = cells.get_Item(lastRowIndex, lastColumnIndex);
          _variant_t bottomRight(bottomRightCell, false);
          LPDISPATCH cut = nullptr;
          if (topLeft.vt == VT_DISPATCH && bottomRight.vt == VT_DISPATCH)
            cut = sheet.get_Range(topLeft, bottomRight);
          if (cut == nullptr) {
            Show(FormatMessageText(addin_messages::kInvalidRange, lastRow, lastColumn));
            return 1064;
          }
          range.AttachDispatch(cut);
        }
      }
    }

    m_stepCode = 1070;
    progress = std::make_unique<CProgressDialog>();
    progress->Create();
    m_stepCode = 1075;
    CWorkbook workbook(m_application.get_ActiveWorkbook());
    const std::wstring workbookName = workbook.get_Name();
    const std::wstring workbookFolder = workbook.get_Path();
    m_stepCode = 1080;
    AreaImport import{m_application,  workbook,         sheet,          *progress,   signal, m_stepCode,
                      m_excelVersion, sheet.get_Name(), workbookFolder, workbookName};
    import.drawObjects = (importObjects & kImportAutoShape) != 0;
    import.pictures = (importObjects & kImportPicture) != 0;
    import.charts = (importObjects & kImportChart) != 0;
    import.selected = selected;

    bool read = true;
    if (bSelectedRange != 0 && funcState == 0 && rangeText.find(L',', 1) != std::wstring::npos) {
      // Several areas while creating: each is a table of its own, named by its own address.
      CStringTokenizer areas(rangeText, L",");
      std::wstring area;
      while (read && areas.NextToken(area)) {
        CRange areaRange = RangeOf(sheet, area);
        read = ReadRangeCells(import, areaRange, area);
      }
    } else {
      read = ReadRangeCells(import, range, rangeText);
    }
    // A refused area ends the import: no end message follows what was sent before it.
    if (!read) {
      progress->DestroyWindow();
      return m_stepCode;
    }

    signal.SendImportEnd(static_cast<int>(IMPORT_END_COMPLETE));
    // Told once, after the end, when the message line shows text lines again.
    if (!import.firstCutText.empty())
      signal.SendText(
          ToThreadAnsi(FormatMessageText(addin_messages::kCellTextCut, import.firstCutText.c_str())).c_str());
    m_stepCode = 1111;
    progress->DestroyWindow();
    return 0;
  } catch (CException* e) {
    if (progress) progress->DestroyWindow();
    // Any other exception is the caller's to handle and delete.
    if (!IsComError(e)) throw;
    Show(FormatMessageText(addin_messages::kImportError, ComErrorText(e).c_str(), m_stepCode, -1, 0, 0));
    e->Delete();
    return m_stepCode;
  }
}

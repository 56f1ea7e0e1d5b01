#pragma once
// The road from a workbook to the application's session window as it runs on a workstation: Excel
// installed, the built add-in library registered with DllRegisterServer, a window captioned as the
// session window that decodes what arrives, then Excel started. Every fixture starts from a
// registry without the add-in's and Excel's add-in keys.

#include <excelcom/Excel.h>
#include <gtest/gtest.h>
#include <ole2.h>
#include <standin/Transcript.h>
#include <standin/UserDriver.h>
#include <windows.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "addin/export/StandInSessionWindow.h"
#include "common/TransferProtocol.h"
#include "common/TransferRecordCodec.h"
#include "host/RunSim.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {

// What the session window received, in order.
struct Arrival {
  enum class Kind { kBegin, kCell, kShape, kText, kEnd, kFailed, kUnknown } kind = Kind::kUnknown;
  long first = 0;   // begin: rows; end: the end code
  long second = 0;  // begin: columns
  CellTransferRecord cell;
  ShapeTransferRecord shape;
  std::string text;
};

inline std::vector<Arrival>* g_arrivals = nullptr;

inline LRESULT CALLBACK DecodingSessionProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_arrivals == nullptr) return DefWindowProcW(hWnd, message, wParam, lParam);
  Arrival arrival;
  if (message == WM_IMPORT_BEGIN) {
    arrival.kind = Arrival::Kind::kBegin;
    arrival.first = static_cast<long>(wParam);
    arrival.second = static_cast<long>(lParam);
  } else if (message == WM_IMPORT_END) {
    arrival.kind = Arrival::Kind::kEnd;
    arrival.first = static_cast<long>(lParam);
  } else if (message == WM_IMPORT_FAILED) {
    arrival.kind = Arrival::Kind::kFailed;
  } else if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* bytes = static_cast<const BYTE*>(data->lpData);
    if (data->dwData == TRANSFER_KIND_TEXT) {
      arrival.kind = Arrival::Kind::kText;
      arrival.text.assign(reinterpret_cast<const char*>(bytes), data->cbData > 0 ? data->cbData - 1 : 0);
    } else if (data->cbData == kCellTransferRecordSize) {
      arrival.kind = Arrival::Kind::kCell;
      EXPECT_TRUE(DecodeCellTransferRecord({bytes, data->cbData}, arrival.cell));
    } else if (data->cbData == kShapeTransferRecordSize) {
      arrival.kind = Arrival::Kind::kShape;
      EXPECT_TRUE(DecodeShapeTransferRecord({bytes, data->cbData}, arrival.shape));
    }
  } else {
    return DefWindowProcW(hWnd, message, wParam, lParam);
  }
  g_arrivals->push_back(std::move(arrival));
  return TRUE;
}

// Answers message boxes and dialogs with what a test says, and keeps every question.
class ScriptedUser : public standin::UserDriver {
 public:
  std::function<standin::Answer(const standin::Question&)> answer;
  std::vector<standin::Question> questions;

  standin::Answer Respond(const standin::Question& question) override {
    questions.push_back(question);
    if (answer) return answer(question);
    return {question.defaultId, L""};
  }
  // The texts of the message boxes shown.
  std::vector<std::wstring> MessageTexts() const {
    std::vector<std::wstring> texts;
    for (const auto& question : questions)
      if (question.kind == standin::QuestionKind::kMessageBox) texts.push_back(question.text);
    return texts;
  }
};

inline std::wstring AddinPath() {
  const std::string path = TESSARINE_ADDIN_PATH;
  return std::wstring(path.begin(), path.end());
}

inline std::wstring CorpusPath(const std::string& name) {
  return (SharedDir() / "testdata" / "xlsx" / name).wstring();
}

using RegisterEntry = HRESULT (*)();

inline HRESULT CallAddinEntry(const char* name) {
  const HMODULE addin = LoadLibraryW(AddinPath().c_str());
  if (addin == nullptr) return E_FAIL;
  using AnyFunction = void (*)();
  auto entry = reinterpret_cast<RegisterEntry>(reinterpret_cast<AnyFunction>(GetProcAddress(addin, name)));
  const HRESULT hr = entry != nullptr ? entry() : E_FAIL;
  FreeLibrary(addin);
  return hr;
}

inline void SetNorvoDword(const wchar_t* section, const wchar_t* name, DWORD value) {
  const std::wstring path = std::wstring(L"Software\\Norvo\\") + section;
  RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name, REG_DWORD, &value, sizeof value);
}

inline void SetNorvoText(const wchar_t* section, const wchar_t* name, const std::wstring& text) {
  const std::wstring path = std::wstring(L"Software\\Norvo\\") + section;
  RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name, REG_SZ, text.c_str(),
                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

class AddinRoadFixture : public testing::Test {
 protected:
  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Norvo");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\Excel\\Addins");
    standin::TranscriptClear();
    excelcom::InstallExcel();  // the current version, whatever a test installed before
    ASSERT_EQ(CallAddinEntry("DllRegisterServer"), S_OK);
    m_arrivals.clear();
    m_user.questions.clear();
    g_arrivals = &m_arrivals;
    m_previousDriver = standin::InstallUserDriver(&m_user);
    // The save question for a workbook never saved is answered No unless a test says otherwise.
    m_user.answer = [](const standin::Question& question) {
      const bool yesNo = question.kind == standin::QuestionKind::kMessageBox && question.defaultId == IDYES;
      return standin::Answer{yesNo ? IDNO : question.defaultId, L""};
    };
  }

  void TearDown() override {
    for (IDispatch* held : m_held) held->Release();
    while (excelcom::RunningExcelCount() > 0 && excelcom::UserClosesExcel()) {
    }
    if (m_session != nullptr) DestroyWindow(m_session);
    m_session = nullptr;
    m_held.clear();
    standin::InstallUserDriver(m_previousDriver);
    g_arrivals = nullptr;
    CoUninitialize();
  }

  // The session window, made before Excel starts, as the application makes it.
  void OpenSessionWindow() {
    m_session = CreateStandInSessionWindow(DecodingSessionProc, L"AddinRoadSession");
    ASSERT_NE(m_session, nullptr);
  }

  void StartExcelWith(const std::wstring& workbook) {
    OpenSessionWindow();
    excelcom::UserStartsExcel();
    ASSERT_TRUE(excelcom::UserOpensWorkbook(workbook));
  }

  // The add-in object as Excel's COM add-in shows it (its Object); null when it is not connected.
  IDispatch* AddinObject() {
    const CLSID excelApplication = {0x00024500, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    IUnknown* unknown = nullptr;
    if (FAILED(GetActiveObject(excelApplication, nullptr, &unknown)) || unknown == nullptr) return nullptr;
    IDispatch* application = nullptr;
    unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&application));
    unknown->Release();
    IDispatch* object = nullptr;
    VARIANT addIns, addIn, result, name;
    VariantInit(&addIns);
    VariantInit(&addIn);
    VariantInit(&result);
    VariantInit(&name);
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(L"TessarineMSCE.XTSAddinMS");
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    DISPPARAMS byName{&name, nullptr, 1, 0};
    if (application != nullptr &&
        SUCCEEDED(application->Invoke(0x704, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &addIns, nullptr,
                                      nullptr)) &&
        addIns.vt == VT_DISPATCH &&
        SUCCEEDED(
            addIns.pdispVal->Invoke(0, IID_NULL, 0, DISPATCH_METHOD, &byName, &addIn, nullptr, nullptr)) &&
        addIn.vt == VT_DISPATCH &&
        SUCCEEDED(
            addIn.pdispVal->Invoke(7, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)) &&
        result.vt == VT_DISPATCH) {
      object = result.pdispVal;
      object->AddRef();
    }
    VariantClear(&result);
    VariantClear(&addIn);
    VariantClear(&addIns);
    VariantClear(&name);
    if (application != nullptr) application->Release();
    if (object != nullptr) m_held.push_back(object);
    return object;
  }

  // Calls a member of the add-in object by name, as the application calls ImportWorksheet.
  HRESULT CallByName(const wchar_t* member, long argument) {
    IDispatch* addin = AddinObject();
    if (addin == nullptr) return E_NOINTERFACE;
    std::wstring name = member;
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = addin->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr)) return hr;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = argument;
    DISPPARAMS params{&value, nullptr, 1, 0};
    return addin->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }

  std::vector<CellTransferRecord> Cells() const {
    std::vector<CellTransferRecord> cells;
    for (const Arrival& arrival : m_arrivals)
      if (arrival.kind == Arrival::Kind::kCell) cells.push_back(arrival.cell);
    return cells;
  }
  std::vector<Arrival> Of(Arrival::Kind kind) const {
    std::vector<Arrival> found;
    for (const Arrival& arrival : m_arrivals)
      if (arrival.kind == kind) found.push_back(arrival);
    return found;
  }

  std::vector<Arrival> m_arrivals;
  std::vector<IDispatch*> m_held;
  ScriptedUser m_user;
  standin::UserDriver* m_previousDriver = nullptr;
  HWND m_session = nullptr;
};

// The lines of `tessarine-sim excel dump` of a workbook (of a range of it, when one is named) that
// hold the key: one JSON object per cell or drawing object.
inline std::vector<nlohmann::json> DumpLines(const std::wstring& workbook, const std::string& range,
                                             const char* key) {
  const std::string path(workbook.begin(), workbook.end());
  const SimRun run = RunSim("excel dump '" + path + "'" + (range.empty() ? "" : " '" + range + "'"));
  std::vector<nlohmann::json> found;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    auto json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_discarded() && json.contains(key)) found.push_back(json);
  }
  return found;
}

// What the dump shows of the cells of a range.
inline std::vector<nlohmann::json> DumpCells(const std::wstring& workbook, const std::string& range) {
  return DumpLines(workbook, range, "address");
}

// What the dump shows of the sheet's drawing objects.
inline std::vector<nlohmann::json> DumpShapes(const std::wstring& workbook) {
  return DumpLines(workbook, "", "shape");
}

}  // namespace tessarine::test

/*
 * Connects the options-page combo boxes to the registry. Level combos hold a name that is checked
 * against forbidden characters and trimmed before it is written. Weight combos map between text
 * and an integer, with -1 standing for the "ByLevel" item. It also supplies the documents folder
 * and column letters.
 */
#include "common/CUtiFunc.h"

#include <afxwin.h>
#include <shlobj.h>
#include <windows.h>

#include <climits>
#include <cwchar>

#include "common/CRegistry.h"
#include "common/CellAddress.h"
#include "common/HelperMessages.h"
#include "common/NoCase.h"
#include "common/WhiteSpace.h"

namespace {

// The same characters that kInvalidLayerNameMessage lists to the user.
constexpr wchar_t kLayerNameForbidden[] = L"<>/\":?*|,=`";

std::wstring TextOf(const CComboBox& combo) {
  std::wstring text;
  combo.GetWindowText(text);
  return text;
}

// The weight a text gives: -1 for "ByLevel" or a negative number, else its leading number.
int WeightOfText(const std::wstring& text) {
  // The text is trimmed first, so " bylevel " also gives -1.
  if (EqualsNoCase(Trim(text), kByLevelWeight)) return -1;
  // The leading number is read after any white space and sign: "12abc" gives 12, "abc" gives 0 and
  // "-3" gives -1.
  const long value = std::wcstol(text.c_str(), nullptr, 10);
  if (value < 0) return -1;
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

std::wstring CUtiFunc::GetDocumentsFolder() {
  WCHAR path[MAX_PATH] = {};
  // A failed call or an empty path both fall back to ".\".
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)) ||
      path[0] == L'\0')
    return L".\\";
  std::wstring folder = path;
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder;
}

std::wstring CUtiFunc::ColumnLetters(int column) {
  return ColumnName(column);
}

void CUtiFunc::SetLevelComboText(CComboBox& combo, const std::wstring& name) {
  combo.SetWindowText(name.find(L'*') != std::wstring::npos ? L"" : name.c_str());
}

void CUtiFunc::LoadLevelCombo(CComboBox& combo, const std::wstring& section, const std::wstring& valueName,
                              const std::wstring& defaultName) {
  SetLevelComboText(combo, CRegistry::ReadString(section, valueName, defaultName));
}

bool CUtiFunc::CheckLayerName(CComboBox& combo, std::wstring& name) {
  name = TextOf(combo);
  // The test runs on the untrimmed text, so a forbidden character anywhere counts, and on refusal
  // name keeps that untrimmed text.
  if (name.find_first_of(kLayerNameForbidden) != std::wstring::npos) {
    ReportHelperMessage({kInvalidLayerNameMessage, HelperCaption::Application});
    return false;
  }
  name = Trim(name);
  return true;
}

bool CUtiFunc::SaveLevelCombo(CComboBox& combo, const std::wstring& section, const std::wstring& valueName) {
  std::wstring name;
  if (!CheckLayerName(combo, name)) return false;
  // True only means the name passed the check; the result of the write is not returned.
  CRegistry::WriteString(section, valueName, name);
  return true;
}

void CUtiFunc::SelectComboWeight(CComboBox& combo, int weight) {
  // -1 selects the "ByLevel" item when the list has one. Without that item it falls through and
  // shows "-1" as text. Any other weight, such as 3, clears the selection and shows "3".
  if (weight == -1) {
    const int byLevel = combo.FindStringExact(-1, kByLevelWeight);
    if (byLevel >= 0) {
      combo.SetCurSel(byLevel);
      return;
    }
  }
  combo.SetCurSel(-1);
  combo.SetWindowText(std::to_wstring(weight).c_str());
}

int CUtiFunc::GetComboWeight(CComboBox& combo) {
  return WeightOfText(TextOf(combo));
}

void CUtiFunc::LoadWeightCombo(CComboBox& combo, const std::wstring& section, const std::wstring& valueName,
                               int defaultWeight) {
  SelectComboWeight(combo, CRegistry::ReadInt(section, valueName, defaultWeight));
}

void CUtiFunc::LoadWeightComboByText(CComboBox& combo, const std::wstring& section,
                                     const std::wstring& valueName, const std::wstring& defaultWeight) {
  // The text default is converted first, so "ByLevel" becomes -1 and "7 pt" becomes 7.
  LoadWeightCombo(combo, section, valueName, WeightOfText(defaultWeight));
}

void CUtiFunc::SaveWeightCombo(CComboBox& combo, const std::wstring& section, const std::wstring& valueName) {
  CRegistry::WriteInt(section, valueName, GetComboWeight(combo));
}

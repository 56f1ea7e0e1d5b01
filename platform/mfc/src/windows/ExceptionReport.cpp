// An exception's report to the user, as a message box of the application.
#include <afxwin.h>

#include <array>

int CException::ReportError(UINT nType, UINT) {
  std::array<wchar_t, 512> text{};
  if (!GetErrorMessage(text.data(), static_cast<UINT>(text.size())) || text[0] == L'\0')
    return AfxMessageBox(L"No error message is available.", nType);
  return AfxMessageBox(text.data(), nType);
}

/*
 * Keeps fonts in a process-wide table keyed by face name and point height, in place of real font
 * objects. CreatePointFont stores the table's handle for that pair, so equal pairs share one
 * handle. FromHandle hands out one CFont per handle, and the table owns that object for the rest
 * of the process. A window's font is kept in its control state as a handle and is turned back into
 * a CFont on request.
 */
#include <afxwin.h>

#include <map>
#include <memory>
#include <utility>

#include "windows/ControlState.h"

namespace {

struct FontTable {
  std::map<std::pair<std::wstring, int>, HANDLE> handles;
  std::map<HANDLE, std::pair<std::wstring, int>> fonts;
  std::map<HANDLE, std::unique_ptr<CFont>> objects;
};

FontTable& Fonts() {
  static FontTable table;
  return table;
}

HANDLE HandleOf(const std::wstring& face, int pointHeight) {
  FontTable& table = Fonts();
  // operator[] inserts a null entry first, so the size below already counts the new font. Handles
  // therefore run 1, 2, 3 and so on, and are never null.
  HANDLE& handle = table.handles[{face, pointHeight}];
  if (handle == nullptr) {
    handle = reinterpret_cast<HANDLE>(table.handles.size());
    table.fonts[handle] = {face, pointHeight};
  }
  return handle;
}

}  // namespace

CFont* CFont::FromHandle(HANDLE hFont) {
  FontTable& table = Fonts();
  // Only handles issued by HandleOf are known; any other value, including null, gives nullptr.
  if (table.fonts.count(hFont) == 0) return nullptr;
  std::unique_ptr<CFont>& object = table.objects[hFont];
  if (!object) {
    object = std::make_unique<CFont>();
    object->m_hObject = hFont;
  }
  return object.get();
}

BOOL CFont::CreatePointFont(int nPointHeight, LPCWSTR lpszFaceName) {
  // Fails if the object already holds a font, if the face is null, or if the height is 0 or below.
  if (m_hObject != nullptr || lpszFaceName == nullptr || nPointHeight <= 0) return FALSE;
  m_hObject = HandleOf(lpszFaceName, nPointHeight);
  return TRUE;
}

BOOL CFont::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Only the object lets go of its handle. The table entry stays, so other holders of the same
  // handle keep working.
  m_hObject = nullptr;
  return TRUE;
}

std::wstring CFont::GetFaceName() const {
  const auto found = Fonts().fonts.find(m_hObject);
  // An unknown or null handle gives an empty face; GetPointHeight gives 0 in that case.
  return found != Fonts().fonts.end() ? found->second.first : std::wstring();
}

int CFont::GetPointHeight() const {
  const auto found = Fonts().fonts.find(m_hObject);
  return found != Fonts().fonts.end() ? found->second.second : 0;
}

void CWnd::SetFont(CFont* pFont, BOOL) {
  if (IsWindow(m_hWnd)) afxstandin::StateOf(m_hWnd).font = pFont != nullptr ? pFont->m_hObject : nullptr;
}

CFont* CWnd::GetFont() const {
  return IsWindow(m_hWnd) ? CFont::FromHandle(afxstandin::StateOf(m_hWnd).font) : nullptr;
}

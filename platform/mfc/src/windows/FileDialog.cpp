/*
 * Implements the file and folder pickers without showing a window: each DoModal builds a
 * standin::Question, and AskForPath puts it to standin::AskUser and writes every round to the
 * transcript. Each answer is checked by an accept callback, which tests existence in the file
 * system, and the question is asked again until it passes, is cancelled, or kMaxRounds runs out.
 * An accepted path is kept in m_strPathName, and the accessors split it at its last '\' or '/'.
 * The filter string is parsed once, at construction, into (description, pattern) pairs.
 */
#include <afxdlgs.h>

#include <windows.h>

#include "standin/Transcript.h"
#include "standin/UserDriver.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)
IMPLEMENT_DYNAMIC(CFolderPickerDialog, CFileDialog)

namespace {

// As for dialogs: a driver that keeps naming a file the dialog cannot take is stopped.
constexpr int kMaxRounds = 100;

// Splits a '|'-separated filter into (description, pattern) pairs. An empty part ends the parse,
// and a part with no '|' after it is never stored. For example, "Text|*.txt|All|*.*||" gives
// (Text, *.txt) and (All, *.*), while "A|*.a|B" gives only (A, *.a) because "B" is dropped. An odd
// part left at the end has no pattern and is dropped.
std::vector<std::pair<std::wstring, std::wstring>> ParseFilter(LPCWSTR lpszFilter) {
  std::vector<std::pair<std::wstring, std::wstring>> filters;
  if (lpszFilter == nullptr) return filters;
  std::vector<std::wstring> parts;
  std::wstring part;
  for (const wchar_t* c = lpszFilter; *c != L'\0'; ++c) {
    if (*c != L'|') {
      part += *c;
      continue;
    }
    if (part.empty()) break;
    parts.push_back(part);
    part.clear();
  }
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) filters.emplace_back(parts[i], parts[i + 1]);
  return filters;
}

// Returns the index just after the last backslash or slash, or 0 when there is none. For example,
// "C:\dir\a.txt" gives 7.
std::size_t NameStart(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? 0 : separator + 1;
}

// Asks for a path until the driver gives one the dialog accepts, cancels, or gives up.
std::wstring AskForPath(standin::Question question, bool (*accept)(const std::wstring&, DWORD), DWORD flags) {
  // Each round that is not accepted asks again with the same question, so a driver that keeps
  // repeating a bad path uses up all kMaxRounds rounds.
  for (int round = 0; round < kMaxRounds; ++round) {
    standin::TranscriptWrite(L"FileDialog", question.caption);
    const standin::Answer answer = standin::AskUser(question);
    // Both a non-OK button and an OK with empty text count as cancel, so an empty path is never
    // accepted.
    if (answer.id != IDOK || answer.text.empty()) {
      standin::TranscriptWrite(L"FileDialog", L"[Cancel]");
      return std::wstring();
    }
    if (accept(answer.text, flags)) {
      standin::TranscriptWrite(L"FileDialog", L"[" + answer.text + L"]");
      return answer.text;
    }
    standin::TranscriptWrite(L"FileDialog", answer.text + L": it does not exist");
  }
  standin::TranscriptWrite(L"FileDialog", question.caption + L": the dialog does not close; it is cancelled");
  return std::wstring();
}

// Whether the path names a folder (wantFolder) or a file, in the file system the workstation
// sees.
bool Exists(const std::wstring& path, bool wantFolder) {
  // INVALID_FILE_ATTRIBUTES covers both a missing path and one whose attributes cannot be read;
  // either way it counts as not existing.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // The directory bit must agree with wantFolder, so a file picker rejects an existing folder and
  // a folder picker rejects an existing file.
  return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == wantFolder;
}

}  // namespace

// Null strings become empty, so the rest of the class tests emptiness instead of null.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd),
      m_dwFlags(dwFlags),
      m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt != nullptr ? lpszDefExt : L""),
      m_strFileName(lpszFileName != nullptr ? lpszFileName : L""),
      m_filters(ParseFilter(lpszFilter)) {}

INT_PTR CFileDialog::DoModal() {
  standin::Question question;
  question.kind = standin::QuestionKind::kFileDialog;
  // An explicit title wins; otherwise the caption follows the open or save mode.
  question.caption = !m_strTitle.empty() ? m_strTitle : m_bOpenFileDialog ? L"Open" : L"Save As";
  question.text = m_strFileName;
  question.choices = {{IDOK, m_bOpenFileDialog ? L"Open" : L"Save"}, {IDCANCEL, L"Cancel"}};
  question.defaultId = IDCANCEL;
  // The existence test is applied only when OFN_FILEMUSTEXIST is set; otherwise any non-empty path
  // is accepted.
  const auto accept = [](const std::wstring& path, DWORD flags) {
    return (flags & OFN_FILEMUSTEXIST) == 0 || Exists(path, false);
  };
  // A save dialog passes flags 0, so it accepts a path that does not exist yet, whatever m_dwFlags
  // holds.
  std::wstring path = AskForPath(question, accept, m_bOpenFileDialog ? m_dwFlags : 0);
  if (path.empty()) return IDCANCEL;
  const std::wstring name = path.substr(NameStart(path));
  // The extension is appended only when the file-name part has no dot. With m_strDefExt "txt",
  // "C:\my.dir\report" becomes "C:\my.dir\report.txt", while "C:\dir\report.csv" is kept as it is.
  if (!m_strDefExt.empty() && name.find(L'.') == std::wstring::npos) path += L"." + m_strDefExt;
  // m_strPathName changes only on success, so after a cancel it still holds the result of the
  // previous successful run.
  m_strPathName = path;
  return IDOK;
}

std::wstring CFileDialog::GetFileName() const {
  return m_strPathName.substr(NameStart(m_strPathName));
}

// Takes the text after the last dot of the name. For example, "a.tar.gz" gives "gz", and a name
// without a dot gives an empty string.
std::wstring CFileDialog::GetFileExt() const {
  const std::wstring name = GetFileName();
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

std::wstring CFileDialog::GetFileTitle() const {
  const std::wstring name = GetFileName();
  // When there is no dot, rfind returns npos and the whole name is returned. For example,
  // "a.tar.gz" gives "a.tar".
  return name.substr(0, name.rfind(L'.'));
}

std::wstring CFileDialog::GetFolderPath() const {
  const std::size_t start = NameStart(m_strPathName);
  // Drops the trailing separator. For example, "C:\dir\a.txt" gives "C:\dir". A bare name, or one
  // like "\a.txt" whose only separator comes first, gives an empty string.
  return start == 0 ? std::wstring() : m_strPathName.substr(0, start - 1);
}

// The initial folder is carried as the file name, in open mode, with no filter and no default
// extension.
CFolderPickerDialog::CFolderPickerDialog(LPCWSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd)
    : CFileDialog(TRUE, nullptr, lpszFolder, dwFlags, nullptr, pParentWnd) {}

INT_PTR CFolderPickerDialog::DoModal() {
  standin::Question question;
  question.kind = standin::QuestionKind::kFileDialog;
  question.caption = !m_strTitle.empty() ? m_strTitle : L"Select Folder";
  question.text = m_strFileName;
  question.choices = {{IDOK, L"Select Folder"}, {IDCANCEL, L"Cancel"}};
  question.defaultId = IDCANCEL;
  // The flags are ignored and only an existing directory is accepted; no extension is ever
  // appended.
  const auto accept = [](const std::wstring& path, DWORD) { return Exists(path, true); };
  const std::wstring path = AskForPath(question, accept, 0);
  if (path.empty()) return IDCANCEL;
  m_strPathName = path;
  return IDOK;
}

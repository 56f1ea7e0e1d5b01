#include "ExcelVerbs.h"

#include <excelsim/WorkbookDump.h>
#include <excelsim/XlsxReader.h>
#include <windows.h>

#include <ostream>
#include <string>

namespace tsim::host {
namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                      nullptr);
  return out;
}

}  // namespace

int ExcelDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty() || arguments.size() > 2) {
    err << "usage: tessarine-sim excel dump WORKBOOK [SHEET!RANGE]\n";
    return 2;
  }
  excelsim::LoadResult loaded = excelsim::LoadXlsx(Wide(arguments[0]));
  if (!loaded.workbook) {
    err << "tessarine-sim: cannot open " << arguments[0] << ": " << Narrow(loaded.error) << '\n';
    return 1;
  }
  excelsim::DumpTarget target;
  std::wstring error;
  if (!excelsim::ResolveDumpTarget(*loaded.workbook, arguments.size() > 1 ? Wide(arguments[1]) : L"", target,
                                   error)) {
    err << "tessarine-sim: " << Narrow(error) << '\n';
    return 1;
  }
  for (const auto& line : excelsim::DumpLines(target)) out << line << '\n';
  return 0;
}

}  // namespace tsim::host

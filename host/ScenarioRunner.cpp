#include "ScenarioRunner.h"

#include <excelcom/Excel.h>
#include <standin/Clock.h>
#include <standin/MstnDriver.h>
#include <standin/SimHome.h>
#include <standin/Transcript.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "CommandLineText.h"
#include "DgnPlatform/ConfigurationManager.h"
#include "DgnPlatform/DgnFile.h"
#include "DgnPlatform/DgnModel.h"
#include "DgnPlatform/TextBlock.h"
#include "DialogActions.h"
#include "GlobalOptions.h"
#include "Mstn/ISessionMgr.h"
#include "PointText.h"
#include "RangeAddress.h"
#include "RangeText.h"

namespace tsim::host {
namespace {

using namespace Bentley::DgnPlatform;
using Bentley::MstnPlatform::ISessionMgr;

// Rejoins words with single blanks: {"keyin","place","table"} from 1 gives "place table". Blank
// runs between unquoted words become one blank, and `from` at or past the end gives an empty text.
std::string Joined(const std::vector<std::string>& words, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
  return text;
}

// A whole number written out in full; one too large for a long is no number.
std::optional<long> Number(const std::string& text) {
  // Needed because strtol on "" stops at the terminator and would return 0 as if it had read a
  // number.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtol sets errno only on overflow and never clears it, so a stale ERANGE would refuse a good
  // number.
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  // "12x" and "1.5" stop before the terminator and are refused; an overflow returns LONG_MAX with
  // ERANGE and is refused too.
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  return value;
}

// Control ids and item indexes are ints to the dialogs.
std::optional<int> IntNumber(const std::string& text) {
  const std::optional<long> value = Number(text);
  // Where long is as wide as int, these bounds always hold; otherwise a value like 3000000000 is
  // refused.
  if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

std::string OffThePlane(const std::string& point) {
  return "the point " + Shown(point) + " is not on the design plane";
}

// "${NAME}" in a path stands for the environment variable NAME (empty when it is not set).
std::string Expanded(const std::string& text) {
  // Each "${NAME}" is replaced in turn: "a${X}b" with X set to 1 gives "a1b". A "${" with no later
  // "}" is kept as written.
  std::string result;
  std::size_t at = 0;
  while (true) {
    const std::size_t start = text.find("${", at);
    const std::size_t end = start == std::string::npos ? std::string::npos : text.find('}', start);
    // No further complete "${...}" remains, so the rest is copied unchanged.
    if (end == std::string::npos) return result + text.substr(at);
    result += text.substr(at, start - at);
    const char* value = std::getenv(text.substr(start + 2, end - start - 2).c_str());
    result += value != nullptr ? value : "";
    at = end + 1;
  }
}

// "C:\\Data\\Book.xlsx": a path of a Windows drive, which the stand-ins keep under the
// simulator's home.
bool HasDrive(const std::string& path) {
  // A letter and a colon at the start: "D:\\x" has a drive, while "1:x" and "ab" have none.
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Always false, so a step can end with `return ok || Fail(error, why)`.
bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

bool Counted(const std::string& what, std::size_t actual, long wanted, std::string& error) {
  // Callers have already refused a negative `wanted`, so the cast cannot wrap.
  if (actual == static_cast<std::size_t>(wanted)) return true;
  return Fail(error, "expected " + std::to_string(wanted) + " " + what + ", found " + std::to_string(actual));
}

// Any line that holds the fragment anywhere counts, matched case by case.
bool TranscriptHolds(const std::wstring& fragment) {
  const std::vector<std::wstring> lines = standin::TranscriptLines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::wstring& line) { return line.find(fragment) != std::wstring::npos; });
}

// Only HKEY_CURRENT_USER is read. A missing key or value, a type other than REG_DWORD, or data
// larger than `size` allows all give nullopt, which the expectation shows as "absent".
std::optional<DWORD> RegistryDword(const std::wstring& key, const std::wstring& value) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return std::nullopt;
  DWORD type = 0, data = 0, size = sizeof data;
  const LSTATUS status =
      RegQueryValueExW(opened, value.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&data), &size);
  RegCloseKey(opened);
  if (status != ERROR_SUCCESS || type != REG_DWORD) return std::nullopt;
  return data;
}

// A text value under HKEY_CURRENT_USER, as a dialog keeps its rows there between runs.
// A key under HKEY_CURRENT_USER, or under HKEY_LOCAL_MACHINE when it is named first.
bool SetRegistryText(const std::wstring& key, const std::wstring& name, const std::wstring& text) {
  // Only a key starting with exactly this prefix goes to HKEY_LOCAL_MACHINE; any other key is
  // taken as a path under HKEY_CURRENT_USER as written.
  static constexpr wchar_t kMachine[] = L"HKEY_LOCAL_MACHINE\\";
  const bool machine = key.rfind(kMachine, 0) == 0;
  const HKEY root = machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  // "HKEY_LOCAL_MACHINE\\Software\\X" becomes the path "Software\\X" under that root.
  const std::wstring path = machine ? key.substr(std::wstring(kMachine).size()) : key;
  HKEY opened = nullptr;
  // RegCreateKeyExW makes any missing keys along the path, so the value can be set on a fresh
  // machine.
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LSTATUS status =
      RegSetValueExW(opened, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
  return status == ERROR_SUCCESS;
}

// The names of the fonts the texts equal to `text` are drawn in, in the tables of the model.
void FontsOfText(MSElementDescr const& element, const std::wstring& text, std::vector<std::wstring>& fonts) {
  // Only a text block whose whole text equals `text` adds names, one per node of each of its
  // paragraphs. A font number the active file's map lacks is listed as "?" so that it fails the
  // comparison in TextFont.
  if (element.textBlock && element.textBlock->ToString() == text) {
    DgnFontNumMap const& numbers = ISessionMgr::GetActiveDgnFile()->GetDgnFontMap();
    for (const auto& paragraph : element.textBlock->GetParagraphs())
      for (const auto& node : paragraph.nodes) {
        DgnFontCP font = numbers.FindFontByNumber(node.properties.GetFontNumber());
        fonts.push_back(font != nullptr ? font->GetName() : L"?");
      }
  }
  // Children are searched whether or not the element itself matched.
  for (const auto& child : element.children) FontsOfText(*child, text, fonts);
}

// Every node of every matching text must be in `font`; the first one that is not names the step's
// failure.
bool TextFont(const std::string& text, const std::string& font, std::string& error) {
  std::vector<std::wstring> fonts;
  try {
    for (ElementRefP element : ISessionMgr::GetActiveDgnModelP()->GetElements())
      FontsOfText(*element->GetElementDescrCP(), Wide(text), fonts);
  } catch (ChildrenNotReadBack const& failure) {
    // The exception's message becomes the step's failure instead of ending the run.
    return Fail(error, failure.what());
  }
  if (fonts.empty()) return Fail(error, "no table draws the text \"" + text + "\"");
  for (const std::wstring& found : fonts)
    if (Utf8(found) != font) return Fail(error, "\"" + text + "\" is drawn in " + Utf8(found));
  return true;
}

// `wanted` is "present" or "absent".
bool PresentOrAbsent(const std::string& what, bool present, const std::string& wanted, std::string& error) {
  // Any word other than "present" counts as absent; RunExpectation has already refused other
  // words.
  if (present == (wanted == "present")) return true;
  return Fail(error, what + (present ? " is there" : " is not there"));
}

// The failure waits for a call the scenario's Excel was not asked for.
std::string FailureNotCome(const ScenarioStep& step) {
  // words[3] is the count of calls let through before the failing one, so "excel fail-call Save 2"
  // waits for call 3 of Save.
  return "it waits for call " + std::to_string(*Number(step.words[3]) + 1) + " of " + Shown(step.words[2]) +
         " after it, and fewer calls came";
}

// Why Excel did not do what the user asked: what Excel told the user, or what it lacks.
std::string ExcelRefused(const std::string& action, const std::wstring& argument) {
  // The first cause found wins. A refusal Excel reported to the user is taken, so it is not
  // reported a second time; otherwise the cause is guessed from what Excel is running and showing.
  const std::wstring said = excelcom::TakeUserActionRefusal();
  if (!said.empty()) return "Excel says: " + Shown(Utf8(said), kShownSayingBytes);
  if (excelcom::RunningExcelCount() == 0) return "no Excel runs";
  if (action == "close") return "Excel still runs";
  if (excelcom::ActiveSelectionText().empty()) return "Excel has no workbook open";
  if (action == "sheet") return "Excel has no sheet \"" + Shown(Utf8(argument)) + "\" shown";
  return "Excel could not do it";
}

}  // namespace

std::filesystem::path ScenarioRunner::FilePath(const std::string& named) const {
  const std::string expanded = Expanded(named);
  if (HasDrive(expanded)) return standin::NativePath(Wide(expanded));
  std::filesystem::path path(expanded);
  return (path.is_relative() ? m_scenario.folder / path : path).lexically_normal();
}

// The name the transcript shows: a drive path as the user wrote it, any other path as resolved by
// FilePath.
std::wstring ScenarioRunner::FileNamed(const std::string& named) const {
  const std::string expanded = Expanded(named);
  return HasDrive(expanded) ? Wide(expanded) : standin::WidePath(FilePath(named));
}

// A pass that only parses. m_actionChecked stands in for Started(), so a setup step after an
// action is refused without starting anything. The first bad step ends the pass.
bool ScenarioRunner::Check(std::string& error) {
  m_checking = true;
  m_actionChecked = false;
  for (const ScenarioStep& step : m_scenario.steps) {
    std::string why;
    if (!RunStep(step, why)) {
      error = StepName(step) + ": " + why;
      // Reset on both exits, since RunStep acts whenever m_checking is false.
      m_checking = false;
      return false;
    }
  }
  m_checking = false;
  return true;
}

bool ScenarioRunner::Run(std::string& error) {
  // m_user stays bound until Run returns, across all steps and the unused-step report.
  standin::ScopedUserDriver driver(m_user);
  // The unused-step report only runs when every step succeeded.
  const bool ran = RunSteps(error) && NothingUnused(error);
  if (!ran) standin::TranscriptWrite(L"Scenario", Wide(error));
  // A run that ends in the middle of a tool's work leaves MicroStation waiting, as the user would
  // see it: the create tool, for one, prompts for nothing while its table follows the cursor.
  const std::wstring awaited = m_workstation.Started() ? m_workstation.AwaitedInput() : L"";
  if (!awaited.empty())
    standin::TranscriptWrite(L"Scenario", L"the run ended while MicroStation still waited for " + awaited);
  // A scenario of only setup steps still starts the workstation here. After a failure the start is
  // skipped.
  return ran && EnsureStarted(error);
}

bool ScenarioRunner::RunSteps(std::string& error) {
  // Starting from 0, the first step that leaves tables in the model writes their count; a step
  // that leaves the count unchanged writes nothing.
  std::size_t tables = 0;
  for (const ScenarioStep& step : m_scenario.steps) {
    std::string why;
    if (!RunStep(step, why)) {
      error = StepName(step) + " failed: " + why;
      return false;
    }
    if (m_workstation.Started()) {
      // Pumped before counting, so tables the step placed are already there.
      m_workstation.Pump();
      // What a user sees in the view: the tables a step placed or took away.
      const std::size_t now = m_workstation.TableCount();
      if (now != tables)
        standin::TranscriptWrite(
            L"Scenario", L"the model holds " + std::to_wstring(now) + (now == 1 ? L" table" : L" tables"));
      tables = now;
    }
    // A dialog step that could not be done fails itself, whichever step opened its dialog.
    error = m_user.TakeFailure();
    if (!error.empty()) return false;
  }
  return true;
}

bool ScenarioRunner::NothingUnused(std::string& error) {
  // Unused answers and dialog steps, fail-calls replaced before they came, and the last fail-call
  // if its failure is still pending.
  std::vector<UnusedStep> unused = m_user.Unused();
  unused.insert(unused.end(), m_unusedFailures.begin(), m_unusedFailures.end());
  if (m_plannedFailure != nullptr && excelcom::CallFailurePending())
    unused.push_back({m_plannedFailure, FailureNotCome(*m_plannedFailure)});
  if (unused.empty()) return true;
  std::stable_sort(unused.begin(), unused.end(),
                   [](const UnusedStep& a, const UnusedStep& b) { return a.step->line < b.step->line; });
  for (const UnusedStep& step : unused) error += StepName(*step.step) + " was not used: " + step.why + "\n";
  error +=
      "an answer, a dialog step or an excel fail-call waits for what comes after it: give it before the step "
      "that opens its question or makes its call";
  return false;
}

bool ScenarioRunner::EnsureStarted(std::string& error) {
  // m_setup is used only by the first start; later calls see Started() and return true.
  return m_workstation.Started() || m_workstation.Start(m_setup, error);
}

bool ScenarioRunner::RunStep(const ScenarioStep& step, std::string& error) {
  const std::vector<std::string>& words = step.words;
  const std::string& verb = words[0];
  // "excel not-installed" is a setup step, while "excel start" is an action. Any "model" step is a
  // setup step, and its form is checked below.
  const bool setupStep = verb == "model" ||
                         (verb == "excel" && words.size() == 2 && words[1] == "not-installed") ||
                         (verb == "addin" && words.size() == 2 && words[1] == "not-registered") ||
                         (verb == "projectwise" && words.size() == 2 && words[1] == "installed");
  if (setupStep) {
    // Setup must precede the first action. "answer", "dialog", "config", "option", "clock" and
    // "registry" are no actions, so setup may still follow them.
    if (m_checking ? m_actionChecked : m_workstation.Started())
      return Fail(error, "a step that sets the workstation up comes before its first action");
    if (verb == "model" && (words.size() != 2 || (words[1] != "2d" && words[1] != "3d")))
      return Fail(error, "say model 2d or model 3d");
    // A check returns before m_setup changes, so it leaves the real run's setup untouched.
    if (m_checking) return true;
    if (verb == "excel") {
      m_setup.excelInstalled = false;
      return true;
    }
    if (verb == "addin") {
      m_setup.addinRegistered = false;
      return true;
    }
    if (verb == "projectwise") {
      m_setup.projectWiseInstalled = true;
      return true;
    }
    m_setup.model3d = words[1] == "3d";
    return true;
  }
  if (verb == "answer") {
    if (words.size() < 3 || words.size() > 4) return Fail(error, "say answer FRAGMENT CHOICE [FILE]");
    if (m_checking) return true;
    PlannedAnswer answer;
    // The plan keeps a pointer into the scenario's steps, which NothingUnused uses to name it.
    answer.step = &step;
    answer.fragment = Wide(words[1]);
    answer.choice = Wide(words[2]);
    if (words.size() == 4) answer.text = Wide(Expanded(words[3]));
    m_user.Plan(std::move(answer));
    return true;
  }
  // Two forms. A numeric id with "type ID TEXT", "click ID" or "choose ID INDEX" addresses a
  // control by id: "dialog Save click 1001". Otherwise every word from the fourth is an argument
  // checked by IsDialogAction: "dialog Save click OK", or "dialog Save choose 3 x", whose index is
  // no number.
  if (verb == "dialog") {
    if (words.size() < 4) return Fail(error, "say dialog FRAGMENT ACTION ...");
    PlannedAction action;
    action.step = &step;
    action.fragment = Wide(words[1]);
    action.verb = Wide(words[2]);
    const std::optional<int> id = IntNumber(words[3]);
    const bool type = words.size() == 5 && words[2] == "type";
    const bool click = words.size() == 4 && words[2] == "click";
    const std::optional<int> index =
        words.size() == 5 && words[2] == "choose" ? IntNumber(words[4]) : std::nullopt;
    if (id && (type || click || index)) {
      action.controlId = *id;
      if (type) action.value = Wide(Expanded(words[4]));
      if (index) action.index = *index;
    } else {
      for (std::size_t i = 3; i < words.size(); ++i) action.arguments.push_back(Wide(Expanded(words[i])));
      if (!IsDialogAction(action.verb, action.arguments.size()))
        return Fail(error,
                    "say dialog FRAGMENT type ID TEXT, click ID or choose ID INDEX, or select ROW..., "
                    "choose ITEM, click LABEL or type LABEL TEXT");
    }
    // Both forms are parsed in a check too, so a bad dialog step is caught before any run.
    if (m_checking) return true;
    m_user.Plan(std::move(action));
    return true;
  }
  if (verb == "config") {
    if (words.size() != 3) return Fail(error, "say config NAME VALUE");
    if (m_checking) return true;
    // The value is expanded but the name is not.
    return Bentley::DgnPlatform::ConfigurationManager::DefineVariable(
               Wide(words[1]).c_str(), Wide(Expanded(words[2])).c_str()) == Bentley::SUCCESS ||
           Fail(error, "the variable cannot be defined");
  }
  if (verb == "option") {
    const std::optional<long> value = words.size() == 3 ? Number(words[2]) : std::nullopt;
    if (!value) return Fail(error, "say option NAME NUMBER");
    if (!IsGlobalOption(Wide(words[1])))
      return Fail(error, "unknown option \"" + Shown(words[1]) +
                             "\"; the options Tessarine and its add-in read as a number are " +
                             GlobalOptionNames());
    if (m_checking) return true;
    standin::TranscriptWrite(L"Workstation",
                             L"the user sets the option " + Wide(words[1]) + L" to " + Wide(words[2]));
    // A negative number wraps as it is cast: -1 becomes the largest unsigned long.
    return SetGlobalOption(Wide(words[1]), static_cast<unsigned long>(*value)) ||
           Fail(error, "the option cannot be written");
  }
  if (verb == "clock") {
    std::tm local{};
    char rest = 0;
    // The trailing %c catches anything after the seconds. It raises the count to 7, so extra text
    // is refused.
    if (words.size() != 3 ||
        std::sscanf((words[1] + " " + words[2]).c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year,
                    &local.tm_mon, &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &rest) != 6)
      return Fail(error, "say clock YYYY-MM-DD HH:MM:SS");
    // struct tm counts years from 1900 and months from 0. tm_isdst of -1 lets mktime decide
    // daylight saving, and it folds an out-of-range field such as day 32 into the next month.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    const std::time_t present = std::mktime(&local);
    if (present == static_cast<std::time_t>(-1)) return Fail(error, "the time cannot be set");
    if (m_checking) return true;
    standin::SetPresentTime(present);
    return true;
  }
  // The key is used as written, while the name and text are expanded.
  if (verb == "registry") {
    if (words.size() != 4) return Fail(error, "say registry KEY NAME TEXT");
    if (m_checking) return true;
    return SetRegistryText(Wide(words[1]), Wide(Expanded(words[2])), Wide(Expanded(words[3]))) ||
           Fail(error, "the value cannot be written");
  }
  // Every step from here on is an action, which the workstation is started for.
  if (m_checking)
    m_actionChecked = true;
  else if (!EnsureStarted(error))
    return false;
  if (verb == "keyin") {
    if (words.size() < 2) return Fail(error, "say keyin and the key-in");
    // Quotes are gone and words are rejoined with single blanks, so a blank run inside a quoted
    // word is kept but one between words is not.
    return m_checking || m_workstation.KeyIn(Wide(Joined(words, 1)), error);
  }
  if (verb == "point") {
    double x = 0, y = 0;
    if (words.size() != 2 || !ParsePoint(words[1], x, y)) return Fail(error, "say point X,Y");
    if (m_checking) return true;
    if (!standin::mstn::IsOnDesignPlane(x, y)) return Fail(error, OffThePlane(words[1]));
    return m_workstation.DataPoint(x, y, error);
  }
  if (verb == "pick") {
    const std::optional<long> n = words.size() >= 2 ? Number(words[1]) : std::nullopt;
    const bool ctrl = words.size() == 3 && words[2] == "ctrl";
    // N counts from 1; the only third word allowed is "ctrl".
    if (!n || *n < 1 || words.size() > 3 || (words.size() == 3 && !ctrl))
      return Fail(error, "say pick N [ctrl]");
    return m_checking || m_workstation.PickTable(static_cast<std::size_t>(*n), ctrl, error);
  }
  if (verb == "move") {
    double x = 0, y = 0;
    if (words.size() != 2 || !ParsePoint(words[1], x, y)) return Fail(error, "say move X,Y");
    if (m_checking) return true;
    if (!standin::mstn::IsOnDesignPlane(x, y)) return Fail(error, OffThePlane(words[1]));
    m_workstation.MoveCursor(x, y);
    return true;
  }
  if (verb == "reset") {
    if (words.size() != 1) return Fail(error, "reset takes nothing");
    return m_checking || m_workstation.Reset(error);
  }
  if (verb == "file") {
    const bool remove = words.size() == 3 && words[1] == "remove";
    const bool copy = words.size() == 4 && words[1] == "copy";
    const bool link = words.size() == 4 && words[1] == "link";
    if (!remove && !copy && !link)
      return Fail(error, "say file remove PATH, file copy FROM TO or file link PATH TARGET");
    if (m_checking) return true;
    // What arrives on the disk or leaves it is why a later update changes something, or fails.
    const std::wstring named = FileNamed(words[2]);
    if (remove) {
      standin::TranscriptWrite(L"Workstation", L"the user deletes " + named);
      const std::filesystem::path path = FilePath(words[2]);
      std::error_code removed;
      // false both when there is nothing to remove and on an error; the error_code form keeps
      // either from throwing.
      return std::filesystem::remove(path, removed) || Fail(error, "there is no file " + path.string());
    }
    if (link) {
      standin::TranscriptWrite(L"Workstation", named + L" becomes a symbolic link to " + FileNamed(words[3]));
      const std::filesystem::path path = FilePath(words[2]);
      std::error_code made;
      std::filesystem::create_directories(path.parent_path(), made);
      // create_symlink clears `made` on success, so only the link itself decides the result.
      std::filesystem::create_symlink(FilePath(words[3]), path, made);
      return !made || Fail(error, "cannot make the link " + path.string());
    }
    standin::TranscriptWrite(L"Workstation", L"the user copies " + named + L" to " + FileNamed(words[3]));
    const std::filesystem::path from = FilePath(words[2]);
    const std::filesystem::path to = FilePath(words[3]);
    std::error_code copied;
    std::filesystem::create_directories(to.parent_path(), copied);
    // overwrite_existing replaces a target already there; any failure, including that of
    // create_directories, makes copy_file return false.
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, copied) ||
           Fail(error, "cannot copy " + from.string() + " to " + to.string());
  }
  if (verb == "design") {
    const bool reopen = words.size() == 2 && words[1] == "reopen";
    const bool withPath = words.size() == 3 && (words[1] == "open" || words[1] == "save");
    if (!reopen && !withPath) return Fail(error, "say design reopen, design open PATH or design save PATH");
    if (m_checking) return true;
    if (reopen) return m_workstation.ReopenDesignFile(error);
    if (words[1] == "open") return m_workstation.OpenDesignFile(FilePath(words[2]), error);
    return m_workstation.SaveDesignFileCopy(FilePath(words[2]), error);
  }
  if (verb == "excel") return RunExcelStep(step, error);
  if (verb == "expect") return RunExpectation(step, error);
  return Fail(error, "unknown step \"" + Shown(verb) + "\" (tessarine-sim help run lists the steps)");
}

bool ScenarioRunner::RunExcelStep(const ScenarioStep& step, std::string& error) {
  const std::vector<std::string>& words = step.words;
  if (words.size() < 2) return Fail(error, "say what the user does in Excel");
  const std::string& action = words[1];
  // Every word after the action, rejoined; empty when there is none.
  const std::wstring argument = words.size() > 2 ? Wide(Joined(words, 2)) : std::wstring();
  // Turns a false from Excel into a reason found by ExcelRefused.
  auto done = [&](bool ok) { return ok || Fail(error, ExcelRefused(action, argument)); };
  if (words.size() == 2 && (action == "start" || action == "close" || action == "save")) {
    if (m_checking) return true;
    if (action == "start") {
      excelcom::UserStartsExcel();
      return true;
    }
    return done(action == "close" ? excelcom::UserClosesExcel() : excelcom::UserSavesWorkbook());
  }
  if (action != "open" && action != "fail-call" && action != "sheet" && action != "type" &&
      action != "select" && action != "press")
    return Fail(error, "unknown Excel action \"" + Shown(action) + "\"");
  // Every action below needs at least one word after it.
  if (argument.empty()) return Fail(error, "excel " + action + " needs what it acts on");
  if (action == "fail-call") {
    const std::optional<long> calls =
        words.size() == 4 || words.size() == 5 ? Number(words[3]) : std::nullopt;
    const bool outOfMemory = words.size() == 5 && words[4] == "out-of-memory";
    // CALLS must fit an int and not be negative; a fifth word other than "out-of-memory" is
    // refused.
    if (!calls || *calls < 0 || *calls > INT_MAX || (words.size() == 5 && !outOfMemory))
      return Fail(error, "say excel fail-call MEMBER CALLS-BEFORE [out-of-memory]");
    if (m_checking) return true;
    // A new plan replaces the one before, which then never comes.
    if (m_plannedFailure != nullptr && excelcom::CallFailurePending())
      m_unusedFailures.push_back({m_plannedFailure, StepName(step) + " replaced it before it came"});
    m_plannedFailure = &step;
    excelcom::PlanCallFailure(
        Wide(words[2]), static_cast<int>(*calls),
        outOfMemory ? excelcom::CallFailure::kOutOfMemory : excelcom::CallFailure::kDisconnected);
    return true;
  }
  if (action == "type") {
    if (words.size() < 4) return Fail(error, "say excel type ADDRESS TEXT");
    // The address is checked in a check too; the text is every word from the fourth.
    if (!CheckRangeAddress(Wide(words[2]), error)) return false;
    return m_checking || done(excelcom::UserTypes(Wide(words[2]), Wide(Joined(words, 3))));
  }
  if (action == "select") {
    SheetRange target;
    // The sheet, when the argument names one, is activated before the range is selected, and a
    // failure there is explained as a missing sheet.
    if (!ParseSheetRange(argument, target, error) || !CheckRangeAddress(target.range, error)) return false;
    if (m_checking) return true;
    if (!target.sheet.empty() && !excelcom::UserActivatesSheet(target.sheet))
      return Fail(error, ExcelRefused("sheet", target.sheet));
    return done(excelcom::UserSelectsRange(target.range));
  }
  // "open", "sheet" and "press" need nothing more parsed, so a check ends here.
  if (m_checking) return true;
  if (excelcom::RunningExcelCount() == 0) return Fail(error, "no Excel runs");
  if (action == "open") {
    const std::string named = Expanded(Joined(words, 2));
    // A path with a drive is opened as the user names it, so Excel keeps it as its name.
    if (HasDrive(named)) return done(excelcom::UserOpensWorkbook(Wide(named)));
    std::filesystem::path path = std::filesystem::path(named);
    if (path.is_relative()) path = m_scenario.folder / path;
    return done(excelcom::UserOpensWorkbook(standin::WidePath(standin::FullPath(path))));
  }
  if (action == "sheet") return done(excelcom::UserActivatesSheet(argument));
  const HRESULT result = excelcom::UserPressesRibbonButton(argument);
  // Only a missing button fails the step; every other result counts as done.
  if (result == DISP_E_MEMBERNOTFOUND)
    return Fail(error, "the ribbon shows no button \"" + Utf8(argument) + "\"");
  return true;
}

bool ScenarioRunner::RunExpectation(const ScenarioStep& step, std::string& error) {
  const std::vector<std::string>& words = step.words;
  if (words.size() < 3) return Fail(error, "say what is expected");
  const std::string& what = words[1];
  // The word count picks the shape: "expect tables 2" is counted, "expect file out.dgn present" a
  // presence, and "expect registry KEY NAME 5" a registry value.
  const bool counted = words.size() == 3 && (what == "elements" || what == "tables" || what == "rasters" ||
                                             what == "excel-running" || what == "frame");
  const bool text =
      words.size() == 3 && (what == "excel-selection" || what == "transcript" || what == "no-transcript");
  const bool presence = words.size() == 4 && (what == "window" || what == "file" || what == "mapping");
  const bool font = words.size() == 4 && what == "text-font";
  const bool registry = words.size() == 5 && what == "registry";
  if (!counted && !text && !presence && !font && !registry) return Fail(error, "unknown expectation");
  const std::optional<long> wanted = counted ? Number(words[2]) : std::nullopt;
  if (counted && (!wanted || *wanted < 0)) return Fail(error, "\"" + Shown(words[2]) + "\" is not a count");
  if (presence && words[3] != "present" && words[3] != "absent") return Fail(error, "say present or absent");
  // Parsed in a check too, so a bad registry expectation is caught before any run.
  if (registry && words[4] != "absent" && !Number(words[4])) return Fail(error, "say a number or absent");
  if (m_checking) return true;
  DgnModelP model = ISessionMgr::GetActiveDgnModelP();
  if (what == "elements") return Counted("elements", model->GetElements().size(), *wanted, error);
  if (what == "tables") return Counted("tables", m_workstation.TableCount(), *wanted, error);
  if (what == "rasters") return Counted("rasters", model->GetRasters().size(), *wanted, error);
  if (what == "excel-running")
    return Counted("running Excels", excelcom::RunningExcelCount(), *wanted, error);
  if (what == "frame")
    return Counted("elements in the dynamic frame", m_workstation.FrameSize(), *wanted, error);
  if (what == "excel-selection") {
    const std::wstring shown = excelcom::ActiveSelectionText();
    // The expected selection is expanded, but transcript fragments below are matched as written.
    return shown == Wide(Expanded(words[2])) ||
           Fail(error, "Excel shows \"" + Utf8(shown) + "\", not \"" + words[2] + "\"");
  }
  if (what == "transcript")
    return TranscriptHolds(Wide(words[2])) || Fail(error, "the transcript does not say it");
  if (what == "no-transcript")
    return !TranscriptHolds(Wide(words[2])) || Fail(error, "the transcript says it");
  if (what == "text-font") return TextFont(words[2], words[3], error);
  if (what == "window")
    return PresentOrAbsent("a window \"" + words[2] + "\"",
                           FindWindowW(nullptr, Wide(words[2]).c_str()) != nullptr, words[3], error);
  if (what == "file") {
    std::error_code ignored;
    return PresentOrAbsent("the file " + words[2],
                           std::filesystem::is_regular_file(FilePath(words[2]), ignored), words[3], error);
  }
  if (what == "mapping") {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, Wide(words[2]).c_str());
    // Opened only to learn whether it exists, then closed at once.
    if (mapping != nullptr) CloseHandle(mapping);
    return PresentOrAbsent("the mapping \"" + words[2] + "\"", mapping != nullptr, words[3], error);
  }
  // The registry case: key words[2] under HKEY_CURRENT_USER, value words[3]. The comparison is of
  // texts, so "07" never matches a stored 7, which reads as "7".
  const std::optional<DWORD> value = RegistryDword(Wide(words[2]), Wide(words[3]));
  const std::string found = value ? std::to_string(*value) : "absent";
  if (found == words[4]) return true;
  return Fail(error, words[3] + " is " + found);
}

}  // namespace tsim::host

/*
 * Registers command numbers and a key-in table for the application whose code runs, and sends a
 * typed key-in to the handler it names. Registered pairs of number and handler are appended to the
 * current application. Loading a table records the resource file it came from. A key-in is split
 * into words and matched against each application's table in turn, host first, for the longest run
 * of words. The first application that has both a matching command and a handler for it runs that
 * handler, as the current application, with the text after the matched words.
 */
#include <cwctype>

#include <standin/NoCase.h>
#include "Mstn/MdlApi/msoutput.fdf"
#include "Mstn/MdlApi/msparse.fdf"
#include "apps/Applications.h"

using namespace Bentley;
using namespace tsim::mstn;

// What mdlParse_loadCommandTable hands back: the stand-in keeps the table with the application.
struct CommandTable {
  std::shared_ptr<ResourceFile const> file;
};

namespace {

// Each run of whitespace separates words; `ends` gets the index just past each word, e.g. "  place
// line x" gives ends 7, 12 and 14.
std::vector<std::wstring> SplitWords(std::wstring const& text, std::vector<size_t>& ends) {
  std::vector<std::wstring> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
    size_t start = at;
    while (at < text.size() && !std::iswspace(static_cast<wint_t>(text[at]))) ++at;
    if (at > start) {
      words.push_back(text.substr(start, at - start));
      ends.push_back(at);
    }
  }
  return words;
}

std::wstring Trimmed(std::wstring const& text) {
  size_t first = 0;
  while (first < text.size() && std::iswspace(static_cast<wint_t>(text[first]))) ++first;
  size_t last = text.size();
  while (last > first && std::iswspace(static_cast<wint_t>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

// A command of 0 means nothing matched.
struct Match {
  UInt64 command = 0;
  size_t wordsUsed = 0;
};

// The longest run of words that names a command in the table.
Match FindCommand(std::vector<KeyinWord> const& table, std::vector<std::wstring> const& words, size_t at) {
  if (at >= words.size()) return {};
  // The subtable is tried first so that the longest run wins: with "place" (A) holding "line" (B),
  // "place line x" gives B after 2 words and "place circle" gives A after 1. A matching word that
  // leads nowhere lets a later entry with the same word be tried.
  for (KeyinWord const& entry : table) {
    if (!standin::EqualNoCase(entry.word, words[at])) continue;
    Match deeper = FindCommand(entry.subtable, words, at + 1);
    if (deeper.command != 0) return deeper;
    if (entry.command != 0) return {entry.command, at + 1};
  }
  return {};
}

// The first registered entry with that number wins; null when there is none.
CmdHandler HandlerOf(Application const& application, UInt64 command) {
  for (MdlCommandNumber const& entry : application.commandNumbers)
    if (entry.cmdNumber == command) return entry.cmdFunc;
  return nullptr;
}

}  // namespace

StatusInt mdlSystem_registerCommandNumbers(MdlCommandNumber const* commandNumbers) {
  if (commandNumbers == nullptr) return ERROR;
  Application& application = CurrentApplication();
  // The list ends at an entry with no handler and number 0. Registering again appends, so the
  // earlier handler for a number is still the one found.
  for (; commandNumbers->cmdFunc != nullptr || commandNumbers->cmdNumber != 0; ++commandNumbers)
    application.commandNumbers.push_back(*commandNumbers);
  return SUCCESS;
}

CommandTableP mdlParse_loadCommandTable(RscFileHandle handle) {
  std::shared_ptr<ResourceFile const> file = ResourceFileOf(handle);
  if (!file || !file->hasCommandTable) return nullptr;
  Application& application = CurrentApplication();
  // Only one table is kept per application; a later load replaces it.
  application.commandTable = file;
  static CommandTable loaded;  // callers only test it against null
  return &loaded;
}

StatusInt mdlInput_sendKeyin(WCharCP keyin, int literal, int inputPosition, WCharCP taskId) {
  (void)literal;
  (void)inputPosition;
  (void)taskId;  // key-ins are found in every application's table
  // A null key-in reads as empty text and so ends as an unknown command.
  std::wstring text = keyin != nullptr ? keyin : L"";
  std::vector<size_t> ends;
  std::vector<std::wstring> words = SplitWords(text, ends);
  for (Application* application : AllApplications()) {
    if (!application->commandTable) continue;
    Match match = FindCommand(application->commandTable->commandTable, words, 0);
    if (match.command == 0) continue;
    CmdHandler handler = HandlerOf(*application, match.command);
    if (handler == nullptr) continue;
    // A match uses at least one word, so the index is valid: for "place line x" matched on 2
    // words, ends[1] is 12 and the rest is "x".
    std::wstring rest = Trimmed(text.substr(ends[match.wordsUsed - 1]));
    // The handler runs with its application as the current one, so whatever it registers belongs
    // to that application.
    ApplicationScope scope(*application);
    handler(rest.c_str());
    return SUCCESS;
  }
  mdlOutput_printf(MSG_ERROR, L"Unknown command: %ls", Trimmed(text).c_str());
  return ERROR;
}

/*
 * Reads an application's resource file from JSON: its key-in table, message lists, dialog
 * templates and menus. Merge reads a file's includes first, each relative to that file's folder,
 * and then the file's own members. Command-table words are appended, while a later message, dialog
 * or menu with an id already read replaces the earlier one. Every malformed member throws, and
 * ReadResourceFile turns any exception into a null result with the message in `error`. The set of
 * files being read refuses a file that includes itself, directly or through others.
 */
#include "apps/ResourceFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "io/TextCodec.h"
#include "standin/SimHome.h"

namespace tsim::mstn {

namespace {

using nlohmann::json;

// A reading failure, with where it happened.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::wstring Text(json const& value, char const* what) {
  if (!value.is_string()) throw Refusal(std::string(what) + " is not a string");
  std::optional<std::wstring> text = io::FromUtf8(value.get<std::string>());
  if (!text) throw Refusal(std::string(what) + " is not UTF-8");
  return *text;
}

// A missing member reads as an empty array; the static keeps the returned reference valid.
json const& Array(json const& document, char const* name) {
  static json const empty = json::array();
  auto found = document.find(name);
  if (found == document.end()) return empty;
  if (!found->is_array()) throw Refusal(std::string(name) + " is not an array");
  return *found;
}

// Only non-negative integers pass: 4294967295 is accepted, but 4294967296, -1 and 1.5 are refused.
unsigned Unsigned(json const& value, char const* what) {
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 0xFFFFFFFFu)
    throw Refusal(std::string(what) + " is not a number from 0 to 4294967295");
  return value.get<unsigned>();
}

// A command number as a number or as "0x..." text, as the numbers are usually written.
Bentley::UInt64 CommandNumber(json const& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    // "0x" followed by 1 to 16 hex digits always fits in 64 bits, e.g. "0x1A" gives 26.
    if (text.size() > 2 && text.size() <= 18 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        text.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos)
      return std::stoull(text.substr(2), nullptr, 16);
  }
  throw Refusal("command is not a command number");
}

std::vector<KeyinWord> Words(json const& entries) {
  if (!entries.is_array()) throw Refusal("a subtable is not an array");
  std::vector<KeyinWord> words;
  for (json const& entry : entries) {
    if (!entry.is_object() || !entry.contains("word")) throw Refusal("a key-in entry has no word");
    KeyinWord word;
    word.word = Text(entry["word"], "word");
    // Key-ins are split at whitespace, so a word holding a space or tab could never match.
    if (word.word.empty() || word.word.find_first_of(L" \t") != std::wstring::npos)
      throw Refusal("a key-in word is empty or holds a space");
    if (entry.contains("command")) word.command = CommandNumber(entry["command"]);
    if (entry.contains("subtable")) word.subtable = Words(entry["subtable"]);
    // A command of 0, written as 0 or "0x0", counts as no command.
    if (word.command == 0 && word.subtable.empty()) throw Refusal("a key-in word leads nowhere");
    words.push_back(std::move(word));
  }
  return words;
}

standin::DialogControl Control(json const& entry) {
  standin::DialogControl control;
  if (!entry.is_object()) throw Refusal("a control is not an object");
  // Missing members take defaults: id 0, class "Static", empty text, style 0.
  control.id = static_cast<int>(Unsigned(entry.value("id", json(0u)), "control id"));
  control.className = Text(entry.value("class", json("Static")), "control class");
  control.text = Text(entry.value("text", json("")), "control text");
  control.style = Unsigned(entry.value("style", json(0u)), "control style");
  if (entry.contains("rect")) {
    json const& rect = entry["rect"];
    if (!rect.is_array() || rect.size() != 4 ||
        !std::all_of(rect.begin(), rect.end(), [](json const& v) { return v.is_number_integer(); }))
      throw Refusal("a control rect is not four integers");
    // The four integers go in RECT order: left, top, right, bottom.
    control.rect = RECT{rect[0].get<LONG>(), rect[1].get<LONG>(), rect[2].get<LONG>(), rect[3].get<LONG>()};
  }
  return control;
}

std::vector<standin::MenuTemplateItem> MenuItems(json const& entries) {
  if (!entries.is_array()) throw Refusal("menu items are not an array");
  std::vector<standin::MenuTemplateItem> items;
  for (json const& entry : entries) {
    if (!entry.is_object()) throw Refusal("a menu item is not an object");
    standin::MenuTemplateItem item;
    // A separator keeps the item's default id and text and has no popup.
    if (!entry.value("separator", false)) {
      item.id = Unsigned(entry.value("id", json(0u)), "menu item id");
      item.text = Text(entry.value("text", json("")), "menu item text");
      if (entry.contains("popup")) item.popup = MenuItems(entry["popup"]);
    }
    items.push_back(std::move(item));
  }
  return items;
}

void Merge(ResourceFile& file, std::filesystem::path const& path, std::set<std::filesystem::path>& reading) {
  // Different spellings of one path count as the same file.
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path);
  // Only files on the current include chain are in the set, since each is removed when done, so a
  // file included by two siblings is read twice and its key-in words are appended twice.
  if (!reading.insert(canonical).second) throw Refusal("it includes itself");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Refusal("cannot read " + path.string());
  std::stringstream bytes;
  bytes << in.rdbuf();
  // Exceptions are off for the parse; invalid JSON comes back discarded.
  json document = json::parse(bytes.str(), nullptr, false);
  if (document.is_discarded() || !document.is_object())
    throw Refusal(path.string() + " is not a JSON object");

  // Included files are read first, so the including file's own ids replace theirs.
  for (json const& include : Array(document, "include"))
    Merge(file, path.parent_path() / standin::NativePath(Text(include, "include")), reading);
  if (document.contains("commandTable")) {
    std::vector<KeyinWord> words = Words(document["commandTable"]);
    // Included words come before the file's own, and FindCommand takes the first match.
    file.commandTable.insert(file.commandTable.end(), words.begin(), words.end());
    // Set even for an empty table, so the table can still be loaded.
    file.hasCommandTable = true;
  }
  for (json const& list : Array(document, "messageLists")) {
    if (!list.is_object()) throw Refusal("a message list is not an object");
    // Lists with the same id merge message by message; a missing list id is 0.
    auto& messages = file.messageLists[Unsigned(list.value("id", json(0u)), "message list id")];
    for (json const& message : Array(list, "messages")) {
      if (!message.is_object() || !message.contains("id") || !message.contains("text"))
        throw Refusal("a message has no id or text");
      messages[Unsigned(message["id"], "message id")] = Text(message["text"], "message text");
    }
  }
  for (json const& dialog : Array(document, "dialogs")) {
    if (!dialog.is_object() || !dialog.contains("id")) throw Refusal("a dialog has no id");
    standin::DialogTemplate entry;
    entry.caption = Text(dialog.value("caption", json("")), "dialog caption");
    if (dialog.contains("font")) {
      json const& font = dialog["font"];
      if (!font.is_object()) throw Refusal("a dialog font is not an object");
      entry.fontFace = Text(font.value("face", json("MS Shell Dlg")), "font face");
      // Without a font member, the template's own font defaults stay.
      entry.fontPointSize = static_cast<int>(Unsigned(font.value("size", json(8u)), "font size"));
    }
    for (json const& control : Array(dialog, "controls")) entry.controls.push_back(Control(control));
    // Dialogs and menus with an id already read are replaced whole.
    file.dialogs[Unsigned(dialog["id"], "dialog id")] = std::move(entry);
  }
  for (json const& menu : Array(document, "menus")) {
    if (!menu.is_object() || !menu.contains("id")) throw Refusal("a menu has no id");
    file.menus[Unsigned(menu["id"], "menu id")] = MenuItems(menu.value("items", json::array()));
  }
  reading.erase(canonical);
}

}  // namespace

std::shared_ptr<ResourceFile const> ReadResourceFile(std::filesystem::path const& path, std::wstring& error) {
  auto file = std::make_shared<ResourceFile>();
  file->path = path;
  std::set<std::filesystem::path> reading;
  try {
    Merge(*file, path, reading);
  } catch (std::exception const& failure) {
    error = L"resource file " + standin::WidePath(path) + L": " +
            io::FromUtf8(failure.what()).value_or(L"unreadable");
    return nullptr;
  }
  return file;
}

}  // namespace tsim::mstn

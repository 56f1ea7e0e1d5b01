#pragma once
// The stand-in's own file form of a design file: one JSON document with the models and their
// elements, rasters and units, the levels, colour table, font numbers, text styles and active
// settings. Loading gives back a design file equal to the one saved; it reads the document as a
// stream and adds each element to its model as it comes, so that the elements are never all in
// memory as one tree.

#include <filesystem>
#include <memory>
#include <string>

#include "DgnPlatform/DgnFile.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class DgnFileJson {
 public:
  // The JSON text (UTF-8, indented): the document a saved file holds. Throws ChildrenNotReadBack
  // when children set aside cannot be read back.
  static std::string ToText(DgnFile const& file);
  // Null, with the reason in `error`, for text that is not a design file of this form: invalid
  // JSON, a missing or mistyped member (the reason names where), a value out of range.
  static std::unique_ptr<DgnFile> FromText(std::string const& text, WString& error);

  // Writes the document element by element, without indenting, whole or not at all: a file that
  // cannot be written completely leaves the earlier one as it was. The user's file: a link at its
  // name is saved through (standin::NamedBy). ERROR, with the reason in `error`, when the file
  // cannot be written or children set aside cannot be read back.
  static StatusInt Save(DgnFile const& file, std::filesystem::path const& path, WString& error);
  // The same for a file the program keeps under a name it picked: a link at the name is replaced.
  static StatusInt SaveUnderOwnName(DgnFile const& file, std::filesystem::path const& path, WString& error);
  // Null, with the reason in `error`, when the file cannot be read or is not a design file.
  static std::unique_ptr<DgnFile> Load(std::filesystem::path const& path, WString& error);
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

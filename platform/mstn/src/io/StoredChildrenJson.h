#pragma once
// The children of a cell read from a design file, set aside in the reader's store as their text,
// and read back by the same reader when they are first needed.

#include <memory>
#include <string>

#include "DgnPlatform/DgnModel.h"
#include "io/ChildStore.h"
#include "io/JsonWriter.h"

namespace tsim::mstn::io {

// The store is the design file's (DgnFile::KeepReaderState), as are its models, which are never
// taken from it: while the store can be had, the model the children are read into is there.
class StoredChildrenJson : public Bentley::DgnPlatform::StoredChildren {
 public:
  // `path` is the cell's in the design file, for errors.
  StoredChildrenJson(std::weak_ptr<ChildStore const> store, std::uint64_t offset, std::uint64_t size,
                     Bentley::DgnPlatform::DgnModel& model, std::string path)
      : m_store(std::move(store)), m_offset(offset), m_size(size), m_model(&model), m_path(std::move(path)) {}

  std::vector<std::unique_ptr<Bentley::DgnPlatform::MSElementDescr>> Read() const override;
  // Writes the list's text as it was read, without reading the children back; throws
  // ChildrenNotReadBack when it cannot be read.
  void CopyTo(JsonWriter& out) const;

 private:
  // The store, or ChildrenNotReadBack when the design file is closed.
  std::shared_ptr<ChildStore const> Store() const;
  [[noreturn]] void Fail(std::string const& reason) const;

  std::weak_ptr<ChildStore const> m_store;
  std::uint64_t m_offset;
  std::uint64_t m_size;
  Bentley::DgnPlatform::DgnModel* m_model;
  std::string m_path;
};

}  // namespace tsim::mstn::io

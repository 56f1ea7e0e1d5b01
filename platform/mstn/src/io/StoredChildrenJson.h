#pragma once
// The children of a cell read from a design file, set aside in the reader's store as their text,
// and read back by the same reader when they are first needed.

#include <memory>
#include <string>

#include "DgnPlatform/DgnModel.h"
#include "io/ChildStore.h"
#include "io/JsonWriter.h"

namespace tsim::mstn::io {

class StoredChildrenJson : public Bentley::DgnPlatform::StoredChildren {
 public:
  // `path` is the cell's in the design file, for errors.
  StoredChildrenJson(std::shared_ptr<ChildStore> store, std::uint64_t offset, std::uint64_t size,
                     Bentley::DgnPlatform::DgnModel& model, std::string path)
      : m_store(std::move(store)), m_offset(offset), m_size(size), m_model(&model), m_path(std::move(path)) {}

  std::vector<std::unique_ptr<Bentley::DgnPlatform::MSElementDescr>> Read() const override;
  // Writes the list's text as it was read, without reading the children back; throws LoadError
  // when it cannot be read.
  void CopyTo(JsonWriter& out) const;

 private:
  std::shared_ptr<ChildStore> m_store;
  std::uint64_t m_offset;
  std::uint64_t m_size;
  Bentley::DgnPlatform::DgnModel* m_model;
  std::string m_path;
};

}  // namespace tsim::mstn::io

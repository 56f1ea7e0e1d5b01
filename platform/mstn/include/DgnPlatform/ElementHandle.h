#pragma once
// Handles on elements. An ElementHandle reads an element of a model (or an orphan record); an
// EditElementHandle owns a record it can change and then add to a model, write over an element
// of a model or delete from it. A copy of a cell whose children cannot be read back (see
// ElementChildren) is not made: the handle holds no record of its own, GetElementDescrP and
// ShareElementDescr give null, and the message center says why.

#include <memory>

#include "DgnPlatform/ElementRef.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class ElementHandle {
 public:
  ElementHandle() = default;
  explicit ElementHandle(ElementRefP element);
  // An element reached through a model reference (a locate's hit path gives both).
  ElementHandle(ElementRefP element, DgnModelRefP modelRef);
  // Invalid when the model has no live element of that id.
  ElementHandle(ElementId id, DgnModelRefP modelRef);
  ElementHandle(MSElementDescr const& descr, DgnModelRefP modelRef);
  virtual ~ElementHandle() = default;

  bool IsValid() const { return GetElementDescrCP() != nullptr; }
  bool IsPersistent() const { return m_ref != nullptr && !m_ref->IsDeleted(); }
  ElementRefP GetElementRef() const { return m_ref; }
  // 0 for an element that is in no model yet.
  ElementId GetElementId() const;
  DgnModelRefP GetModelRef() const { return m_modelRef; }
  DgnModelP GetDgnModelP() const;
  MSElementDescrCP GetElementDescrCP() const;
  // The element type, 0 for an invalid handle.
  int GetElementType() const;
  Handler& GetHandler() const;
  // The record as it is now, for a view to keep: the handle's own record is shared, not copied,
  // and an edit handle copies it before it next changes it.
  std::shared_ptr<MSElementDescr const> ShareElementDescr() const;

 protected:
  ElementRefP m_ref = nullptr;
  DgnModelRefP m_modelRef = nullptr;
  std::shared_ptr<MSElementDescr> m_descr;  // own record; null means read through m_ref
  mutable bool m_descrShared = false;       // m_descr was handed out by ShareElementDescr
};

// The children of a cell in drawing order: the iterator is a handle on a copy of the current
// child, invalid past the last one and for an element without children.
class ChildElemIter : public ElementHandle {
 public:
  explicit ChildElemIter(ElementHandle const& parent);
  ChildElemIter& ToNext();

 private:
  void TakeChild();

  std::shared_ptr<MSElementDescr const> m_parent;
  size_t m_index = 0;
};

class EditElementHandle : public ElementHandle {
 public:
  EditElementHandle() = default;
  explicit EditElementHandle(ElementRefP element) : ElementHandle(element) {}
  EditElementHandle(ElementRefP element, DgnModelRefP modelRef) : ElementHandle(element, modelRef) {}
  EditElementHandle(ElementId id, DgnModelRefP modelRef) : ElementHandle(id, modelRef) {}
  // A handle on a copy of the other handle's record, still tied to its element.
  EditElementHandle(ElementHandle const& from, bool duplicateDescr);
  EditElementHandle(EditElementHandle const&) = delete;
  EditElementHandle& operator=(EditElementHandle const&) = delete;
  EditElementHandle(EditElementHandle&&) = default;
  EditElementHandle& operator=(EditElementHandle&&) = default;

  // The record to change; a handle on a model's element gets its own copy first.
  MSElementDescrP GetElementDescrP();
  void SetElementDescr(std::unique_ptr<MSElementDescr> descr, DgnModelRefP modelRef);
  void SetModelRef(DgnModelRefP modelRef) { m_modelRef = modelRef; }
  void Invalidate();

  // Adds the record to the handle's model; the handle then refers to the new element.
  StatusInt AddToModel();
  // Writes the record over `oldElement` (same id and position); the handle then refers to it.
  StatusInt ReplaceInModel(ElementRefP oldElement);
  // Deletes the element the handle refers to.
  StatusInt DeleteFromModel();

  // Stores an extended attribute in the handle's record: it becomes part of the element when the
  // record is added to or replaces an element of a model.
  StatusInt ScheduleWriteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId, size_t size,
                                    void const* data);
  StatusInt ScheduleDeleteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId);

 private:
  MSElementDescr* OwnRecord();
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

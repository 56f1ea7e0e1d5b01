/*
 * Stores a cell's children and an element record's XAttributes. ElementChildren has no state when
 * there are no children. Otherwise it holds either a list of owned child records or a stored
 * source whose children are read into that list. Get, Edit and InPlace each call Load before they
 * return the list. Copying deep-copies every child. XAttributes are kept in a vector and matched
 * on the pair of handler id and attribute id.
 */
#include <algorithm>
#include <cstring>

#include "DgnPlatform/MSElementDescr.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

ElementChildren::ElementChildren() = default;
ElementChildren::ElementChildren(List list) {
  // An empty list leaves no state, the same as the default constructor.
  if (!list.empty()) m_state = std::make_unique<State>(State{std::move(list), nullptr});
}
// A stored source always gets a state, even before anything is known of its children.
ElementChildren::ElementChildren(std::shared_ptr<StoredChildren const> stored)
    : m_state(std::make_unique<State>(State{{}, std::move(stored)})) {}
ElementChildren::ElementChildren(ElementChildren&& other) noexcept = default;
ElementChildren& ElementChildren::operator=(ElementChildren&& other) noexcept = default;
ElementChildren::~ElementChildren() = default;

// Children set aside are read back for the copy alone: the cell copied keeps them aside.
ElementChildren::ElementChildren(ElementChildren const& other) {
  // No state, or an empty list with no stored source, copies to no state.
  if (!other.m_state || (!other.m_state->stored && other.m_state->list.empty())) return;
  m_state = std::make_unique<State>();
  if (other.m_state->stored) {
    m_state->list = other.m_state->stored->Read();
    return;
  }
  // Each child is copied through MSElementDescr's copy constructor, which copies that child's own
  // children in turn.
  m_state->list.reserve(other.m_state->list.size());
  for (auto const& child : other.m_state->list)
    m_state->list.push_back(std::make_unique<MSElementDescr>(*child));
}

ElementChildren& ElementChildren::operator=(ElementChildren const& other) {
  // The copy is built first and then moved in, so a copy that throws leaves this object's children
  // as they were.
  if (this != &other) *this = ElementChildren(other);
  return *this;
}

// Without state it returns a shared static empty list and allocates nothing. Edit, by contrast,
// creates a state so the caller can add children.
ElementChildren::List const& ElementChildren::Get() const {
  static List const none;
  if (!m_state) return none;
  Load();
  return m_state->list;
}

ElementChildren::List& ElementChildren::Edit() {
  if (!m_state) m_state = std::make_unique<State>();
  Load();
  return m_state->list;
}

ElementChildren::List& ElementChildren::InPlace() {
  static List none;  // only ever iterated over: begin() and end() of no children
  if (!m_state) return none;
  Load();
  return m_state->list;
}

void ElementChildren::ReadBack() const {
  // Kept until they are read whole: a failure leaves them set aside, to be read back later.
  m_state->list = m_state->stored->Read();
  m_state->stored.reset();
}

// The defaulted copy deep-copies the children through ElementChildren's copy constructor.
MSElementDescr::MSElementDescr(MSElementDescr const& other) = default;
MSElementDescr& MSElementDescr::operator=(MSElementDescr const& other) = default;

// Returns the first attribute with both ids, or null.
XAttribute const* MSElementDescr::FindXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId) const {
  auto found = std::find_if(xattributes.begin(), xattributes.end(), [&](XAttribute const& attribute) {
    return attribute.handlerId == handlerId && attribute.xAttrId == xAttrId;
  });
  return found == xattributes.end() ? nullptr : &*found;
}

void MSElementDescr::WriteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId, void const* data,
                                     size_t size) {
  // The bytes are copied before the search. A size of 0 gives empty data and never reads `data`.
  std::vector<byte> bytes(size);
  if (size > 0) std::memcpy(bytes.data(), data, size);
  // The first match gets the new data and keeps its place; with no match, the attribute is
  // appended.
  for (auto& attribute : xattributes)
    if (attribute.handlerId == handlerId && attribute.xAttrId == xAttrId) {
      attribute.data = std::move(bytes);
      return;
    }
  xattributes.push_back(XAttribute{handlerId, xAttrId, std::move(bytes)});
}

bool MSElementDescr::DeleteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId) {
  bool deleted = false;
  // Looping until none is found removes every duplicate of the pair. It returns true if at least
  // one was removed.
  while (XAttribute const* attribute = FindXAttribute(handlerId, xAttrId)) {
    xattributes.erase(attribute);
    deleted = true;
  }
  return deleted;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

#pragma once
// The stand-in's element: one record per element with its symbology, its geometry by kind,
// its children (cells), fills and patterns, extended attributes and string linkages. Handles
// and handlers read and change it; save, load and rendering read it directly.

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "DgnPlatform/AreaPattern.h"
#include "DgnPlatform/DgnPlatform.h"
#include "DgnPlatform/SharedValue.h"
#include "DgnPlatform/XAttributeHandler.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

struct ElementSymbology {
  LevelId level = LEVEL_DEFAULT_LEVEL_ID;
  UInt32 color = 0;   // colour number 0-255, or COLOR_BYLEVEL
  UInt32 weight = 0;  // 0-31, or WEIGHT_BYLEVEL
  Int32 style = 0;    // line style number, or STYLE_BYLEVEL
  bool operator==(ElementSymbology const&) const = default;
};

// An ellipse or an elliptical arc: the point at angle t is
// center + cos(t) * vector0 + sin(t) * vector90, for t from start over sweep (radians).
// Two vectors rather than radii and a rotation so that any affine transform keeps it exact.
struct EllipseGeometry {
  DPoint3d center;
  DVec3d vector0;
  DVec3d vector90;
  double start = 0;
  double sweep = 0;
  bool operator==(EllipseGeometry const&) const = default;
};

struct HatchPattern {
  PatternParams params;
  std::vector<DwgHatchDefLine> lines;
};

struct StringLinkage {
  UInt16 key = 0;
  WString text;
  bool operator==(StringLinkage const&) const = default;
};

struct MSElementDescr;

// Children set aside that cannot be read back (a failing disk, the design file they were read
// from closed): what needed them is refused with this reason, and they stay set aside.
struct ChildrenNotReadBack : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where a design file's reader set aside the children of a cell it read, to read them back when
// they are first needed.
class StoredChildren {
 public:
  virtual ~StoredChildren() = default;
  // The children read back; throws ChildrenNotReadBack when they cannot be.
  virtual std::vector<std::unique_ptr<MSElementDescr>> Read() const = 0;
};

// A cell's children in drawing order. Those of a cell read from a design file stay set aside until
// something first looks at them, as MicroStation reads elements from the file when they are needed:
// a drawing opened to update one table holds none of the old table's elements while the new one
// is drawn. A copy holds children of its own, read back first. Whatever reads them back throws
// ChildrenNotReadBack when they cannot be.
class ElementChildren {
 public:
  using List = std::vector<std::unique_ptr<MSElementDescr>>;

  ElementChildren();
  explicit ElementChildren(List list);
  explicit ElementChildren(std::shared_ptr<StoredChildren const> stored);
  ElementChildren(ElementChildren const& other);
  ElementChildren& operator=(ElementChildren const& other);
  ElementChildren(ElementChildren&& other) noexcept;
  ElementChildren& operator=(ElementChildren&& other) noexcept;
  ~ElementChildren();

  // Where the children are set aside, while they are not read back; else null.
  StoredChildren const* Stored() const { return m_state ? m_state->stored.get() : nullptr; }

  List const& Get() const;
  List::const_iterator begin() const { return Get().begin(); }
  List::const_iterator end() const { return Get().end(); }
  List::iterator begin() { return InPlace().begin(); }
  List::iterator end() { return InPlace().end(); }
  size_t size() const { return Get().size(); }
  bool empty() const { return Get().empty(); }
  std::unique_ptr<MSElementDescr> const& operator[](size_t i) const { return Get()[i]; }
  void push_back(std::unique_ptr<MSElementDescr> child) { Edit().push_back(std::move(child)); }

 private:
  struct State {
    List list;
    std::shared_ptr<StoredChildren const> stored;
  };
  // The list to add to.
  List& Edit();
  // The list to change the children of in place: an element without children makes no list.
  List& InPlace();
  void Load() const {
    if (m_state->stored) ReadBack();
  }
  void ReadBack() const;

  // Most elements are no cells: they hold no state at all.
  mutable std::unique_ptr<State> m_state;
};

struct MSElementDescr {
  MSElementDescr() = default;
  MSElementDescr(MSElementDescr const& other);
  MSElementDescr& operator=(MSElementDescr const& other);
  MSElementDescr(MSElementDescr&&) = default;
  MSElementDescr& operator=(MSElementDescr&&) = default;

  ElementId elementId = INVALID_ELEMENTID;  // assigned when the element is added to a model
  MSElementTypes type = LINE_ELM;
  bool is3d = false;
  bool isHole = false;            // closed elements: a hole rather than a solid area
  bool childrenComplete = false;  // cells: no further child may be added
  ElementSymbology symbology;

  // LINE_ELM: two points; LINE_STRING_ELM: the vertices; SHAPE_ELM: the closed outline, its
  // last point equal to its first.
  std::vector<DPoint3d> points;
  // ARC_ELM and ELLIPSE_ELM.
  SharedValue<EllipseGeometry> ellipse;

  // Closed elements (SHAPE_ELM, ELLIPSE_ELM): a solid fill colour and a hatch pattern.
  std::optional<UInt32> fillColor;
  SharedOptional<HatchPattern> pattern;

  // CELL_HEADER_ELM: its name, its placement (the translation is the cell origin, the matrix
  // its rotation times its scale) and its children in drawing order; later children lie over
  // earlier ones.
  SharedValue<WString> cellName;
  SharedValue<Transform> cellTransform;
  ElementChildren children;

  // TEXT_ELM and TEXT_NODE_ELM: the text block laid out in its own coordinates, placed by
  // textTransform (identity when created; changed by Handler::ApplyTransform).
  TextBlockPtr textBlock;
  SharedValue<Transform> textTransform;

  CompactList<XAttribute> xattributes;
  CompactList<StringLinkage> stringLinkages;

  XAttribute const* FindXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId) const;
  // Adds the attribute, or replaces the data of the one with the same handler id and id.
  void WriteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId, void const* data, size_t size);
  bool DeleteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId);
};

END_BENTLEY_DGNPLATFORM_NAMESPACE

#pragma once
// Element ids, level ids, element types and symbology constants of the DgnPlatform stand-in.

#include <memory>

#include "Bentley/Bentley.h"
#include "Bentley/RefCounted.h"
#include "Geom/GeomApi.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

typedef UInt64 ElementId;
typedef UInt32 LevelId;

constexpr ElementId INVALID_ELEMENTID = 0;
constexpr LevelId LEVEL_NULL_ID = 0;
// The level every design file starts with, named "Default".
constexpr LevelId LEVEL_DEFAULT_LEVEL_ID = 64;
constexpr UInt32 COLOR_BYLEVEL = 0xFFFFFFFF;
constexpr UInt32 WEIGHT_BYLEVEL = 0xFFFFFFFF;
constexpr Int32 STYLE_BYLEVEL = 0x7FFFFFFF;

// Element types, numbered as MicroStation numbers them.
enum MSElementTypes {
  CELL_HEADER_ELM = 2,
  LINE_ELM = 3,
  LINE_STRING_ELM = 4,
  SHAPE_ELM = 6,
  TEXT_NODE_ELM = 7,
  ELLIPSE_ELM = 15,
  ARC_ELM = 16,
  TEXT_ELM = 17,
};

class DgnFile;
class DgnModel;
class DgnModelRef;
class ElementRef;
class ElementHandle;
class EditElementHandle;
class Handler;
class DisplayHandler;
class TextBlock;
struct MSElementDescr;

typedef DgnFile* DgnFileP;
typedef DgnFile& DgnFileR;
typedef std::shared_ptr<DgnFile> DgnFilePtr;
typedef DgnModel* DgnModelP;
typedef DgnModel& DgnModelR;
typedef DgnModelRef* DgnModelRefP;
typedef DgnModelRef& DgnModelRefR;
typedef ElementRef* ElementRefP;
typedef ElementHandle const& ElementHandleCR;
typedef ElementHandle const* ElementHandleCP;
typedef EditElementHandle& EditElementHandleR;
typedef MSElementDescr* MSElementDescrP;
typedef MSElementDescr const* MSElementDescrCP;
typedef std::shared_ptr<TextBlock> TextBlockPtr;

END_BENTLEY_DGNPLATFORM_NAMESPACE

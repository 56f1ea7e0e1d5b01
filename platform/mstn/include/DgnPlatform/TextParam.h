#pragma once
// The text parameter record of a run of text: its font number and its style flags.

#include <type_traits>

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

struct TextParamWideFlags {
  UInt32 underline : 1;
  UInt32 slant : 1;  // italic
};

struct TextExFlags {
  UInt32 bold : 1;
  UInt32 superscript : 1;
  UInt32 subscript : 1;
};

// A plain record: TextParamWide{} (or filling it with zero bytes) clears every field.
struct TextParamWide {
  UInt32 font;
  TextParamWideFlags flags;
  TextExFlags exFlags;
};

static_assert(std::is_trivially_copyable_v<TextParamWide> && std::is_standard_layout_v<TextParamWide>);

END_BENTLEY_DGNPLATFORM_NAMESPACE

/*
 * Shows a failed read-back of children as an error message, converting its UTF-8 reason to wide
 * text.
 */
#include "NotReadBack.h"

#include <standin/Utf8.h>
#include <Mstn/MdlApi/msoutput.fdf>

namespace tsim::mstn {

void ShowNotReadBack(Bentley::DgnPlatform::ChildrenNotReadBack const& failure) {
  std::wstring text = standin::FromUtf8(failure.what());
  mdlOutput_error(text.c_str());
}

}  // namespace tsim::mstn

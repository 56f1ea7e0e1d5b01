#pragma once
// MicroStation's calls give results, not exceptions: a call that needs children set aside which
// cannot be read back shows the reason in the message center and gives its failure.

#include <utility>

#include "DgnPlatform/MSElementDescr.h"

namespace tsim::mstn {

void ShowNotReadBack(Bentley::DgnPlatform::ChildrenNotReadBack const& failure);

// What `work` gives, or `failed` when it needs children that cannot be read back.
template <class Work, class Result>
Result OrNotReadBack(Work&& work, Result failed) {
  try {
    return std::forward<Work>(work)();
  } catch (Bentley::DgnPlatform::ChildrenNotReadBack const& failure) {
    ShowNotReadBack(failure);
    return failed;
  }
}

}  // namespace tsim::mstn

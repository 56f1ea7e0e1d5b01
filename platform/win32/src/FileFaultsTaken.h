#pragma once
// The failures tests asked of the file calls (standin/FileFaults.h), as the calls take them.

#include <windef.h>

namespace standin {

// The failure asked of this call, taken, or ERROR_SUCCESS when none was.
DWORD TakeReplaceFileFault();
DWORD TakeMoveFileFault();

}  // namespace standin

#pragma once
// Failures a test asks of the next file call of this process, as Windows gives them when a step is
// refused (another program holding a file open, a share that went away): a caller's handling of
// each one is reached on cue, without a disk that fails at the right moment. Each is used once.

#include <windef.h>

namespace standin {

// The next ReplaceFileW fails with `error`, leaving the files where Windows documents it leaves
// them after that failure: ERROR_UNABLE_TO_REMOVE_REPLACED, ERROR_UNABLE_TO_MOVE_REPLACEMENT or
// ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 (see ReplaceFileW).
void FailNextReplaceFile(DWORD error);

// The next MoveFileExW fails with `error` and moves nothing.
void FailNextMoveFile(DWORD error);

}  // namespace standin

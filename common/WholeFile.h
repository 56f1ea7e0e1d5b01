#pragma once
// Saving a file the user keeps (options, font maps, range lists) as one whole: the bytes go into a
// new file beside it, which takes its place only once every byte is written. A save that fails
// halfway, on a full disk or a lost share, leaves the earlier file as it was, and nothing beside
// it. The file beside it has a name no other save uses and is made new: what already stands
// beside the target, a link included, is never opened, so two saves of one file cannot mix.

#include <afx.h>

enum class WholeFileWrite {
  Written,
  NotOpened,   // the file beside the target could not be made
  NotWritten,  // writing it, or putting it in the target's place, failed
};

// `error`, when given, says why the write failed.
WholeFileWrite WriteWholeFile(const std::wstring& path, const void* bytes, UINT size,
                              CFileException* error = nullptr);
// The same for the bytes of a memory file an archive was stored into.
WholeFileWrite WriteWholeFile(const std::wstring& path, CMemFile& memory, CFileException* error = nullptr);

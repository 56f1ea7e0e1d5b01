#pragma once
// Saving a file as one whole (options, font maps, range lists, pictures): the bytes go into a new
// file beside it, which is flushed to the disk and takes its place only once every byte is
// written, keeping the replaced file's attributes and access rights. A save that fails halfway, on
// a full disk or a lost share, leaves the earlier file as it was, and nothing beside it; one that
// is stopped (the process killed, the power lost) leaves its file beside, which the next save of
// that file on this machine removes. When Windows takes the earlier file away and then cannot put
// the new one in its place, the new one stays beside under its own name: a whole file is always at
// the name or beside it. The file beside has a short name no other save uses, whatever the length
// of the target's, and is made new: what already stands beside the target, a link included, is
// never opened, so two saves of one file cannot mix.

#include <afx.h>

enum class WholeFileWrite {
  Written,
  NotOpened,   // the file beside the target could not be made
  NotWritten,  // writing it, or putting it in the target's place, failed
};

// Who named the file. The user's own file (an option, font map or list file) may be a link to
// where the user keeps it: the file it leads to is saved, in its own folder, and the link stays. A
// name the program makes up itself (a picture's) is replaced whatever stands at it, a link planted
// there included.
enum class NameGivenBy { User, Program };

// `error`, when given, says why the write failed, naming `path`.
WholeFileWrite WriteWholeFile(const std::wstring& path, const void* bytes, UINT size, NameGivenBy namedBy,
                              CFileException* error = nullptr);
// The same for the bytes of a memory file an archive was stored into.
WholeFileWrite WriteWholeFile(const std::wstring& path, CMemFile& memory, NameGivenBy namedBy,
                              CFileException* error = nullptr);

#pragma once
// A socket file, as a program listening at a name leaves one: what stands in a folder and is
// neither a plain file nor a folder, made without privileges.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

namespace tessarine::test {

// Makes a socket file at `path`; false when it cannot (a path too long for a socket among them).
inline bool MakeSocketFile(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.native().size() >= sizeof address.sun_path) return false;
  path.native().copy(address.sun_path, path.native().size());
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  const bool made =
      listening >= 0 && bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (listening >= 0) close(listening);
  return made;
}

}  // namespace tessarine::test

#pragma once
// A verb of tessarine-sim: "tessarine-sim <family> <name> [arguments...]". Its function gets the
// arguments after the name and the two output streams, and returns the process's exit code.

#include <iosfwd>
#include <string>
#include <vector>

namespace tsim::host {

using VerbArguments = std::vector<std::string>;
using VerbFunction = int (*)(const VerbArguments& arguments, std::ostream& out, std::ostream& err);

struct Verb {
  const char* family;
  const char* name;  // empty for a main command: "tessarine-sim <family> [arguments...]"
  VerbFunction run;
  const char* usage;  // the arguments and what the verb does, for the help text
  // Prints the verb's help: its usage, what it reads and prints or writes, its exit codes.
  void (*help)(std::ostream& out);
};

}  // namespace tsim::host

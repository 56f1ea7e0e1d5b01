#pragma once
// What ShellExecuteW was asked to open, in order.

#include <string>
#include <vector>

namespace standin {

struct ShellRequest {
  std::wstring operation;
  std::wstring file;
  std::wstring parameters;
  std::wstring directory;
  int showCommand = 0;
};

std::vector<ShellRequest> ShellRequests();
void ClearShellRequests();

}  // namespace standin

// Option files (.tso) the add-in's options sheet opens.
#include <afx.h>

#include "FuzzSupport.h"
#include "addin/options/OptionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<BYTE> copy(data, data + size);
  CMemFile memory(copy.data(), static_cast<UINT>(copy.size()));
  CTableOptions options;
  ReadOptionFile(memory, options);
  return 0;
}

#pragma once
// A fresh simulator home of a benchmark's own, in the temporary folder: the registry is read from
// it from now on, and the folder goes when the home does.

#include <standin/Registry.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tessarine::bench {

class BenchHome {
 public:
  BenchHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarine-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
    setenv("TESSARINE_SIM_HOME", m_path.c_str(), 1);
    standin::ReloadRegistry();
  }
  BenchHome(const BenchHome&) = delete;
  BenchHome& operator=(const BenchHome&) = delete;
  ~BenchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace tessarine::bench

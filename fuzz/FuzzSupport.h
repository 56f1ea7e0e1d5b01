#pragma once
// What every fuzz target shares: the input read as text, and a simulator home of its own so a
// target that touches files or the registry never writes outside its scratch folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tessarine::fuzz {

// The bytes as UTF-16LE text, as records and stored blocks carry it; surrogate pairs are joined,
// a lone surrogate or an odd last byte is kept as a unit of its own.
std::wstring Utf16Text(std::span<const std::uint8_t> bytes);

// The bytes taken as UTF-8 (invalid sequences become U+FFFD), for readers of typed text.
std::wstring Utf8Text(std::span<const std::uint8_t> bytes);

// A temporary folder made once per process and set as TESSARINE_SIM_HOME.
const std::filesystem::path& ScratchHome();

// Empties the scratch home and drops the registry held in memory, so the input runs on a machine
// of its own: what one input registers cannot slow or change the next.
void FreshScratchHome();

// Writes the bytes to a file of that name in the scratch home and returns its path.
std::filesystem::path WriteScratchFile(const std::string& name, std::span<const std::uint8_t> bytes);

}  // namespace tessarine::fuzz

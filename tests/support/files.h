// Whole files as text, for tests that write a fixture or read what a program wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

// Replaces the file with these bytes (creating its folder); false when it cannot be written.
bool WriteFile(const std::filesystem::path& file, std::string_view bytes);

// The same for binary files.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
bool WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// How many entries of a folder have names that begin with prefix (the temporary copies a
// writer left there, say).
int CountFilesStartingWith(const std::filesystem::path& folder, const std::string& prefix);

}  // namespace support

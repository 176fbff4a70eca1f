#pragma once
// A file's bytes as a string, and a string written as a file's bytes, for
// tests that look at what a command wrote or plant what it reads.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pevo::test {

// The whole file, byte for byte; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file with exactly these bytes.
inline void WriteAll(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace pevo::test

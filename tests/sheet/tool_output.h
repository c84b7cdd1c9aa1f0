// Running the batch tool and a reader's tools (poppler, odt2txt) from the sheet tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cranebase::sheet_testing {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

// The text as one word for the shell.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text)
    quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// Standard output of a shell command; the test fails where the command does not end well.
inline std::string Output(const std::string& command) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("cranebase-tool-out-" + std::to_string(::getpid()) + ".txt");
  const int status = std::system((command + " > " + Quoted(out.string())).c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::string text = ReadFile(out);
  std::filesystem::remove(out);
  return text;
}

// The text's lines without the blanks and form feeds that start them.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    const auto start = line.find_first_not_of(" \f");
    lines.push_back(start == std::string::npos ? "" : line.substr(start));
  }
  return lines;
}

}  // namespace cranebase::sheet_testing

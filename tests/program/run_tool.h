// Runs the built tool as a child process in a directory, with no terminal or
// console: standard input and output are redirected.
#pragma once

#include <filesystem>
#include <string>

namespace zvsw::testing {

struct ToolResult {
  int exit_status = -1;  // -1 when the tool did not exit normally
  int signal = 0;        // the signal that ended it, if any (POSIX)
  std::string output;    // what it wrote to standard output
};

// The tool reads `input` from a pipe that is closed after it, and writes to
// a file; its command line carries an argument, which it must ignore.
ToolResult RunTool(const std::filesystem::path& directory, const std::string& input = "");

#ifndef _WIN32
// Replaces this process, a child of the test, with the tool, given one
// argument or none, as RunTool starts it: in a build for another CPU under
// the emulator (qemu-user) that runs the tests. Returns only when it fails.
void ExecTool(const char* argument = nullptr);
#endif

}  // namespace zvsw::testing

// Runs the built tool as a child process in a directory, with no terminal or
// console: standard input, output and error are redirected.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zvsw::testing {

struct ToolResult {
  int exit_status = -1;  // -1 when the tool did not exit normally
  int signal = 0;        // the signal that ended it, if any (POSIX)
  std::string output;    // what it wrote to standard output
  std::string error;     // what it wrote to standard error
  // Why the tool could not be started as asked; the test is then to be skipped.
  std::string setup_problem;
};

struct RunOptions {
  // Read by the tool from a pipe that is closed after it.
  std::string input;
  // The command line after the program's name; by default one argument,
  // which the tool must ignore.
  std::vector<std::string> arguments = {"ignored-argument"};
  // The tool is bound by file permissions even when the tests run as root:
  // a read-only file stays read-only to it (POSIX: it runs without the
  // capability to override them). Files on Windows are bound anyway.
  bool bound_by_permissions = false;
  // Standard output and error go to pipes whose reading ends are closed:
  // whatever the tool writes there is refused.
  bool output_gone = false;
};

ToolResult RunTool(const std::filesystem::path& directory, const RunOptions& options);

// The tool reads `input`; its command line carries an argument, which it must ignore.
inline ToolResult RunTool(const std::filesystem::path& directory, const std::string& input = "") {
  RunOptions options;
  options.input = input;
  return RunTool(directory, options);
}

// Whether the tool takes "/?" for "--help", as on Windows.
extern const bool kToolTakesSlashOptions;

#ifndef _WIN32
// Replaces this process, a child of the test, with the tool, given argv (its
// name first, ending in a null pointer): in a build for another CPU under the
// emulator (qemu-user) that runs the tests. Allocates nothing, so that it is
// safe after fork; returns only when it fails.
void ExecTool(char* const argv[]);
// The same with the tool's name alone on its command line.
void ExecTool();
#endif

}  // namespace zvsw::testing

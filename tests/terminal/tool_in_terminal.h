// The scenarios that every build of the tool must pass in a pseudo-terminal
// (tool_in_terminal_test.cpp): the screens it leaves, the key that ends its
// wait, Ctrl+C during the wait and during a read. The POSIX build runs them
// with its tool (terminal_test.cpp), the Windows build with zvsw.exe under
// wine (windows/wine_terminal_posix_test.cpp): each instantiates the suite
// with its TerminalTool.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/scratch_dir.h"
#include "terminal/pty_session.h"
#include "terminal/screen_expectations.h"

namespace zvsw::testing {

struct TerminalTool {
  const char* name;  // the instantiation's part of the test names
  // The program to start and its arguments; the test sets the directory.
  SessionOptions (*options)();
  // A key that ends the wait for a key.
  std::string key;
  // How long the tool may take to show a screen or to end.
  milliseconds timeout;
  // How long a waiting tool is watched to see that it does not end by itself.
  milliseconds still_waiting;
  // A screen of the tool as this terminal shows it.
  Screen (*as_shown)(Screen);
  // A directory as the tool names it in its messages.
  std::string (*directory_name)(const std::filesystem::path&);
  // The tool drives the terminal itself and gives it back as it found it
  // (the POSIX build). Under wine the console host drives it: it echoes
  // Ctrl+C as ^C at its cursor and leaves the colours it drew last.
  bool owns_terminal;
  // Where the cursor stands once a completed run has ended. A POSIX terminal
  // has it at the start of the row below the panel, where the shell's prompt
  // begins; a Windows console leaves it on the panel's last row, as its
  // command prompt begins a new line of its own.
  Position cursor_after_completed_run;
};

inline void PrintTo(const TerminalTool& tool, std::ostream* out) {
  *out << tool.name;
}

// The parameter's name in the test names.
inline std::string ToolName(const ::testing::TestParamInfo<TerminalTool>& param) {
  return param.param.name;
}

class ToolInTerminalTest : public ::testing::TestWithParam<TerminalTool> {
 protected:
  SessionOptions Options() const {
    SessionOptions options = GetParam().options();
    options.working_directory = dir_.path();
    return options;
  }
  ScratchDir dir_;
};

}  // namespace zvsw::testing

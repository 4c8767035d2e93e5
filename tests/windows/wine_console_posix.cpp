// Runs a Windows program under wine with a console of its own: wine gives a
// program one only when it runs in a pseudo-terminal. The Windows build's
// console tests run through this (ctest lists and runs them one by one).
// The program's standard output and error, with wine's own messages (its
// errors, unless WINEDEBUG says otherwise), go to a file that is shown on
// this program's standard output when it has ended, without the carriage
// returns of its line ends, and with the terminal's screen when it failed.
// The exit status is the program's.
//
// Usage: zvsw_wine_console WINE PROGRAM [ARGUMENT...]
#include <iostream>
#include <optional>
#include <string>

#include "support/scratch_dir.h"
#include "terminal/pty_session.h"

int main(int argc, char* argv[]) {
  using namespace zvsw::testing;
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " WINE PROGRAM [ARGUMENT...]\n";
    return 2;
  }
  ScratchDir dir;
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "WINEDEBUG=${WINEDEBUG:-err+all} exec \"$@\" >report.txt 2>&1", "sh"};
  for (int i = 1; i < argc; ++i) options.arguments.push_back(argv[i]);
  options.working_directory = dir.path();
  std::optional<ProcessEnd> end;
  std::string screen;
  {
    PtySession session(options);
    end = session.WaitForExit(milliseconds(600000));
    screen = session.ScreenText();
  }
  std::string report = dir.Read("report.txt");
  std::erase(report, '\r');
  std::cout << report;
  const int status = !end ? 124 : end->signal != 0 ? 128 + end->signal : end->exit_status;
  if (status != 0) {
    std::cout << (end ? "" : "still running after the deadline; ") << "exit status " << status
              << "\nthe screen:\n"
              << screen;
  }
  return status;
}

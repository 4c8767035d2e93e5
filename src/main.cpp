// zvsw: converts ZORVIK.CFG in the current directory into the header ZVDAT.MH.
// "--help", "-h" (and on Windows "/?") and "--version" are answered without
// a run; any other argument is ignored.
#include <optional>
#include <span>
#include <string>

#include "console/break_handler.h"
#include "console/own_window.h"
#include "console/standard_stream.h"
#include "console/system_console.h"
#include "console/wrapped_message.h"
#include "files/standard_descriptors.h"
#include "run/command_line.h"
#include "run/diagnostic.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
  // Before anything is written or opened: no file may take a standard number.
  zvsw::OpenClosedStandardDescriptors();
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  switch (zvsw::ReadCommandLine(arguments)) {
    case zvsw::Request::kHelp:
      zvsw::WriteText(zvsw::StandardStream::kOutput, zvsw::HelpText());
      return 0;
    case zvsw::Request::kVersion:
      zvsw::WriteText(zvsw::StandardStream::kOutput, zvsw::VersionText());
      return 0;
    case zvsw::Request::kRun:
      break;
  }
  // Asked before the run: whether a message must hold the window.
  const bool own_window = zvsw::HasOwnConsoleWindow();
  zvsw::InstallBreakHandler();
  int status;
  std::optional<zvsw::RunFailure> failure;
  zvsw::RunHints hints;
  {
    // Destroyed before the process ends: the console is put back.
    std::unique_ptr<zvsw::SystemConsole> console = zvsw::OpenSystemConsole();
    status = zvsw::RunSequence(*console, &failure, &hints);
    // On a terminal the messages go below the screen, covering no cell.
    if ((failure || !hints.empty()) && zvsw::ShowsOnTerminal(zvsw::StandardStream::kError)) {
      console->MoveBelowScreen();
    }
  }
  // The files are closed and the console given back: only now are the lines
  // that did nothing and the failure told, in the order of the lines. A
  // window opened for this run alone would close with them in it, after a
  // completed run as after a failure: it stays until a key is pressed.
  std::string told = zvsw::HintText(hints);
  if (failure) told += zvsw::DiagnosticText(*failure);
  if (!told.empty()) zvsw::WriteMessages(zvsw::StandardStream::kError, told);
  if (!told.empty() && own_window) zvsw::HoldOwnConsoleWindow();
  return status;
}

// The run from start to end: title frame, conversion, count statement,
// completion panel, key wait; one handler for every failure.
#pragma once

#include <optional>

#include "console/text_console.h"
#include "run/run_failure.h"
#include "run/run_hints.h"

namespace zvsw {

// Exit statuses besides the RunError codes.
inline constexpr int kExitCompleted = 0;  // the header was written and closed
inline constexpr int kExitBreak = 130;    // a break ended the run before the header was complete

// Runs in the current directory and returns the process's exit status:
// 0 when the header is complete, the RunError code when a failure ended the
// run, 130 when a break ended it first. The caller restores the terminal.
// When a RunError ends the run, `failure` (if given) receives what the run
// was doing; it is left empty at every other ending. `hints` (if given)
// receives the lines that wrote nothing but look meant, at every ending but
// a break before the header was complete.
int RunSequence(TextConsole& console, std::optional<RunFailure>* failure = nullptr,
                RunHints* hints = nullptr);

}  // namespace zvsw

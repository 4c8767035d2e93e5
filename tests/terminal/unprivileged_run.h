// Runs of the tool to which file permissions apply (see
// support/unprivileged_user.h). Under root the tool then runs as uid 65534,
// which cannot be counted on to reach the build: a checkout below a directory
// of mode 0700, such as a home directory or one made by `mktemp -d`, shuts it
// out. The tool therefore runs from a copy inside its working directory,
// which it enters before it changes user: no directory above matters then.
#pragma once

#include <optional>
#include <string>

#include "terminal/pty_session.h"

namespace zvsw::testing {

// Sets `options` up for such a run in `options.working_directory`. Under
// root that directory is handed to uid 65534 (the files already in it keep
// their owner and mode) and gets a subdirectory "tool" with the copy.
// Returns why the run cannot happen; the test is then to be skipped.
std::optional<std::string> PrepareUnprivilegedRun(SessionOptions& options);

}  // namespace zvsw::testing

// The command line: the tool converts whatever it is given, save for the
// exact words that ask for its help or its version.
#pragma once

#include <span>
#include <string>

namespace zvsw {

enum class Request {
  kRun,      // no option: convert (any other argument is ignored)
  kHelp,     // "--help" or "-h", and "/?" where that is the custom
  kVersion,  // "--version"
};

// Whether "/?" asks for the help: on Windows, where that is the custom.
extern const bool kSlashAsksForHelp;

// The arguments after the program's name. The first option among them counts.
Request ReadCommandLine(std::span<const char* const> arguments,
                        bool slash_asks_for_help = kSlashAsksForHelp);

// The German usage text, UTF-8, each line ended by a line feed.
std::string HelpText();

// "zvsw 2.0.0" with its line feed: the project's one version.
std::string VersionText();

}  // namespace zvsw

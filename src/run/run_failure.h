// How a run that a RunError ended went: the facts its message is made of,
// gathered while the run goes on (FailureRecorder) and put into words once it
// has ended (DiagnosticText).
#pragma once

#include <cstddef>
#include <string>

#include "config/keyword_table.h"
#include "config/text_error.h"

namespace zvsw {

// The step of the run that the failure interrupted.
enum class RunStep {
  kOpeningConfig,  // opening the configuration; the header is not touched yet
  kOpeningHeader,  // creating or emptying the header
  kReading,        // reading a configuration line
  kWritingEntry,   // an entry cutting a line's value and writing its statements
  kWritingCount,   // writing the count statement
  kClosingHeader,  // closing the header after the count statement
};

struct RunFailure {
  int code = 0;  // the RunError's
  RunStep step = RunStep::kOpeningConfig;
  // The two files under the names they have on disk.
  std::string config_name;
  std::string header_name;
  // The configuration line at fault (kReading, kWritingEntry), counted from 1
  // as the reader counts lines.
  std::size_t line = 0;
  // The entry that failed (kWritingEntry) and the line's value text.
  std::string keyword;
  ValueKind kind = ValueKind::kQuotedPath;
  std::string value;
  // The word as the line writes it when the entry's keyword ran straight
  // into letters and the value then lacked its comma (code 5): "Clocks" for
  // Clock. Empty otherwise.
  std::string read_as;
  // A character at fault (code 65, kReading): what is wrong, its column in
  // the line, counted in characters from 1, and the character (for UTF-16
  // the surrogate's code unit, or the odd byte). A letter with combining
  // marks that code page 437 lacks is all of `characters`, of which only
  // the first ones are kept when `characters_cut`.
  TextError::Kind text_fault = TextError::Kind::kNotInCodePage;
  std::size_t column = 0;
  char32_t character = 0;
  std::u32string characters;
  bool characters_cut = false;
  // The statements in the header, all of them and those of the failing line.
  std::size_t statements = 0;
  std::size_t statements_of_line = 0;
  // The directory the configuration was looked for in (code 53); empty when
  // it cannot be told.
  std::string directory;
  // The header was refused (75) because it is the configuration file itself,
  // under another name or through a link.
  bool header_is_config = false;
};

}  // namespace zvsw

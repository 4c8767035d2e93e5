// Follows the run step by step, so that when a RunError ends it the failure
// can be told with its place: the step, the configuration line, the keyword
// entry and its value, and what the header holds. Nothing is copied while
// the run goes well; the line's value is kept only when an entry fails.
#pragma once

#include <string>
#include <string_view>

#include "config/config_reader.h"
#include "config/keyword_table.h"
#include "ground/run_error.h"
#include "header/header_writer.h"
#include "run/run_failure.h"

namespace zvsw {

class FailureRecorder {
 public:
  // The header writer of the run; its statements are counted.
  explicit FailureRecorder(const HeaderWriter& header) : header_(header) {}
  FailureRecorder(const FailureRecorder&) = delete;
  FailureRecorder& operator=(const FailureRecorder&) = delete;

  // The names under which the two files were found on disk.
  void FoundFiles(std::string_view config_name, std::string_view header_name);
  // The run goes on to this step.
  void Enter(RunStep step) { failure_.step = step; }

  // ConvertLines over the table, noting the line at hand and, when an entry
  // raises the RunError, that entry and the line's value text.
  void ConvertLines(ConfigReader& reader, KeywordTable table, EntryStatementWriter& entries);

  // What the run was doing when this RunError ended it.
  RunFailure Failure(const RunError& error) const;

 private:
  class EntryWatch;

  const HeaderWriter& header_;
  RunFailure failure_;
};

}  // namespace zvsw

// Follows the run step by step, so that when a RunError ends it the failure
// can be told with its place: the step, the configuration line, the keyword
// entry and its value, and what the header holds. Nothing is copied while
// the run goes well; the line's value is kept only when an entry fails.
// Keeps the hints as well: the lines that look meant but write nothing, and
// those whose value writes other than meant.
#pragma once

#include <string>
#include <string_view>

#include "config/convert_lines.h"
#include "ground/run_error.h"
#include "header/header_writer.h"
#include "run/run_failure.h"
#include "run/run_hints.h"

namespace zvsw {

class FailureRecorder final : public ConversionWatch {
 public:
  // The header writer of the run; its statements are counted.
  explicit FailureRecorder(const HeaderWriter& header) : header_(header) {}
  FailureRecorder(const FailureRecorder&) = delete;
  FailureRecorder& operator=(const FailureRecorder&) = delete;

  // The names under which the two files were found on disk.
  void FoundFiles(std::string_view config_name, std::string_view header_name);
  // The run goes on to this step.
  void Enter(RunStep step) { failure_.step = step; }

  // An entry begins to write the statements of the line read last.
  void EntryStarts(const KeywordEntry& entry) override;
  // The conversion failed: the line at fault and, when an entry raised the
  // RunError, that entry, the line's value text and the statements the line
  // had written by then.
  void ConversionFailed(std::size_t line, const KeywordEntry* entry,
                        std::string_view value) override;

  // A line that matched no entry looks meant.
  void LooksMeant(std::size_t line, const NearMiss& miss) override;
  // A line that matched an entry writes other than meant.
  void WritesOddly(std::size_t line, const ValueHint& hint) override;

  // What the run was doing when this RunError ended it. When the entry of a
  // keyword that ran into its value found no comma (code 5), the message
  // tells how the line was read (RunFailure::read_as) and the hint that said
  // so leaves the hints.
  RunFailure Failure(const RunError& error);
  // The hints, with the configuration's name.
  const RunHints& Hints() const { return hints_; }

 private:
  const HeaderWriter& header_;
  // The header's statements when the entry at work began to write.
  std::size_t statements_before_entry_ = 0;
  RunFailure failure_;
  RunHints hints_;
  // A run-on keyword was the hint told last, and the word it made; the entry
  // at work is that keyword's; the entry failed, its hint still among the
  // hints.
  bool run_on_told_ = false;
  std::string run_on_word_;
  bool entry_ran_on_ = false;
  bool run_on_failed_ = false;
};

}  // namespace zvsw

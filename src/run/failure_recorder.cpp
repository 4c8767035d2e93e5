/*
 * Follows a conversion through its callbacks and keeps the facts of a failure. When a RunError
 * ends the run, Failure returns a copy of them completed from the error. A run-on hint passes
 * through three flags, from WritesOddly over EntryStarts to ConversionFailed, so that Failure can
 * move it from the hints into the message.
 */
#include "run/failure_recorder.h"

#include "config/text_error.h"
#include "files/current_directory.h"
#include "files/output_file.h"
#include "ground/run_error.h"

namespace zvsw {

void FailureRecorder::FoundFiles(std::string_view config_name, std::string_view header_name) {
  failure_.config_name = config_name;
  failure_.header_name = header_name;
  hints_.config_name = config_name;
}

void FailureRecorder::EntryStarts(const KeywordEntry&) {
  statements_before_entry_ = header_.statements_written();
  entry_ran_on_ = run_on_told_;
  // Cleared here so that a run-on of one line is not put down to the entry of the next.
  run_on_told_ = false;
}

void FailureRecorder::ConversionFailed(std::size_t line, const KeywordEntry* entry,
                                       std::string_view value) {
  failure_.line = line;
  // Without an entry the step stays as Enter set it, and only the line is kept.
  if (entry == nullptr) return;
  failure_.step = RunStep::kWritingEntry;
  failure_.keyword = entry->keyword;
  failure_.kind = entry->kind;
  failure_.value = value;
  failure_.statements_of_line = header_.statements_written() - statements_before_entry_;
  run_on_failed_ = entry_ran_on_;
}

void FailureRecorder::LooksMeant(std::size_t line, const NearMiss& miss) {
  hints_.Add(line, miss);
  run_on_told_ = false;
}

void FailureRecorder::WritesOddly(std::size_t line, const ValueHint& hint) {
  hints_.Add(line, hint);
  run_on_told_ = hint.kind == ValueHint::Kind::kRunOn;
  if (run_on_told_) run_on_word_ = RunOnWord(hint);
}

RunFailure FailureRecorder::Failure(const RunError& error) {
  const int code = error.code();
  if (run_on_failed_ && code == kMissingComma) {
    failure_.read_as = run_on_word_;
    hints_.WithdrawLastValueHint();
    // A second call must not withdraw another hint; read_as stays in failure_.
    run_on_failed_ = false;
  }
  RunFailure failure = failure_;
  failure.code = code;
  failure.header_is_config = dynamic_cast<const SameFileRefused*>(&error) != nullptr;
  if (const auto* text = dynamic_cast<const TextError*>(&error)) {
    failure.text_fault = text->kind();
    failure.column = text->column();
    failure.character = text->character();
    failure.characters = text->characters();
    failure.characters_cut = text->cut();
  }
  failure.statements = header_.statements_written();
  if (code == kFileNotFound) failure.directory = CurrentDirectory();
  return failure;
}

}  // namespace zvsw

#include "run/failure_recorder.h"

#include "files/current_directory.h"
#include "files/output_file.h"
#include "ground/run_error.h"

namespace zvsw {

// Hands every match on to the entries; when one raises a RunError, notes the
// entry, the value text and the statements the line had written by then.
class FailureRecorder::EntryWatch final : public EntryStatementWriter {
 public:
  EntryWatch(FailureRecorder& recorder, EntryStatementWriter& entries)
      : recorder_(recorder), entries_(entries) {}

  void WriteEntryStatements(const KeywordEntry& entry, std::string_view value) override {
    const std::size_t before = recorder_.header_.statements_written();
    try {
      entries_.WriteEntryStatements(entry, value);
    } catch (const RunError&) {
      RunFailure& failure = recorder_.failure_;
      failure.step = RunStep::kWritingEntry;
      failure.keyword = entry.keyword;
      failure.kind = entry.kind;
      failure.value = value;
      failure.statements_of_line = recorder_.header_.statements_written() - before;
      throw;
    }
  }

 private:
  FailureRecorder& recorder_;
  EntryStatementWriter& entries_;
};

void FailureRecorder::FoundFiles(std::string_view config_name, std::string_view header_name) {
  failure_.config_name = config_name;
  failure_.header_name = header_name;
}

void FailureRecorder::ConvertLines(ConfigReader& reader, KeywordTable table,
                                   EntryStatementWriter& entries) {
  failure_.step = RunStep::kReading;
  EntryWatch watch(*this, entries);
  try {
    zvsw::ConvertLines(reader, table, watch);
  } catch (const RunError&) {
    // An entry fails on the line read last; a read fails on the line after it.
    failure_.line = reader.line_number() + (failure_.step == RunStep::kWritingEntry ? 0 : 1);
    throw;
  }
}

RunFailure FailureRecorder::Failure(const RunError& error) const {
  const int code = error.code();
  RunFailure failure = failure_;
  failure.code = code;
  failure.header_is_config = dynamic_cast<const SameFileRefused*>(&error) != nullptr;
  failure.statements = header_.statements_written();
  if (code == kFileNotFound) failure.directory = CurrentDirectory();
  return failure;
}

}  // namespace zvsw

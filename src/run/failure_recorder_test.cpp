/*
 * Checks what the recorder tells after a run, mostly by sending short configurations through the
 * real reader, keyword entries and header writer. FailureOf and RecordFailingRun pass the recorder
 * to ConvertLines as its watch, catch the RunError and ask for the Failure; the second helper asks
 * twice and also keeps the hints, which ValueHintsOf turns into short strings to compare. The last
 * two tests call Failure directly with errors made by hand, for steps where no line has been read.
 */
#include "run/failure_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "config/convert_lines.h"
#include "config/entry_statements.h"
#include "config/keyword_table.h"
#include "config/text_error.h"
#include "files/output_file.h"
#include "ground/run_error.h"
#include "support/bytes_file.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

using testing::BytesFile;

// Converts the configuration bytes through the real keyword entries into a
// header in a scratch directory; returns the failure the recorder tells.
RunFailure FailureOf(const std::string& config, bool fail_at_end = false) {
  testing::ScratchDir dir;
  HeaderWriter header;
  FailureRecorder record(header);
  record.FoundFiles("zorvik.cfg", "ZVDAT.MH");
  header.OpenHeader((dir / "ZVDAT.MH").string().c_str());
  BytesFile file(config, fail_at_end);
  ConfigReader reader(file);
  float magic_count = 0;
  EntryStatements entries(header, magic_count);
  try {
    // ConversionFailed leaves the step alone when no entry is at fault, so a reading failure is
    // told as kReading only because it is set here.
    record.Enter(RunStep::kReading);
    ConvertLines(reader, kKeywordEntries, entries, &record);
  } catch (const RunError& error) {
    return record.Failure(error);
  }
  ADD_FAILURE() << "the conversion did not fail";
  return {};
}

TEST(FailureRecorder, EntryThatFailsWithItsLineValueAndStatements) {
  // Blank lines, comments and a CR alone count as lines.
  const RunFailure failure =
      FailureOf("; Farben\r\nClkCol 14,1\r\n\r\nBody 3,20\rCtrCol  14 \r\nCol1 1,2\r\n");
  EXPECT_EQ(failure.code, kMissingComma);
  EXPECT_EQ(failure.step, RunStep::kWritingEntry);
  EXPECT_EQ(failure.config_name, "zorvik.cfg");
  EXPECT_EQ(failure.header_name, "ZVDAT.MH");
  EXPECT_EQ(failure.line, 5u);
  EXPECT_EQ(failure.keyword, "CtrCol");
  EXPECT_EQ(failure.kind, ValueKind::kColourPair);
  EXPECT_EQ(failure.value, "14 ");
  // ClkCol wrote one statement and Body two; CtrCol failed with the count still at 3, so its own
  // share is 3 - 3 = 0.
  EXPECT_EQ(failure.statements, 3u);
  EXPECT_EQ(failure.statements_of_line, 0u);
  EXPECT_EQ(failure.directory, "");
}

TEST(FailureRecorder, StatementsTheFailingLineWroteFirst) {
  // The name statement goes out before the path, its backslashes doubled,
  // proves too long.
  const RunFailure failure = FailureOf("Col1 1,1\r\nMagic A," + std::string(16400, '\\') + "\r\n");
  EXPECT_EQ(failure.code, kTextTooLong);
  EXPECT_EQ(failure.step, RunStep::kWritingEntry);
  EXPECT_EQ(failure.line, 2u);
  EXPECT_EQ(failure.keyword, "Magic");
  // Col1 wrote one before the entry started and the name of Magic is the second: 2 - 1 = 1 for the
  // line.
  EXPECT_EQ(failure.statements, 2u);
  EXPECT_EQ(failure.statements_of_line, 1u);
}

TEST(FailureRecorder, LineThatCannotBeReadIsTheOneAfterTheLastRead) {
  const RunFailure too_long = FailureOf("Col1 1,1\r\n\r\n" + std::string(32751, 'x') + "\r\nA\r\n");
  EXPECT_EQ(too_long.code, kTextTooLong);
  EXPECT_EQ(too_long.step, RunStep::kReading);
  EXPECT_EQ(too_long.line, 3u);
  EXPECT_EQ(too_long.keyword, "");
  EXPECT_EQ(too_long.statements, 1u);

  const RunFailure read_failure = FailureOf("Col1 1,1\r\nCol2 1,1\r\n", /*fail_at_end=*/true);
  EXPECT_EQ(read_failure.code, kDiskError);
  EXPECT_EQ(read_failure.step, RunStep::kReading);
  EXPECT_EQ(read_failure.line, 3u);
  EXPECT_EQ(read_failure.statements, 2u);
}

TEST(FailureRecorder, CharacterAtFaultWithItsLineAndColumn) {
  const RunFailure failure =
      FailureOf("Col1 1,1\r\n; \xE2\x82\xAC\r\nPseudo A,\xE2\x80\x93\r\nCol2 1,1\r\n");
  EXPECT_EQ(failure.code, kBadCharacter);
  EXPECT_EQ(failure.step, RunStep::kReading);
  EXPECT_EQ(failure.line, 3u);
  EXPECT_EQ(failure.column, 10u);
  EXPECT_EQ(failure.text_fault, TextError::Kind::kNotInCodePage);
  EXPECT_EQ(failure.character, U'\u2013');
  EXPECT_EQ(failure.statements, 1u);
  EXPECT_EQ(failure.statements_of_line, 0u);
}

TEST(FailureRecorder, KeepsTheLinesThatLookMeant) {
  testing::ScratchDir dir;
  HeaderWriter header;
  FailureRecorder record(header);
  record.FoundFiles("zorvik.cfg", "ZVDAT.MH");
  header.OpenHeader((dir / "ZVDAT.MH").string().c_str());
  BytesFile file("clkcol 1,2\r\nCol1 1,1\r\n\r\n Body 3,4\r\n");
  ConfigReader reader(file);
  float magic_count = 0;
  EntryStatements entries(header, magic_count);
  ConvertLines(reader, kKeywordEntries, entries, &record);
  const RunHints& hints = record.Hints();
  EXPECT_EQ(hints.config_name, "zorvik.cfg");
  ASSERT_EQ(hints.lines.size(), 2u);
  EXPECT_EQ(hints.lines[0].number, 1u);
  EXPECT_EQ(std::get<NearMiss>(hints.lines[0].hint).word, "clkcol");
  EXPECT_EQ(hints.lines[1].number, 4u);
  EXPECT_EQ(std::get<NearMiss>(hints.lines[1].hint).kind, NearMiss::Kind::kIndented);
  EXPECT_EQ(hints.more, 0u);
}

// A conversion that fails, with its failure asked for twice and its hints.
struct Recorded {
  RunFailure failure;
  RunFailure asked_again;
  RunHints hints;
};

Recorded RecordFailingRun(const std::string& config) {
  testing::ScratchDir dir;
  HeaderWriter header;
  FailureRecorder record(header);
  record.FoundFiles("ZORVIK.CFG", "ZVDAT.MH");
  header.OpenHeader((dir / "ZVDAT.MH").string().c_str());
  BytesFile file(config);
  ConfigReader reader(file);
  float magic_count = 0;
  EntryStatements entries(header, magic_count);
  record.Enter(RunStep::kReading);
  try {
    ConvertLines(reader, kKeywordEntries, entries, &record);
  } catch (const RunError& error) {
    // Braced initialisers are evaluated from left to right, so the hints are copied after both
    // calls and show what Failure withdrew.
    Recorded recorded{record.Failure(error), record.Failure(error), record.Hints()};
    return recorded;
  }
  ADD_FAILURE() << "the conversion did not fail";
  return {};
}

// Gives each hint as line number, keyword, a bar and the hint's text, such as "1 Clock|s 1,72"; a
// NearMiss shows as "-" after the number.
std::vector<std::string> ValueHintsOf(const RunHints& hints) {
  std::vector<std::string> told;
  for (const RunHints::Line& line : hints.lines) {
    const auto* hint = std::get_if<ValueHint>(&line.hint);
    told.push_back(std::to_string(line.number) + " " +
                   (hint != nullptr ? std::string(hint->entry.keyword) + "|" + hint->text : "-"));
  }
  return told;
}

TEST(FailureRecorder, AKeywordRunIntoItsValueIsToldByTheFailureItLeadsTo) {
  // The run-on of line 3 leaves the hints for the message; that of line 1,
  // which wrote, stays.
  Recorded recorded = RecordFailingRun("Clocks 1,72\r\nBody\t3,4\r\nClocks sind wichtig\r\n");
  EXPECT_EQ(recorded.failure.code, kMissingComma);
  EXPECT_EQ(recorded.failure.line, 3u);
  EXPECT_EQ(recorded.failure.read_as, "Clocks");
  EXPECT_EQ(recorded.failure.value, "s sind wichtig");
  EXPECT_EQ(recorded.asked_again.read_as, "Clocks");
  EXPECT_EQ(ValueHintsOf(recorded.hints),
            (std::vector<std::string>{"1 Clock|s 1,72", "2 Body|\t"}));

  // Another failure of such a line keeps its hint; the message says nothing of it.
  recorded = RecordFailingRun("Clocks 1,72\r\nClkColx 1,1E39\r\n");
  EXPECT_EQ(recorded.failure.code, kNoNumberText);
  EXPECT_EQ(recorded.failure.read_as, "");
  EXPECT_EQ(ValueHintsOf(recorded.hints),
            (std::vector<std::string>{"1 Clock|s 1,72", "2 ClkCol|x 1,1E39"}));

  // A line that fails without running on: its other hints go untold.
  recorded = RecordFailingRun("Clocks 1,72\r\nBody\t3 20 ; drei\r\n");
  EXPECT_EQ(recorded.failure.code, kMissingComma);
  EXPECT_EQ(recorded.failure.read_as, "");
  EXPECT_EQ(ValueHintsOf(recorded.hints), (std::vector<std::string>{"1 Clock|s 1,72"}));
}

TEST(FailureRecorder, StepsOutsideTheConversion) {
  HeaderWriter header;
  FailureRecorder record(header);
  record.FoundFiles("ZORVIK.CFG", "zvdat.mh");
  EXPECT_EQ(record.Failure(RunError(kAccessDenied)).step, RunStep::kOpeningConfig);
  record.Enter(RunStep::kOpeningHeader);
  const RunFailure failure = record.Failure(RunError(kWriteProtected));
  EXPECT_EQ(failure.code, kWriteProtected);
  EXPECT_FALSE(failure.header_is_config);
  EXPECT_EQ(failure.step, RunStep::kOpeningHeader);
  EXPECT_EQ(failure.header_name, "zvdat.mh");
  EXPECT_EQ(failure.line, 0u);
  EXPECT_EQ(failure.statements, 0u);
  // A header refused for being the configuration is told apart.
  const RunFailure same_file = record.Failure(SameFileRefused());
  // The code is the same as for other refused access; the type of the exception alone sets
  // header_is_config.
  EXPECT_EQ(same_file.code, kAccessDenied);
  EXPECT_TRUE(same_file.header_is_config);
}

TEST(FailureRecorder, MissingConfigurationNamesTheCurrentDirectory) {
  testing::InScratchDir scratch;
  HeaderWriter header;
  FailureRecorder record(header);
  record.FoundFiles("ZORVIK.CFG", "ZVDAT.MH");
  const RunFailure failure = record.Failure(RunError(kFileNotFound));
  // Compared as paths, not as text; Failure fills in the directory for kFileNotFound alone.
  EXPECT_EQ(std::filesystem::path(failure.directory), std::filesystem::current_path());
}

}  // namespace
}  // namespace zvsw

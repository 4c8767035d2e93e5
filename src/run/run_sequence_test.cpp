#include "run/run_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "console/memory_console.h"
#include "ground/break_flag.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

class RunSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBreakRequested(false); }
  void TearDown() override { SetBreakRequested(false); }

  const testing::ScratchDir& dir() const { return scratch.dir(); }
  bool TitleOnly() const {
    return console.RowText(2, 2, 2) == "\xBA" && console.RowText(5) == std::string(80, ' ') &&
           console.RowText(7) == std::string(80, ' ');
  }

  testing::InScratchDir scratch;
  MemoryConsole console;
};

TEST_F(RunSequenceTest, CompletedRun) {
  dir().Write("ZORVIK.CFG", "; Farben\r\nClkCol 14,1\r\n");
  dir().Write("ZVDAT.MH", std::string(500, 'o'));
  console.TypeKeys("ab");
  EXPECT_EQ(RunSequence(console), 0);
  EXPECT_EQ(dir().Read("ZVDAT.MH"), "clkcol:= 30;\r\nmidx:= 0;\r\n");
  EXPECT_EQ(console.RowText(8, 8, 15), "Achtung!");
  EXPECT_EQ(console.keys_taken(), 1u);
  EXPECT_EQ(console.keys_waiting(), 1u);
  EXPECT_EQ(console.cursor_row(), 19);
}

TEST_F(RunSequenceTest, MissingConfiguration) {
  console.TypeKeys("a");
  EXPECT_EQ(RunSequence(console), 53);
  EXPECT_FALSE(dir().Exists("ZVDAT.MH"));
  EXPECT_EQ(console.RowText(5, 5, 42), "Kann die Datei ZORVIK.CFG nicht finden");
  EXPECT_EQ(console.keys_taken(), 1u);
  EXPECT_EQ(console.cursor_row(), 8);
}

TEST_F(RunSequenceTest, SilentFailureKeepsEarlierStatementsAndWaitsForNothing) {
  dir().Write("ZORVIK.CFG", "ClkCol 14,1\r\nCtrCol 14\r\nCol1 1,1\r\n");
  console.TypeKeys("a");
  EXPECT_EQ(RunSequence(console), 5);
  EXPECT_EQ(dir().Read("ZVDAT.MH"), "clkcol:= 30;\r\n");
  EXPECT_TRUE(TitleOnly());
  EXPECT_EQ(console.keys_taken(), 0u);
  EXPECT_EQ(console.cursor_row(), 4);
  EXPECT_EQ(console.cursor_column(), 1);
}

TEST_F(RunSequenceTest, UnwritableHeaderKeepsItsContents) {
  dir().Write("ZORVIK.CFG", "ClkCol 14,1\r\n");
  std::filesystem::create_directory(dir() / "ZVDAT.MH");
  EXPECT_EQ(RunSequence(console), 75);
  EXPECT_TRUE(TitleOnly());
}

TEST_F(RunSequenceTest, BreakBeforeTheStartDrawsNothingAndWritesNothing) {
  dir().Write("ZORVIK.CFG", "ClkCol 14,1\r\n");
  console.TypeKeys("ab");
  SetBreakRequested(true);
  EXPECT_EQ(RunSequence(console), 130);
  EXPECT_FALSE(dir().Exists("ZVDAT.MH"));
  EXPECT_EQ(console.keys_waiting(), 0u);  // waiting keys are discarded
}

// A console whose first key arrives together with a break, as when Ctrl+C is
// pressed during the wait.
class BreakingConsole : public MemoryConsole {
 public:
  bool AwaitInput() override {
    SetBreakRequested(true);
    TypeKeys("xy");
    return true;
  }
};

TEST(RunSequenceBreak, BreakDuringTheWaitAfterACompleteHeader) {
  testing::InScratchDir scratch;
  scratch.dir().Write("ZORVIK.CFG", "Magic A,B\r\nmagic C,D\r\n");
  BreakingConsole console;
  SetBreakRequested(false);
  RunHints hints;
  EXPECT_EQ(RunSequence(console, nullptr, &hints), 0);
  // The header is complete: its hints are told.
  ASSERT_EQ(hints.lines.size(), 1u);
  EXPECT_EQ(hints.lines[0].number, 2u);
  SetBreakRequested(false);
  EXPECT_EQ(scratch.dir().Read("ZVDAT.MH"),
            "mgname[ 1]:=\"A\";\r\nmgpath[ 1]:=\"B\";\r\nmidx:= 1;\r\n");
  EXPECT_EQ(console.keys_taken(), 0u);
  EXPECT_EQ(console.keys_waiting(), 0u);
}

TEST(RunSequenceBreak, BreakDuringTheMissingFileWait) {
  testing::InScratchDir scratch;
  BreakingConsole console;
  SetBreakRequested(false);
  EXPECT_EQ(RunSequence(console), 130);
  SetBreakRequested(false);
  EXPECT_EQ(console.keys_waiting(), 0u);
}

// A console on which a break comes while the screen is brought up to date
// for the `when`-th time: the title frame is the first, the check point before
// each read of the configuration the next.
class BreakAtUpdate : public MemoryConsole {
 public:
  explicit BreakAtUpdate(std::size_t when) : when_(when) {}
  void Update() override {
    MemoryConsole::Update();
    if (updates() == when_) SetBreakRequested(true);
  }

 private:
  std::size_t when_;
};

// The break flag is looked at before every read of the configuration: a
// break during a long conversion ends it at the next read, with whole
// statements of the lines read and no count statement.
TEST(RunSequenceBreak, BreakDuringTheConversionEndsItAtTheNextRead) {
  testing::InScratchDir scratch;
  std::string config = "clkcol 14,1\r\n";  // a line that looks meant, read first
  for (int i = 0; i < 20000; ++i) config += "ClkCol 14,1\r\n";  // 260,000 bytes
  scratch.dir().Write("ZORVIK.CFG", config);
  BreakAtUpdate console(3);
  SetBreakRequested(false);
  RunHints hints;
  EXPECT_EQ(RunSequence(console, nullptr, &hints), 130);
  EXPECT_TRUE(hints.empty());  // a run broken off tells nothing
  SetBreakRequested(false);
  const std::string header = scratch.dir().Read("ZVDAT.MH");
  const std::string statement = "clkcol:= 30;\r\n";
  ASSERT_EQ(header.size() % statement.size(), 0u) << header.size();
  const std::size_t statements = header.size() / statement.size();
  EXPECT_GT(statements, 0u);
  EXPECT_LT(statements, 20000u);
  for (std::size_t i = 0; i < statements; ++i) {
    ASSERT_EQ(header.compare(i * statement.size(), statement.size(), statement), 0) << i;
  }
  EXPECT_EQ(console.RowText(7), std::string(80, ' '));  // no completion panel
}

// The failure the run hands on to be told: set when a RunError ends it,
// empty at every other ending.
TEST(RunSequenceFailure, IsHandedOnForARunErrorOnly) {
  testing::InScratchDir scratch;
  MemoryConsole console;
  SetBreakRequested(false);
  std::optional<RunFailure> failure;

  scratch.dir().Write("ZORVIK.CFG", "ClkCol 14,1\r\n; x\r\nBody 3\r\n");
  EXPECT_EQ(RunSequence(console, &failure), 5);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step, RunStep::kWritingEntry);
  EXPECT_EQ(failure->line, 3u);
  EXPECT_EQ(failure->keyword, "Body");
  EXPECT_EQ(failure->statements, 1u);

  scratch.dir().Write("ZORVIK.CFG", "ClkCol 14,1\r\n");
  console.TypeKeys("a");
  EXPECT_EQ(RunSequence(console, &failure), 0);
  EXPECT_FALSE(failure);

  std::filesystem::remove(scratch.dir() / "ZORVIK.CFG");
  console.TypeKeys("a");
  EXPECT_EQ(RunSequence(console, &failure), 53);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step, RunStep::kOpeningConfig);
  EXPECT_EQ(failure->config_name, "ZORVIK.CFG");
  EXPECT_FALSE(failure->directory.empty());

  // A break that ends the missing file's wait is no failure to tell.
  BreakingConsole breaking;
  EXPECT_EQ(RunSequence(breaking, &failure), 130);
  SetBreakRequested(false);
  EXPECT_FALSE(failure);
}

}  // namespace
}  // namespace zvsw

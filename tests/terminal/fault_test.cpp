// Faults injected into whole runs of the built tool in a pseudo-terminal: a
// full disk, a file size limit, files that cannot be opened, no descriptor
// left, an overlong line, and signals or a hang-up during the key wait. Every
// run must end with its status, leave in the header exactly what was written
// before the fault (or the old header untouched), give the terminal its modes
// back and, for a failure, say below the title frame what went wrong.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <termios.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "terminal/message_rows.h"
#include "terminal/pty_session.h"
#include "terminal/screen_expectations.h"
#include "terminal/unprivileged_run.h"

namespace zvsw::testing {
namespace {

namespace fs = std::filesystem;

#ifdef ZVSW_SANITIZED_TOOL
constexpr bool kSanitizedTool = true;
#else
constexpr bool kSanitizedTool = false;
#endif

// Two configuration lines giving statements of 14 and 12 bytes with CR LF.
const std::string kConfig = "ClkCol 14,1\r\nCol1 1,2\r\n";
const std::string kFirstStatement = "clkcol:= 30;\r\n";
const std::string kCompleteHeader = "clkcol:= 30;\r\ncol1:= 33;\r\nmidx:= 0;\r\n";
// A header left by an earlier run, which a run that cannot open both files
// must not touch.
const std::string kOldHeader = "old:=1;\r\n";

// What stands at "ZVDAT.MH" after a run: a regular file's bytes, otherwise
// what kind of thing it is.
std::string HeaderState(const ScratchDir& dir) {
  const fs::path path = dir / "ZVDAT.MH";
  if (fs::is_symlink(path)) return "<link to " + fs::read_symlink(path).string() + ">";
  if (fs::is_directory(path)) return "<directory>";
  return dir.Read("ZVDAT.MH");
}

// An old header that anyone may write.
void WritableOldHeader(const ScratchDir& dir) {
  dir.Write("ZVDAT.MH", kOldHeader);
  fs::permissions(dir / "ZVDAT.MH",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::add);
}

struct FaultCase {
  const char* name;
  // Prepares the working directory and the tool's options.
  std::function<void(const ScratchDir&, SessionOptions&)> setup;
  int exit_status;
  std::string header;  // HeaderState after the run
  // The case leaves the tool no spare file descriptor. A sanitized tool then
  // dies in the sanitizer runtime before it reaches the fault: UBSan's vptr
  // check probes memory through a pipe, which needs two free descriptors.
  bool starves_descriptors = false;
  // The case relies on file permissions, which root passes over.
  bool relies_on_permissions = false;
  // The rows the tool writes on standard error, below the title frame.
  std::vector<std::u32string> message;
};

void PrintTo(const FaultCase& fault, std::ostream* out) {
  *out << fault.name;
}

const std::u32string kUntouched = U"zvsw: ZVDAT.MH blieb unberührt.";
const std::u32string kHeaderUnreadable =
    U"zvsw: ZVDAT.MH kann nicht geschrieben werden: Zugriff verweigert";
const std::u32string kConfigurationUnreadable =
    U"zvsw: ZORVIK.CFG kann nicht gelesen werden: Zugriff verweigert";
const std::u32string kBeforeLine2 =
    U"zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.";

FaultCase SizeLimit(const char* name, rlim_t limit, std::string header,
                    std::vector<std::u32string> message) {
  return {name,
          [limit](const ScratchDir& dir, SessionOptions& options) {
            dir.Write("ZORVIK.CFG", kConfig);
            options.file_size_limit = limit;
          },
          61,
          std::move(header),
          false,
          false,
          std::move(message)};
}

const FaultCase kFaults[] = {
    {"DiskFull",
     [](const ScratchDir& dir, SessionOptions&) {
       dir.Write("ZORVIK.CFG", kConfig);
       fs::create_symlink("/dev/full", dir / "ZVDAT.MH");
     },
     61,
     "<link to /dev/full>",
     false,
     false,
     {U"zvsw: ZORVIK.CFG:1: ZVDAT.MH kann nicht geschrieben werden: der Datenträger ist",
      U"      voll", U"zvsw: ZVDAT.MH ist leer."}},
    // The file system takes 5 of the 10 bytes of the second statement: they
    // go again, and the header ends with the first statement.
    SizeLimit("SizeLimitCutsAStatement", kFirstStatement.size() + 5, kFirstStatement,
              {U"zvsw: ZORVIK.CFG:2: ZVDAT.MH kann nicht geschrieben werden: der Datenträger ist",
               U"      voll", kBeforeLine2}),
    // The count statement is taken whole, of its CR LF only the CR: the last
    // write of the run falls short, and the count statement goes again.
    SizeLimit("SizeLimitCutsTheLastLineEnd", kCompleteHeader.size() - 1,
              kFirstStatement + "col1:= 33;\r\n",
              {U"zvsw: ZVDAT.MH kann nicht geschrieben werden: der Datenträger ist voll",
               U"zvsw: ZVDAT.MH enthält die Anweisungen aller Zeilen, aber kein midx."}),
    // The limit falls after a whole statement: the next write is refused.
    SizeLimit("SizeLimitRefusesTheNextStatement", kFirstStatement.size(), kFirstStatement,
              {U"zvsw: ZORVIK.CFG:2: ZVDAT.MH kann nicht geschrieben werden: der Datenträger ist",
               U"      voll", kBeforeLine2}),
    {"HeaderIsADirectory",
     [](const ScratchDir& dir, SessionOptions&) {
       dir.Write("ZORVIK.CFG", kConfig);
       fs::create_directory(dir / "ZVDAT.MH");
     },
     75,
     "<directory>",
     false,
     false,
     {kHeaderUnreadable, kUntouched}},
    {"HeaderIsReadOnly",
     [](const ScratchDir& dir, SessionOptions&) {
       dir.Write("ZORVIK.CFG", kConfig);
       dir.Write("ZVDAT.MH", kOldHeader);
       fs::permissions(dir / "ZVDAT.MH",
                       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     75,
     kOldHeader,
     /*starves_descriptors=*/false,
     /*relies_on_permissions=*/true,
     {kHeaderUnreadable, kUntouched}},
    // Standard input, output and error leave one descriptor, which the
    // configuration takes.
    {"NoDescriptorLeftForTheHeader",
     [](const ScratchDir& dir, SessionOptions& options) {
       dir.Write("ZORVIK.CFG", kConfig);
       dir.Write("ZVDAT.MH", kOldHeader);
       options.open_file_limit = 4;
     },
     67,
     kOldHeader,
     /*starves_descriptors=*/true,
     /*relies_on_permissions=*/false,
     {U"zvsw: ZVDAT.MH kann nicht geschrieben werden: zu viele offene Dateien", kUntouched}},
    {"ConfigurationIsADirectory",
     [](const ScratchDir& dir, SessionOptions&) {
       fs::create_directory(dir / "ZORVIK.CFG");
       dir.Write("ZVDAT.MH", kOldHeader);
     },
     75,
     kOldHeader,
     false,
     false,
     {kConfigurationUnreadable, kUntouched}},
    // Run as an unprivileged user, to whom the old header is writable: a
    // tool that opened the header first would empty it.
    {"ConfigurationIsUnreadable",
     [](const ScratchDir& dir, SessionOptions&) {
       dir.Write("ZORVIK.CFG", kConfig);
       fs::permissions(dir / "ZORVIK.CFG", fs::perms::none);
       WritableOldHeader(dir);
     },
     75,
     kOldHeader,
     /*starves_descriptors=*/false,
     /*relies_on_permissions=*/true,
     {kConfigurationUnreadable, kUntouched}},
    {"OverlongLineInTheMiddle",
     [](const ScratchDir& dir, SessionOptions&) {
       dir.Write("ZORVIK.CFG", "ClkCol 14,1\r\n" + std::string(32751, 'x') + "\r\nCol1 1,2\r\n");
     },
     15,
     kFirstStatement,
     false,
     false,
     {U"zvsw: ZORVIK.CFG:2: die Zeile ist länger als 32.750 Bytes", kBeforeLine2}},
};

class FaultTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  ScratchDir dir_;
};

TEST_P(FaultTest, EndsKeepingWhatWasWrittenBeforeAndTellsBelowTheTitleFrame) {
  const FaultCase& fault = GetParam();
  if (kSanitizedTool && fault.starves_descriptors) {
    GTEST_SKIP() << "a sanitized tool needs spare file descriptors";
  }
  SessionOptions options;
  options.working_directory = dir_.path();
  fault.setup(dir_, options);
  if (fault.relies_on_permissions) {
    if (const std::optional<std::string> problem = PrepareUnprivilegedRun(options)) {
      GTEST_SKIP() << problem.value();
    }
  }
  PtySession session(options);
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end) << "still running; screen:\n" << session.ScreenText();
  EXPECT_EQ(end->exit_status, fault.exit_status) << "ended by signal " << end->signal;
  EXPECT_EQ(HeaderState(dir_), fault.header);
  // The title frame as it was drawn, the message from the row below it on.
  EXPECT_TRUE(ShowsScreen(session, Draw({kTitleFrame, MessageRows(4, fault.message)})));
  EXPECT_EQ(session.Cursor(), Position(RowAfterMessage(4, fault.message), 1));
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(ModesRestored(session));
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                           return std::string(param.param.name);
                         });

// The tool has written the whole header and waits for its key.
class KeyWaitTest : public ::testing::Test {
 protected:
  void Start(bool ignore_hangup = false) {
    dir_.Write("ZORVIK.CFG", kConfig);
    SessionOptions options;
    options.working_directory = dir_.path();
    options.ignore_hangup = ignore_hangup;
    session_.emplace(options);
    ASSERT_TRUE(session_->WaitForText("[TASTE]")) << session_->ScreenText();
  }

  ScratchDir dir_;
  std::optional<PtySession> session_;
};

class EndingSignalTest : public KeyWaitTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignalTest, RestoresTheTerminalAndEndsByTheSignal) {
  ASSERT_NO_FATAL_FAILURE(Start());
  session_->Signal(GetParam());
  const std::optional<ProcessEnd> end = session_->WaitForExit();
  ASSERT_TRUE(end) << "the signal did not end the tool";
  EXPECT_EQ(end->signal, GetParam()) << "exit status " << end->exit_status;
  EXPECT_TRUE(ModesRestored(*session_));
  EXPECT_EQ(session_->PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(ShowsScreen(*session_, Draw({kTitleFrame, CompletionPanel()})));
  EXPECT_EQ(dir_.Read("ZVDAT.MH"), kCompleteHeader);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::string(sigabbrev_np(param.param));
                         });

// A hang-up ends the tool by SIGHUP; where SIGHUP is ignored, the closed
// input ends the key wait and the completed run. Either way the tool must
// not go on waiting for a key that cannot come. (The terminal's modes cannot
// be read once it has hung up.)
struct HangUpCase {
  const char* name;
  bool ignore_hangup;
  ProcessEnd end;
};

void PrintTo(const HangUpCase& hang_up, std::ostream* out) {
  *out << hang_up.name;
}

class HangUpTest : public KeyWaitTest, public ::testing::WithParamInterface<HangUpCase> {};

TEST_P(HangUpTest, EndsTheTool) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam().ignore_hangup));
  session_->HangUp();
  const std::optional<ProcessEnd> end = session_->WaitForExit();
  ASSERT_TRUE(end) << "still waiting after the hang-up";
  EXPECT_EQ(end->signal, GetParam().end.signal);
  EXPECT_EQ(end->exit_status, GetParam().end.exit_status);
  EXPECT_TRUE(ShowsScreen(*session_, Draw({kTitleFrame, CompletionPanel()})));
  EXPECT_EQ(dir_.Read("ZVDAT.MH"), kCompleteHeader);
}

INSTANTIATE_TEST_SUITE_P(HangUps, HangUpTest,
                         ::testing::Values(HangUpCase{"BySignal", false, {-1, SIGHUP}},
                                           HangUpCase{"WithSignalIgnored", true, {0, 0}}),
                         [](const ::testing::TestParamInfo<HangUpCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace zvsw::testing

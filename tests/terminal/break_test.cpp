// Ctrl+C while the tool waits for its configuration or converts a long one:
// the configuration is a FIFO that the test writes. The title frame is on the
// screen before the configuration is opened; Ctrl+C ends the run at once
// with status 130, the header keeps every statement written before, each
// whole with its CR LF, and no count statement. (Ctrl+C during a read that
// waits is among the scenarios of every build: tool_in_terminal_test.cpp.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

#include "support/scratch_dir.h"
#include "terminal/pty_session.h"
#include "terminal/screen_expectations.h"

namespace zvsw::testing {
namespace {

const std::string kLine = "ClkCol 14,1\r\n";
const std::string kStatement = "clkcol:= 30;\r\n";

// The writing end of the configuration FIFO, opened once the tool has opened
// its reading end; closed with the object. Writing on after the tool has
// ended fails instead of ending the test (SIGPIPE).
class ConfigurationWriter {
 public:
  ConfigurationWriter() { signal(SIGPIPE, SIG_IGN); }
  ~ConfigurationWriter() {
    if (fd_ >= 0) close(fd_);
  }
  // True once open.
  bool Open(const ScratchDir& dir) {
    fd_ = open((dir / "ZORVIK.CFG").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    return fd_ >= 0;
  }
  // Writes as many whole lines as the FIFO takes now.
  void Feed() {
    const std::string lines = [] {
      std::string text;
      for (int i = 0; i < 64; ++i) text += kLine;
      return text;
    }();
    while (write(fd_, lines.data(), lines.size()) > 0) {
    }
  }

 private:
  int fd_ = -1;
};

// How many whole statements the header holds; -1 when it holds anything else.
int WholeStatements(const std::string& header) {
  if (header.size() % kStatement.size() != 0) return -1;
  for (std::size_t at = 0; at < header.size(); at += kStatement.size()) {
    if (header.compare(at, kStatement.size(), kStatement) != 0) return -1;
  }
  return static_cast<int>(header.size() / kStatement.size());
}

// Where the run stands when Ctrl+C comes; returns the fewest statements the
// header must then hold.
using Prepare = std::function<int(PtySession&, const ScratchDir&, ConfigurationWriter&)>;

struct BreakCase {
  const char* name;
  Prepare prepare;
  // Feeds the configuration until the run has ended.
  bool keep_feeding = false;
};

void PrintTo(const BreakCase& c, std::ostream* out) {
  *out << c.name;
}

// No writer: the open waits.
int BlockedInTheOpen(PtySession&, const ScratchDir&, ConfigurationWriter&) {
  return 0;
}

// The writer never stops: the conversion would go on for ever.
int InALongConversion(PtySession& session, const ScratchDir& dir, ConfigurationWriter& writer) {
  EXPECT_TRUE(session.PumpUntil([&] { return writer.Open(dir); }));
  EXPECT_TRUE(session.PumpUntil([&] {
    writer.Feed();
    return WholeStatements(dir.Read("ZVDAT.MH")) >= 1000;
  }));
  return 1000;
}

const BreakCase kBreakCases[] = {
    {"BlockedInTheOpen", BlockedInTheOpen},
    {"InALongConversion", InALongConversion, /*keep_feeding=*/true},
};

class BreakTest : public ::testing::TestWithParam<BreakCase> {
 protected:
  ScratchDir dir_;
};

TEST_P(BreakTest, CtrlCEndsTheRunWithWholeStatementsOnly) {
  const BreakCase& c = GetParam();
  ASSERT_EQ(mkfifo((dir_ / "ZORVIK.CFG").c_str(), 0600), 0);
  SessionOptions options;
  options.working_directory = dir_.path();
  PtySession session(options);
  // The title frame is shown before the configuration is opened.
  ASSERT_TRUE(ShowsScreenSoon(session, Draw({kTitleFrame}), kCursorAfterTitleFrame));
  ConfigurationWriter writer;
  const int least = c.prepare(session, dir_, writer);
  ASSERT_FALSE(HasFailure());

  session.Send("\x03");
  std::optional<ProcessEnd> end;
  ASSERT_TRUE(session.PumpUntil([&] {
    if (c.keep_feeding) writer.Feed();
    end = session.WaitForExit(milliseconds(0));
    return end.has_value();
  })) << "Ctrl+C did not end the run";
  EXPECT_EQ(end->exit_status, 130) << "ended by signal " << end->signal;
  if (least == 0) {
    EXPECT_FALSE(dir_.Exists("ZVDAT.MH"));
  } else {
    EXPECT_GE(WholeStatements(dir_.Read("ZVDAT.MH")), least) << dir_.Read("ZVDAT.MH").size();
  }
  EXPECT_TRUE(ShowsScreen(session, Draw({kTitleFrame})));
  EXPECT_EQ(session.Cursor(), kCursorAfterTitleFrame);
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(ModesRestored(session));
}

INSTANTIATE_TEST_SUITE_P(Breaks, BreakTest, ::testing::ValuesIn(kBreakCases),
                         [](const ::testing::TestParamInfo<BreakCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace zvsw::testing

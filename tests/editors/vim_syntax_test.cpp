// The installed syntax file for vim, read back without a terminal: vim
// -Nu NONE -es runs a script that opens a configuration and writes, for each
// character of each line, the highlight group that its colour comes from
// (synIDtrans of synID), and the file type that vim gave each file name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "editors/installed_share.h"
#include "editors/syntax_cases.h"
#include "support/deadline.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

// The highlight group behind each kind of character.
std::string GroupOf(char look) {
  switch (look) {
    case 'k':
      return "Statement";
    case 'v':
      return "Constant";
    case 'c':
      return "Comment";
    case 'n':
      return "zorvikNoEffect";
    case 'w':
      return "Todo";
  }
  return "?";
}

char LookOf(const std::string& group) {
  for (char look : std::string("kvcnw")) {
    if (GroupOf(look) == group) return look;
  }
  return '?';
}

// Runs vim on the script in the directory, with UTF-8 as its locale and the
// directory as its home; true when it ended, with status 0, in time.
::testing::AssertionResult RunVim(const ScratchDir& dir, const std::string& script) {
  dir.Write("test.vim", script);
  const std::string home = "HOME=" + dir.path().string();
  std::vector<const char*> argv = {ZVSW_VIM, "-Nu", "NONE", "-i",       "NONE",
                                   "-n",     "-es", "-S",   "test.vim", nullptr};
  std::vector<const char*> environment = {home.c_str(), "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin",
                                          nullptr};
  const std::string directory = dir.path().string();
  const std::string log = (dir / "vim.log").string();
  const pid_t child = fork();
  if (child < 0) return ::testing::AssertionFailure() << "fork failed";
  if (child == 0) {
    // Standard input at its end: a script that stops early does not leave
    // vim waiting for commands.
    const int input = open("/dev/null", O_RDONLY);
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || output < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 ||
        dup2(output, 2) < 0 || chdir(directory.c_str()) != 0) {
      _exit(126);
    }
    execve(argv[0], const_cast<char* const*>(argv.data()),
           const_cast<char* const*>(environment.data()));
    _exit(127);
  }
  int status = 0;
  const bool ended = Eventually([&] { return waitpid(child, &status, WNOHANG) == child; },
                                Deadline(std::chrono::seconds(20)));
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return ::testing::AssertionFailure() << "vim still runs after its deadline";
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return ::testing::AssertionFailure() << "vim ended with wait status " << status << ":\n"
                                         << dir.Read("vim.log");
  }
  return ::testing::AssertionSuccess();
}

// The script's start: vim with the installed files first on its runtime path.
std::string ScriptStart() {
  return "if !has('syntax')\n"
         "  call writefile(['this vim has no syntax highlighting'], 'result.txt')\n"
         "  qa!\n"
         "endif\n"
         "set rtp^=" +
         (InstalledShare() / "vim" / "vimfiles").string() +
         "\n"
         "filetype on\n"
         "syntax on\n"
         "let s:out = []\n";
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// Opens ZORVIK.CFG and writes its file type and encoding, then for each line
// the highlight group of each character, separated by commas.
constexpr char kGroupsOfEveryCharacter[] = R"vim(edit ZORVIK.CFG
call add(s:out, &filetype . ' ' . &fileencoding)
for s:row in range(1, line('$'))
  let s:line = getline(s:row)
  let s:groups = []
  for s:character in range(strchars(s:line))
    let s:column = byteidx(s:line, s:character) + 1
    call add(s:groups, synIDattr(synIDtrans(synID(s:row, s:column, 1)), 'name'))
  endfor
  call add(s:out, join(s:groups, ','))
endfor
call writefile(s:out, 'result.txt')
qa!
)vim";

class VimSyntaxTest : public ::testing::Test {
 protected:
  // Opens the cases as one file and checks how every character looks.
  void ExpectLooks(const std::vector<SyntaxCase>& cases, const std::string& encoding) {
    dir_.Write("ZORVIK.CFG", FileOf(cases));
    ASSERT_TRUE(RunVim(dir_, ScriptStart() + kGroupsOfEveryCharacter));
    const std::vector<std::string> result = Split(dir_.Read("result.txt"), '\n');
    ASSERT_EQ(result.size(), cases.size() + 1) << dir_.Read("result.txt");
    ASSERT_EQ(result[0], "zorvik " + encoding);
    for (std::size_t row = 0; row < cases.size(); ++row) {
      const std::vector<std::string> groups = Split(result[row + 1], ',');
      std::string seen;
      for (const std::string& group : groups) seen += LookOf(group);
      EXPECT_EQ(seen, cases[row].look) << "line " << row + 1 << ": \"" << cases[row].line
                                       << "\" (groups " << result[row + 1] << ")";
    }
  }

  ScratchDir dir_;
};

TEST_F(VimSyntaxTest, ShowsWhichLinesOfAUtf8FileTakeEffect) {
  ExpectLooks(Utf8Cases(), "utf-8");
}

// vim reads a file that is no UTF-8 as Latin-1: a byte is a character.
TEST_F(VimSyntaxTest, ShowsWhichLinesOfACodePage437FileTakeEffect) {
  ExpectLooks(Cp437Cases(), "latin1");
}

TEST_F(VimSyntaxTest, KnowsEveryKeywordInItsLetterCaseAtTheStartOfALine) {
  ExpectLooks(KeywordCases(), "utf-8");
}

// vim's own file type for *.cfg in any letter case gives way for ZORVIK.CFG
// alone.
TEST_F(VimSyntaxTest, TakesZorvikCfgInAnyLetterCaseAndNoOtherCfg) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {"ZORVIK.CFG", "zorvik"}, {"zorvik.cfg", "zorvik"}, {"Zorvik.Cfg", "zorvik"},
      {"other.cfg", "cfg"},     {"myzorvik.cfg", "cfg"},  {"ZORVIK.CFGX", ""},
  };
  std::string script = ScriptStart();
  for (const auto& [name, type] : names) {
    dir_.Write(name, "Body 3,19\n");
    script += "edit " + name + "\ncall add(s:out, &filetype)\n";
  }
  script += "call writefile(s:out, 'result.txt')\nqa!\n";
  ASSERT_TRUE(RunVim(dir_, script));
  const std::vector<std::string> types = Split(dir_.Read("result.txt"), '\n');
  ASSERT_EQ(types.size(), names.size()) << dir_.Read("result.txt");
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(types[i], names[i].second) << names[i].first;
  }
}

}  // namespace
}  // namespace zvsw::testing

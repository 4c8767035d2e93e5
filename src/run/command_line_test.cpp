/*
 * Checks how the option words are read and whether the help text agrees with them. The reading is
 * tried with "/?" switched off and on, so both customs are covered on whichever system the test
 * runs. The help text is taken apart as a string: its usage line, its exit statuses and the width
 * of its lines.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvsw {
namespace {

using enum Request;

// The parameter owns the pointers for the length of the call, since ReadCommandLine takes a span
// that only views them.
Request Read(std::vector<const char*> words, bool slash_asks_for_help) {
  return ReadCommandLine(words, slash_asks_for_help);
}

TEST(CommandLine, OnlyTheExactOptionWordsCount) {
  const struct {
    std::vector<const char*> words;
    Request on_posix;
    Request on_windows;  // "/?" asks for the help there
  } cases[] = {
      {{}, kRun, kRun},
      {{"ignored-argument"}, kRun, kRun},
      {{"--help"}, kHelp, kHelp},
      {{"-h"}, kHelp, kHelp},
      {{"--version"}, kVersion, kVersion},
      {{"/?"}, kRun, kHelp},
      {{"x", "--version"}, kVersion, kVersion},       // anywhere on the line
      {{"--version", "--help"}, kVersion, kVersion},  // the first one counts
      {{"-h", "--version"}, kHelp, kHelp},
      {{"--HELP"}, kRun, kRun},
      {{"-H"}, kRun, kRun},
      {{"-help"}, kRun, kRun},
      {{"--help=yes"}, kRun, kRun},
      {{"--helper"}, kRun, kRun},
      {{"--versio"}, kRun, kRun},
      {{"-v"}, kRun, kRun},
      {{"-?"}, kRun, kRun},
      {{"/h"}, kRun, kRun},
      {{"/?x"}, kRun, kRun},
      {{""}, kRun, kRun},
  };
  for (const auto& c : cases) {
    std::string line;
    // The joined words serve only to name the case when it fails.
    for (const char* word : c.words) line += std::string(word) + " ";
    EXPECT_EQ(Read(c.words, false), c.on_posix) << line;
    EXPECT_EQ(Read(c.words, true), c.on_windows) << line;
  }
}

// The usage line lists the options as the tool reads them, the short one too.
TEST(CommandLine, UsageLineListsEveryOptionTheToolAnswers) {
  const std::string help = HelpText();
  const std::string usage = help.substr(0, help.find('\n'));
  const std::string start = "Aufruf: zvsw [";
  ASSERT_EQ(usage.rfind(start, 0), 0u) << usage;
  ASSERT_EQ(usage.back(), ']') << usage;
  const std::string listed = usage.substr(start.size(), usage.size() - start.size() - 1);
  std::vector<std::string> options;
  for (std::size_t from = 0;;) {
    // At the last option `bar` is npos; substr then cuts the huge count to what is left, so that
    // word is stored before the loop ends.
    const std::size_t bar = listed.find(" | ", from);
    options.push_back(listed.substr(from, bar - from));
    if (bar == std::string::npos) break;
    from = bar + 3;
  }
  EXPECT_EQ(options, (std::vector<std::string>{"-h", "--help", "--version"})) << usage;
  for (const std::string& option : options) {
    // Reads each listed word back, so an option that the help names but the tool ignores fails
    // here.
    EXPECT_NE(Read({option.c_str()}, false), kRun) << option;
  }
}

TEST(CommandLine, HelpNamesTheOptionsAndEveryExitStatusWithinEightyColumns) {
  const std::string help = HelpText();
  for (const char* word :
       {"--help", "-h", "/?", "--version", "ZORVIK.CFG", "ZVDAT.MH", "man zvsw"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  // The blanks and commas are part of the search: "  5 " cannot be found inside "  15 ".
  for (const char* status : {"  0 ", "  5 ", "  6 ", "  15 ", "  53 ", "  65 ", "57, ", "61, ",
                             "67, ", "70-72", "75, ", " 76\n", "  130 "}) {
    EXPECT_NE(help.find(status), std::string::npos) << status;
  }
  // The loop below relies on this: without a final line feed, find would return npos, end + 1
  // would wrap to 0 and the loop would start again.
  ASSERT_EQ(help.back(), '\n');
  std::size_t start = 0;
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    const std::string line = help.substr(start, end - start);
    // Characters, not bytes: a UTF-8 continuation byte starts none.
    std::size_t characters = 0;
    // "ü" is the bytes C3 BC: C3 counts, while BC & C0 gives 80 and does not.
    for (char byte : line) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    EXPECT_LE(characters, 80u) << line;
    start = end + 1;
  }
}

}  // namespace
}  // namespace zvsw

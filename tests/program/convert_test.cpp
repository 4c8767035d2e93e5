// The built tool converts configuration files into exact header bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program/example_config.h"
#include "program/run_tool.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

// Joins lines, each ended by CR LF.
std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// One run of the tool: the bytes it reads, the bytes it must write and the status it must end
// with. The expected header is what stands in the file after the run, even after a failed one.
struct Conversion {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* name;
  // Taken byte for byte, since line ends, a byte-order mark and the length of a line are
  // themselves under test. A line of 32750 bytes still passes and one of 32751 fails, whether it
  // ends in CR LF or LF alone. A 0x1A byte ends the data, so a keyword line after it writes
  // nothing.
  std::string config;
  // A run that succeeds closes the header with midx, the number of Magic lines. A run that fails
  // leaves the lines written up to then and no midx, which is how a cut-off header can be told
  // from a whole one.
  std::string header;
  // In the cases below it is 5 when a value lacks the comma it needs, 15 when a line is too long
  // and 65 when a character has no place in code page 437.
  int exit_status;
};

class ConvertTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(ConvertTest, WritesTheExactHeader) {
  const Conversion& c = GetParam();
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", c.config);
  ToolResult result = RunTool(dir.path());
  // A wrong status does not stop the test, so the header is compared as well and both differences
  // show up in one run.
  EXPECT_EQ(result.exit_status, c.exit_status);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), c.header);
}

// A colour pair becomes foreground + 16 * background: \"ClkCol 14,1\" gives 14 + 16 = 30, and
// \"ColBar7,1E1\" gives 7 + 16 * 10 = 167, as 1E1 is read as ten. Backslashes are doubled in the
// values of FLayout and Magic but not in those of Pseudo, and a quote inside a value is copied as
// it is. Only the first comma splits a value, so \"Clock 1,2,3\" gives 1 and \"2,3\". HelpOnError
// is TRUE for exactly \"on\"; a capital letter, a trailing blank or a tab before it gives FALSE.
INSTANTIATE_TEST_SUITE_P(
    Configurations, ConvertTest,
    ::testing::Values(
        Conversion{"typical", CrLf({"; Farben", "ClkCol 14,1"}),
                   CrLf({"clkcol:= 30;", "midx:= 0;"}), 0},
        Conversion{"empty", "", CrLf({"midx:= 0;"}), 0},
        Conversion{"worked_example",
                   CrLf({"; Layout", "FLayout C:\\LAYOUT\\MAIN.LAY", "Body 3,20",
                         "InputPos 22,10,40", "ClkCol 14,1", "HelpOnError on",
                         "Magic Mail, C:\\MAIL\\MAIL.EXE", "Pseudo Gast, Besucher", "Beep 1,2"}),
                   CrLf({"flayout:=\"C:\\\\LAYOUT\\\\MAIN.LAY\";", "toplines:=3;", "body:=20;",
                         "ipz:=22;", "ips:=10;", "ipb:=40;", "clkcol:= 30;", "hoe:=TRUE;",
                         "mgname[ 1]:=\"Mail\";", "mgpath[ 1]:=\"C:\\\\MAIL\\\\MAIL.EXE\";",
                         "pseudonm:=\"Gast\";", "pseudodsc:=\" Besucher\";", "midx:= 1;"}),
                   0},
        Conversion{"magic_entries", CrLf({"Magic A ,  C:\\X,Y", "Magic ,C:\\Z", "Magic B,"}),
                   CrLf({"mgname[ 1]:=\"A \";", "mgpath[ 1]:=\"C:\\\\X,Y\";", "mgname[ 2]:=\"\";",
                         "mgpath[ 2]:=\"C:\\\\Z\";", "mgname[ 3]:=\"B\";", "mgpath[ 3]:=\"\";",
                         "midx:= 3;"}),
                   0},
        Conversion{"help_and_help_on_error",
                   CrLf({"Help OnError on", "HelpOnErroron", "HelpOnError On", "HelpOnError on ",
                         "HelpOnError\ton", "HelpOnError", "Help\tx", "Help", "Help   x"}),
                   CrLf({"help:=\"OnError on\";", "hoe:=TRUE;", "hoe:=FALSE;", "hoe:=FALSE;",
                         "hoe:=FALSE;", "hoe:=FALSE;", "help:=\"x\";", "midx:= 0;"}),
                   0},
        Conversion{"keyword_runs_into_value", CrLf({"Col12,1", "ColBar7,1E1", "Col1 2 3,4"}),
                   CrLf({"col1:= 18;", "colbar:= 167;", "col1:= 66;", "midx:= 0;"}), 0},
        Conversion{
            "fields_keep_blanks_and_commas",
            CrLf({"Body 3, 20", "Clock 1,2,3", "Pseudo A\\B, C", "FLayout  A\"B \x81 "}),
            CrLf({"toplines:=3;", "body:= 20;", "clockz:=1;", "clocks:=2,3;", "pseudonm:=\"A\\B\";",
                  "pseudodsc:=\" C\";", "flayout:=\"A\"B \x81 \";", "midx:= 0;"}),
            0},
        Conversion{"no_match_writes_nothing",
                   CrLf({"clkcol 14,1", " ClkCol 14,1", "CLKCOL 14,1", " ; x", "Col",
                         "\xEF\xBB\xBF"
                         "Col1 1,1"}),
                   CrLf({"midx:= 0;"}), 0},
        Conversion{"missing_comma_in_the_middle",
                   CrLf({"ClkCol 14,1", "Body 3,20", "CtrCol 14", "Col1 1,2"}),
                   CrLf({"clkcol:= 30;", "toplines:=3;", "body:=20;"}), 5},
        Conversion{"magic_without_comma", CrLf({"Magic A,B", "Magic AB", "Magic C,D"}),
                   CrLf({"mgname[ 1]:=\"A\";", "mgpath[ 1]:=\"B\";"}), 5},
        Conversion{"empty_values", CrLf({"FLayout", "HelpOnError   "}),
                   CrLf({"flayout:=\"\";", "hoe:=FALSE;", "midx:= 0;"}), 0},
        Conversion{"empty_value_of_a_pair", CrLf({"FLayout", "Body"}), CrLf({"flayout:=\"\";"}), 5},
        Conversion{"line_of_32751_bytes",
                   CrLf({"ClkCol 14,1", std::string(32751, 'x'), "Col1 1,2"}),
                   CrLf({"clkcol:= 30;"}), 15},
        Conversion{"line_of_32750_bytes",
                   CrLf({"ClkCol 14,1", std::string(32750, 'x'), "Col1 1,2"}),
                   CrLf({"clkcol:= 30;", "col1:= 33;", "midx:= 0;"}), 0},
        Conversion{"data_ends_at_0x1a",
                   "ClkCol 14,1\r\n\x1a"
                   "Col1 2,3\r\n",
                   CrLf({"clkcol:= 30;", "midx:= 0;"}), 0},
        // Line ends of every kind, and the byte-order mark.
        Conversion{"lf_line_ends", "; Farben\nClkCol 14,1\nMagic Mail, C:\\MAIL\\MAIL.EXE\n",
                   CrLf({"clkcol:= 30;", "mgname[ 1]:=\"Mail\";",
                         "mgpath[ 1]:=\"C:\\\\MAIL\\\\MAIL.EXE\";", "midx:= 1;"}),
                   0},
        Conversion{"lf_ends_a_value", "Clock 1,2\nBody 3,4\n",
                   CrLf({"clockz:=1;", "clocks:=2;", "toplines:=3;", "body:=4;", "midx:= 0;"}), 0},
        Conversion{"lf_cr_is_two_line_ends", "ClkCol 14,1\n\rCol1 1,2\n\r\nCol2 2,3",
                   CrLf({"clkcol:= 30;", "col1:= 33;", "col2:= 50;", "midx:= 0;"}), 0},
        Conversion{"cr_cr_lf_is_two_line_ends", "ClkCol 14,1\r\r\nCol1 1,2\r\r\n",
                   CrLf({"clkcol:= 30;", "col1:= 33;", "midx:= 0;"}), 0},
        Conversion{"lf_after_cr_lf_ends_an_empty_line", "ClkCol 14,1\r\n\nCol1 1,2\n\n",
                   CrLf({"clkcol:= 30;", "col1:= 33;", "midx:= 0;"}), 0},
        Conversion{"byte_order_mark_skipped",
                   "\xEF\xBB\xBF"
                   "ClkCol 14,1\r\nCol1 1,2\r\n",
                   CrLf({"clkcol:= 30;", "col1:= 33;", "midx:= 0;"}), 0},
        Conversion{"byte_order_mark_and_lf", "\xEF\xBB\xBF; Farben\nClkCol 14,1\n",
                   CrLf({"clkcol:= 30;", "midx:= 0;"}), 0},
        // Inside a line it is the character U+FEFF, which code page 437 lacks.
        Conversion{"byte_order_mark_inside_a_value_fails", "Col1 1,2\nFLayout A\xEF\xBB\xBF\\B\n",
                   CrLf({"col1:= 33;"}), 65},
        Conversion{"second_byte_order_mark_stays",
                   "\xEF\xBB\xBF\xEF\xBB\xBF"
                   "ClkCol 14,1\nCol1 1,2\n",
                   CrLf({"col1:= 33;", "midx:= 0;"}), 0},
        Conversion{"lf_line_of_32750_bytes",
                   "ClkCol 14,1\n" + std::string(32750, 'x') + "\nCol1 1,2\n",
                   CrLf({"clkcol:= 30;", "col1:= 33;", "midx:= 0;"}), 0},
        Conversion{"lf_line_of_32751_bytes",
                   "ClkCol 14,1\n" + std::string(32751, 'x') + "\nCol1 1,2\n",
                   CrLf({"clkcol:= 30;"}), 15}),
    [](const ::testing::TestParamInfo<Conversion>& param) { return param.param.name; });

// The example configuration with its CR LF line ends replaced by `line_ends`
// in turn, one line after the other.
std::string ExampleWith(const std::vector<std::string>& line_ends) {
  // The length is passed along, so a zero byte in the array would not cut the copy short.
  const std::string example(kExampleConfig, sizeof kExampleConfig);
  std::string config;
  std::size_t line = 0;
  for (std::size_t at = 0; at < example.size();) {
    std::size_t end = example.find("\r\n", at);
    // A last line without CR LF runs to the end of the text and gets no line end in the copy
    // either.
    if (end == std::string::npos) end = example.size();
    config += example.substr(at, end - at);
    // The line ends are used in rotation: with five of them, the sixth line takes the first again.
    // The list must not be empty, as the remainder would then divide by zero.
    if (end < example.size()) config += line_ends[line++ % line_ends.size()];
    // Steps over the two bytes of CR LF; after an unended last line this lies past the end and
    // stops the loop.
    at = end + 2;
  }
  return config;
}

TEST(Convert, ExampleGivesOneHeaderWithAnyLineEnds) {
  ScratchDir dir;
  // With CR LF as the only line end the copy equals the example itself, so this run gives the
  // header that the other variants are measured against.
  dir.Write("ZORVIK.CFG", ExampleWith({"\r\n"}));
  ASSERT_EQ(RunTool(dir.path()).exit_status, 0);
  const std::string header = dir.Read("ZVDAT.MH");
  // Every keyword line of the example writes (three of them Magic lines).
  ASSERT_TRUE(header.ends_with("\r\nmidx:= 3;\r\n")) << header;
  // Keeps the comparisons below from passing on a header that is almost empty.
  ASSERT_GT(header.size(), 1000u);

  const struct {
    const char* name;
    std::string config;
  } cases[] = {
      {"LF", ExampleWith({"\n"})},
      {"CR", ExampleWith({"\r"})},
      {"mixed", ExampleWith({"\r\n", "\n", "\r", "\n", "\n"})},
      {"LF and a byte-order mark", "\xEF\xBB\xBF" + ExampleWith({"\n"})},
      {"CR LF and a byte-order mark", "\xEF\xBB\xBF" + ExampleWith({"\r\n"})},
  };
  for (const auto& c : cases) {
    // A folder of its own for each variant, so that a header left by an earlier run cannot pass
    // for this one's.
    ScratchDir other;
    other.Write("ZORVIK.CFG", c.config);
    EXPECT_EQ(RunTool(other.path()).exit_status, 0) << c.name;
    EXPECT_EQ(other.Read("ZVDAT.MH"), header) << c.name;
  }
}

TEST(Convert, TenAndMoreMagicLinesTakeTwoDigitIndexes) {
  ScratchDir dir;
  std::string config;
  std::string header;
  // Eleven lines carry the index from one digit to two. The blank after the bracket is fixed and
  // no padding: \"[ 9]\" is followed by \"[ 10]\", not by \"[10]\".
  for (int i = 1; i <= 11; ++i) {
    config += "Magic M" + std::to_string(i) + ",P\r\n";
    header += "mgname[ " + std::to_string(i) + "]:=\"M" + std::to_string(i) + "\";\r\n";
    header += "mgpath[ " + std::to_string(i) + "]:=\"P\";\r\n";
  }
  header += "midx:= 11;\r\n";
  dir.Write("ZORVIK.CFG", config);
  EXPECT_EQ(RunTool(dir.path()).exit_status, 0);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), header);
  // A second run rewrites the header from empty and counts from 1 again.
  EXPECT_EQ(RunTool(dir.path()).exit_status, 0);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), header);
}

// Status 53 stands for a missing configuration and 75 for a directory in its place. In both cases
// the tool must give up before it creates or empties the header.
TEST(Convert, UnusableConfigurationLeavesTheHeaderAlone) {
  const struct {
    const char* name;
    // Prepares the folder before the runs; for the missing file it does nothing.
    std::function<void(const ScratchDir&)> make_config;
    int exit_status;
  } cases[] = {
      {"missing", [](const ScratchDir&) {}, 53},
      {"a directory",
       [](const ScratchDir& dir) { std::filesystem::create_directory(dir / "ZORVIK.CFG"); }, 75},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    c.make_config(dir);
    EXPECT_EQ(RunTool(dir.path()).exit_status, c.exit_status) << c.name;
    // The first run starts without a header, the second with an old one: creating a file and
    // overwriting one are separate mistakes, and each run shows only one of them.
    EXPECT_FALSE(dir.Exists("ZVDAT.MH")) << c.name << ": a header was created";
    dir.Write("ZVDAT.MH", "old:=1;\r\n");
    EXPECT_EQ(RunTool(dir.path()).exit_status, c.exit_status) << c.name;
    EXPECT_EQ(dir.Read("ZVDAT.MH"), "old:=1;\r\n") << c.name;
  }
}

// The configuration lies one level above the folder in which the tool runs. A search through
// parent folders would find it and end with 0, so 53 proves that there is none.
TEST(Convert, OnlyTheCurrentDirectoryIsLookedIn) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "sub");
  dir.Write("ZORVIK.CFG", "ClkCol 14,1\r\n");
  EXPECT_EQ(RunTool(dir / "sub").exit_status, 53);
  EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "ZVDAT.MH"));
}

}  // namespace
}  // namespace zvsw::testing

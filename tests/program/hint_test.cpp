// Lines that write nothing but look meant as keyword lines are named on
// standard error after the run, as hints; the header, the exit status and
// the screen stay as they are without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/example_config.h"
#include "program/run_tool.h"
#include "support/scratch_dir.h"
#include "support/utf16.h"

namespace zvsw::testing {
namespace {

struct Line {
  std::string text;
  std::string hint;  // what follows "zvsw: ZORVIK.CFG:<line>: Hinweis: "; empty: none
};

// Near misses among lines that must stay quiet, and two keyword lines.
const std::vector<Line> kLines = {
    {"ClkCol 14,1", ""},
    {"clkcol 14,1",
     "„clkcol“ ist kein Schlüsselwort; gemeint ist wohl „ClkCol“ (Groß- und Kleinschreibung "
     "zählt)."},
    {" ClkCol 14,1",
     "vor „ClkCol“ steht ein Leerzeichen; ein Schlüsselwort gilt nur am "
     "Zeilenanfang."},
    {"\t\tBody 3,20", "vor „Body“ stehen Tabulatoren; ein Schlüsselwort gilt nur am Zeilenanfang."},
    {" \tBody 3,20",
     "vor „Body“ stehen Leerzeichen und Tabulatoren; ein Schlüsselwort gilt nur am Zeilenanfang."},
    {"ColBr 1,1", "„ColBr“ ist kein Schlüsselwort; gemeint ist wohl „ColBar“."},
    {"BODY 3,20",
     "„BODY“ ist kein Schlüsselwort; gemeint ist wohl „Body“ (Groß- und Kleinschreibung zählt)."},
    {"Bdoy 3,20", "„Bdoy“ ist kein Schlüsselwort; gemeint ist wohl „Body“."},
    {"Pseduo Gast,Besucher", "„Pseduo“ ist kein Schlüsselwort; gemeint ist wohl „Pseudo“."},
    {"  clkcol 1,2",
     "„clkcol“ ist kein Schlüsselwort; gemeint ist wohl „ClkCol“ am Zeilenanfang (Groß- und "
     "Kleinschreibung zählt)."},
    {"Help\tC:\\HILFE.HLP",
     "„Help“ ist ohne folgendes Leerzeichen kein Schlüsselwort; gemeint ist wohl „Help “ mit "
     "Leerzeichen."},
    {"Help",
     "„Help“ ist ohne folgendes Leerzeichen kein Schlüsselwort; gemeint ist wohl „Help “ "
     "mit Leerzeichen."},
    {"MWCCol 1,2",
     "„MWCCol“ ist kein Schlüsselwort; gemeint ist wohl „MWCol“, „MWHCol“, „MWFCol“, „MWMCol“ "
     "oder „MWDCol“."},
    {"Magik Mail,C:\\MAIL.EXE", "„Magik“ ist kein Schlüsselwort; gemeint ist wohl „Magic“."},
    // Quiet: comments, empty lines, free text near no keyword, a keyword
    // running into its value, and characters code page 437 lacks in a line
    // that writes nothing.
    {"; clkcol 14,1", ""},
    {"", ""},
    {"   ", ""},
    {" ; Farben", ""},
    {"Beep 1,2", ""},
    {"Col8 1,2", ""},
    {"Die Mailbox am Fluss", ""},
    {"Preis: 5 \xE2\x82\xAC", ""},
    {"ClkCol14,1", ""},
    {"Help C:\\HILFE.HLP", ""},
};

const std::string kHeader =
    "clkcol:= 30;\r\nclkcol:= 30;\r\nhelp:=\"C:\\\\HILFE.HLP\";\r\nmidx:= 0;\r\n";

std::string Config(const std::string& line_end) {
  std::string config;
  for (const Line& line : kLines) config += line.text + line_end;
  return config;
}

std::string Hints() {
  std::string hints;
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    if (kLines[i].hint.empty()) continue;
    hints += "zvsw: ZORVIK.CFG:" + std::to_string(i + 1) + ": Hinweis: " + kLines[i].hint +
             " Die Zeile bleibt ohne Wirkung.\n";
  }
  return hints;
}

TEST(Hints, NameLinesThatLookMeantAndChangeNothing) {
  for (const std::string& config :
       {Config("\r\n"), Config("\n"), "\xEF\xBB\xBF" + Config("\n"), Utf16(Config("\r\n"), true)}) {
    ScratchDir dir;
    dir.Write("ZORVIK.CFG", config);
    const ToolResult result = RunTool(dir.path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(dir.Read("ZVDAT.MH"), kHeader);
    EXPECT_EQ(result.error, Hints());
  }
}

TEST(Hints, ComeBeforeTheFailureMessage) {
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", "clkcol 14,1\r\nClkCol 14,1\r\nBody 3 20\r\nBdoy 1,2\r\n");
  const ToolResult result = RunTool(dir.path());
  EXPECT_EQ(result.exit_status, 5);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\n");
  EXPECT_EQ(result.error,
            "zvsw: ZORVIK.CFG:1: Hinweis: „clkcol“ ist kein Schlüsselwort; gemeint ist wohl "
            "„ClkCol“ (Groß- und Kleinschreibung zählt). Die Zeile bleibt ohne Wirkung.\n"
            "zvsw: ZORVIK.CFG:3: Body braucht zwei durch ein Komma getrennte Werte; hier steht "
            "„3 20“\n"
            "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 3, ohne midx.\n");
}

TEST(Hints, HundredsOfThemAreToldAsTwentyAndACount) {
  std::string config = "ClkCol 14,1\r\n";
  for (int i = 0; i < 300; ++i) config += "clkcol 14,1\r\n";
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", config);
  const ToolResult result = RunTool(dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\nmidx:= 0;\r\n");
  std::string hints;
  for (int line = 2; line <= 21; ++line) {
    hints += "zvsw: ZORVIK.CFG:" + std::to_string(line) +
             ": Hinweis: „clkcol“ ist kein Schlüsselwort; gemeint ist wohl „ClkCol“ (Groß- und "
             "Kleinschreibung zählt). Die Zeile bleibt ohne Wirkung.\n";
  }
  hints +=
      "zvsw: ZORVIK.CFG: Hinweis: 280 weitere Zeilen ohne Wirkung sehen wie Schlüsselwortzeilen "
      "aus, die erste ist Zeile 22.\n";
  EXPECT_EQ(result.error, hints);
}

TEST(Hints, NoneForTheExample) {
  for (bool little_endian : {true, false}) {
    ScratchDir dir;
    const std::string example(kExampleConfig, sizeof kExampleConfig);
    dir.Write("ZORVIK.CFG", example);
    ToolResult result = RunTool(dir.path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.error, "");
    const std::string header = dir.Read("ZVDAT.MH");
    dir.Write("ZORVIK.CFG", Utf16(example, little_endian));
    result = RunTool(dir.path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(dir.Read("ZVDAT.MH"), header);
  }
}

}  // namespace
}  // namespace zvsw::testing

// Lines that write nothing but look meant as keyword lines are named on
// standard error after the run, as hints; the header, the exit status and
// the screen stay as they are without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "program/example_config.h"
#include "program/run_tool.h"
#include "support/scratch_dir.h"
#include "support/sysop_lines.h"
#include "support/utf16.h"

namespace zvsw::testing {
namespace {

// Each test writes a configuration into a scratch directory, runs the tool there and compares the
// exit status, the header ZVDAT.MH and the complete text of standard error with what it expects.
// The larger cases come from tables that pair an input line with its outcome; small helpers turn
// such a table into the configuration, the header and the hints. Line numbers follow from the
// position in the table or loop, so inserting a row moves the expected numbers along with it. As
// standard error is compared whole, a surplus hint on a quiet line fails a test just as a missing
// one does.
struct Line {
  // Holds no line end: Config() adds it, so the same rows serve for CR LF and for LF.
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

// What the three writing rows of kLines produce, in file order: "ClkCol 14,1" and "ClkCol14,1"
// both give 14 + 16 * 1 = 30, and the path of Help comes out with its backslash doubled. No row is
// a valid Magic line, so midx is 0. A new row in kLines that writes needs its statement here, at
// the matching place.
const std::string kHeader =
    "clkcol:= 30;\r\nclkcol:= 30;\r\nhelp:=\"C:\\\\HILFE.HLP\";\r\nmidx:= 0;\r\n";

// Every row gets a line end, the last one and the empty ones too, so row i of kLines is line i + 1
// of the file, which is what Hints() counts on.
std::string Config(const std::string& line_end) {
  std::string config;
  for (const Line& line : kLines) config += line.text + line_end;
  return config;
}

// Builds the expected standard error from kLines, with the closing sentence that hints on lines
// without effect carry. It knows nothing of the limit of twenty: the 13 hints of the table stay
// below it, but rows that bring more than twenty would also need the line with the count.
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
    // A new directory for each encoding, so a header left by the previous pass cannot satisfy the
    // comparison.
    ScratchDir dir;
    dir.Write("ZORVIK.CFG", config);
    const ToolResult result = RunTool(dir.path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(dir.Read("ZVDAT.MH"), kHeader);
    EXPECT_EQ(result.error, Hints());
  }
}

// Checks the order on standard error when a run fails: first the hints gathered up to that point,
// then the error, then the note on what the header holds.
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

// Guards against false alarms: a complete, valid configuration must leave standard error empty,
// both as it stands and converted to UTF-16 of either byte order.
TEST(Hints, NoneForTheExample) {
  for (bool little_endian : {true, false}) {
    ScratchDir dir;
    // The length is given explicitly, so every byte of the array goes into the file. The array has
    // to hold exactly the file's bytes; a terminating NUL in it would become part of the
    // configuration.
    const std::string example(kExampleConfig, sizeof kExampleConfig);
    dir.Write("ZORVIK.CFG", example);
    ToolResult result = RunTool(dir.path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.error, "");
    // Read before the second run, which writes to the same ZVDAT.MH. The header of the first run
    // then serves as the expectation for the UTF-16 one, so no copy of the example's header is
    // needed here.
    const std::string header = dir.Read("ZVDAT.MH");
    dir.Write("ZORVIK.CFG", Utf16(example, little_endian));
    result = RunTool(dir.path());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(dir.Read("ZVDAT.MH"), header);
  }
}

// The near misses of sysops are named, their prose is not; none of these
// lines writes, so the header is the same without them.
TEST(Hints, NearMissesAreNamedAndProseIsNot) {
  std::string config = "ClkCol 14,1\r\n";
  std::string hints;
  // Counts the lines written so far; the ClkCol line above is the first.
  std::size_t line = 1;
  for (std::size_t i = 0; i < kNearMissLines.size() || i < kProseLines.size(); ++i) {
    if (i < kProseLines.size()) {
      config += kProseLines[i] + "\r\n";
      ++line;
    }
    if (i < kNearMissLines.size()) {
      config += kNearMissLines[i].line + "\r\n";
      // The increment happens while the number is formatted, so the hint names the line just
      // appended. All hints are expected singly, which holds only while kNearMissLines has no more
      // than twenty entries.
      hints += "zvsw: ZORVIK.CFG:" + std::to_string(++line) +
               ": Hinweis: " + kNearMissLines[i].hint + " Die Zeile bleibt ohne Wirkung.\n";
    }
  }
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", config);
  const ToolResult result = RunTool(dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\nmidx:= 0;\r\n");
  EXPECT_EQ(result.error, hints);
}

// One row for a line that does write: the statements it must produce, and the hints it earns, none
// for lines that mean what they say. Unlike those in Line, these hints do not end with the
// sentence about having no effect, because the line has one.
struct Writing {
  // Raw bytes, in whichever encoding the row is about. Literals are split after a hex escape when
  // a hex digit follows, as in "\xA0" "3,19": written together, the escape would swallow the 3.
  std::string line;                // as the file holds it
  std::string header;              // its statements, each ended by CR LF
  std::vector<std::string> hints;  // what follows "Hinweis: ", in order
};

// Lines that write exactly what they say, but plainly not what was meant.
const std::vector<Writing> kOddLines = {
    {"Body 3,19 ; drei Kopfzeilen",
     "toplines:=3;\r\nbody:=19 ; drei Kopfzeilen;\r\n",
     {"ein Kommentar gilt nur am Zeilenanfang; „; drei Kopfzeilen“ steht mit im Wert."}},
    {"FLayout D:\\BOX\\LISTE.LAY   ; Dateibereiche",
     "flayout:=\"D:\\\\BOX\\\\LISTE.LAY   ; Dateibereiche\";\r\n",
     {"ein Kommentar gilt nur am Zeilenanfang; „; Dateibereiche“ steht mit im Wert."}},
    {"HelpOnError on  ",
     "hoe:=FALSE;\r\n",
     {"„on  “ gilt als off (hoe:=FALSE); nur genau „on“ schaltet HelpOnError ein."}},
    {"HelpOnError On",
     "hoe:=FALSE;\r\n",
     {"„On“ gilt als off (hoe:=FALSE); nur genau „on“ schaltet HelpOnError ein."}},
    {"HelpOnError ON",
     "hoe:=FALSE;\r\n",
     {"„ON“ gilt als off (hoe:=FALSE); nur genau „on“ schaltet HelpOnError ein."}},
    {"HelpOnError ja",
     "hoe:=FALSE;\r\n",
     {"„ja“ gilt als off (hoe:=FALSE); nur genau „on“ schaltet HelpOnError ein."}},
    {"HelpOnError",
     "hoe:=FALSE;\r\n",
     {"ein leerer Wert gilt als off (hoe:=FALSE); nur genau „on“ schaltet HelpOnError ein."}},
    {"Clock 1,72\t",
     "clockz:=1;\r\nclocks:=72\t;\r\n",
     {"am Ende des Werts steht ein Tabulator; alles bis zum Zeilenende gehört zum Wert."}},
    {"Pseudo Gast,Besucher   ",
     "pseudonm:=\"Gast\";\r\npseudodsc:=\"Besucher   \";\r\n",
     {"am Ende des Werts stehen Leerzeichen; alles bis zum Zeilenende gehört zum Wert."}},
    {"FLayout\tC:\\X.LAY",
     "flayout:=\"\tC:\\\\X.LAY\";\r\n",
     {"zwischen „FLayout“ und dem Wert steht ein Tabulator; nur Leerzeichen trennen ein "
      "Schlüsselwort vom Wert, alles andere gehört zum Wert."}},
    {"Body\t3,19",
     "toplines:=\t3;\r\nbody:=19;\r\n",
     {"zwischen „Body“ und dem Wert steht ein Tabulator; nur Leerzeichen trennen ein "
      "Schlüsselwort vom Wert, alles andere gehört zum Wert."}},
    {"Body\xC2\xA0"
     "3,19",
     "toplines:=\xFF"
     "3;\r\nbody:=19;\r\n",
     {"zwischen „Body“ und dem Wert steht ein geschütztes Leerzeichen (U+00A0); nur Leerzeichen "
      "trennen ein Schlüsselwort vom Wert, alles andere gehört zum Wert."}},
    {"ClkCol\xC2\xA0"
     "14,1",
     "clkcol:= 16;\r\n",
     {"zwischen „ClkCol“ und dem Wert steht ein geschütztes Leerzeichen (U+00A0); nur "
      "Leerzeichen trennen ein Schlüsselwort vom Wert, alles andere gehört zum Wert."}},
    {"Body\xFF"
     "3,19",  // the no-break space of code page 437
     "toplines:=\xFF"
     "3;\r\nbody:=19;\r\n",
     {"zwischen „Body“ und dem Wert steht ein geschütztes Leerzeichen (U+00A0); nur Leerzeichen "
      "trennen ein Schlüsselwort vom Wert, alles andere gehört zum Wert."}},
    {"Clocks 1,72",
     "clockz:=s 1;\r\nclocks:=72;\r\n",
     {"„Clocks“ wird als „Clock“ mit dem Wert „s 1,72“ gelesen."}},
    {"Bodyguard 3,4",
     "toplines:=guard 3;\r\nbody:=4;\r\n",
     {"„Bodyguard“ wird als „Body“ mit dem Wert „guard 3,4“ gelesen."}},
    // Windows-1252, as Notepad of Windows 7 saves "ANSI".
    {"Pseudo Gast,Gr\xFC\xDF"
     "e aus K\xF6ln",
     "pseudonm:=\"Gast\";\r\npseudodsc:=\"Gr\xFC\xDF"
     "e aus K\xF6ln\";\r\n",
     {"die Zeile ist wohl als Windows-1252 („ANSI“) gespeichert und wird als Codepage 437 "
      "gelesen: „Grüße“ wird zu „Grⁿ▀e“; speichern Sie die Datei als UTF-8."}},
    {"Magic \xC4pfel,C:\\OBST.EXE",
     "mgname[ 1]:=\"\xC4pfel\";\r\nmgpath[ 1]:=\"C:\\\\OBST.EXE\";\r\n",
     {"die Zeile ist wohl als Windows-1252 („ANSI“) gespeichert und wird als Codepage 437 "
      "gelesen: „Äpfel“ wird zu „─pfel“; speichern Sie die Datei als UTF-8."}},
    {"FLayout C:\\\xDC"
     "BERSICHT\\SCH\xD6N.LAY",
     "flayout:=\"C:\\\\\xDC"
     "BERSICHT\\\\SCH\xD6N.LAY\";\r\n",
     {"die Zeile ist wohl als Windows-1252 („ANSI“) gespeichert und wird als Codepage 437 "
      "gelesen: „SCHÖN“ wird zu „SCH╓N“; speichern Sie die Datei als UTF-8."}},
    // Several at once, each on a line of its own.
    {"Body\t3,19 ; drei",
     "toplines:=\t3;\r\nbody:=19 ; drei;\r\n",
     {"zwischen „Body“ und dem Wert steht ein Tabulator; nur Leerzeichen trennen ein "
      "Schlüsselwort vom Wert, alles andere gehört zum Wert.",
      "ein Kommentar gilt nur am Zeilenanfang; „; drei“ steht mit im Wert."}},
};

// Lines that write what they mean, odd as some look.
const std::vector<Writing> kMeantLines = {
    {"Body 3,19", "toplines:=3;\r\nbody:=19;\r\n", {}},
    {"HelpOnError on", "hoe:=TRUE;\r\n", {}},
    {"HelpOnError off", "hoe:=FALSE;\r\n", {}},
    {"ClkCol\t14,1", "clkcol:= 30;\r\n", {}},
    {"ClkCol 14,1 ; gelb auf blau   ", "clkcol:= 30;\r\n", {}},
    {"Col12,1", "col1:= 18;\r\n", {}},
    {"Help   C:\\HILFE.HLP", "help:=\"C:\\\\HILFE.HLP\";\r\n", {}},
    {"Magic Mail,C:\\MAIL.EXE", "mgname[ 1]:=\"Mail\";\r\nmgpath[ 1]:=\"C:\\\\MAIL.EXE\";\r\n", {}},
    {"Pseudo Gast,Hallo;du", "pseudonm:=\"Gast\";\r\npseudodsc:=\"Hallo;du\";\r\n", {}},
    // Code page 437 with umlauts and box lines next to words.
    {"Pseudo \xC4Titel\xC4,Gr\x81\xE1"
     "e aus K\x94ln",
     "pseudonm:=\"\xC4Titel\xC4\";\r\npseudodsc:=\"Gr\x81\xE1"
     "e aus K\x94ln\";\r\n",
     {}},
    {"Pseudo \xDF\xDF Men\x81 \xDF\xDF,\xDA\xC4\xC4\xB4"
     "Dateien\xC3\xC4\xC4\xBF",
     "pseudonm:=\"\xDF\xDF Men\x81 "
     "\xDF\xDF\";\r\npseudodsc:=\"\xDA\xC4\xC4\xB4"
     "Dateien\xC3\xC4\xC4\xBF\";\r\n",
     {}},
    // UTF-8 umlauts become code page 437.
    {"Pseudo Gast,Gr\xC3\xBC\xC3\x9F"
     "e",
     "pseudonm:=\"Gast\";\r\npseudodsc:=\"Gr\x81\xE1"
     "e\";\r\n",
     {}},
};

// Joins the statements of the rows and adds the closing midx with the number of Magic rows among
// them. The rows carry their index as fixed text, "mgname[ 1]", so a second Magic row within the
// same group of ten would have to be written with index 2.
std::string HeaderOf(std::span<const Writing> lines) {
  std::string header;
  int magic = 0;
  for (const Writing& line : lines) {
    header += line.header;
    magic += line.header.starts_with("mgname[") ? 1 : 0;
  }
  return header + "midx:= " + std::to_string(magic) + ";\r\n";
}

// Numbers the lines from 1 within the given span, since each span becomes a configuration of its
// own. A row with two hints yields two lines of output with the same number, in the order of its
// vector.
std::string HintsOf(std::span<const Writing> lines) {
  std::string hints;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const std::string& hint : lines[i].hints) {
      hints += "zvsw: ZORVIK.CFG:" + std::to_string(i + 1) + ": Hinweis: " + hint + "\n";
    }
  }
  return hints;
}

// In configurations of ten lines, which get fewer hints than are told one by one.
TEST(Hints, LinesThatWriteOtherThanMeantAreNamedAndWriteAsBefore) {
  for (const std::vector<Writing>* table : {&kOddLines, &kMeantLines}) {
    // The 12 rows of kMeantLines make one configuration of ten and one of two. Groups mix
    // encodings: a row in UTF-8 may share a file with rows in code page 437, so the expected
    // results also require that each line is decoded by itself.
    for (std::size_t first = 0; first < table->size(); first += 10) {
      const std::span<const Writing> lines =
          std::span(*table).subspan(first, std::min<std::size_t>(10, table->size() - first));
      // The last group may be shorter than ten; without the minimum, subspan would reach past the
      // end of the table.
      std::string config;
      for (const Writing& line : lines) config += line.line + "\r\n";
      ScratchDir dir;
      dir.Write("ZORVIK.CFG", config);
      const ToolResult result = RunTool(dir.path());
      EXPECT_EQ(result.exit_status, 0);
      EXPECT_EQ(dir.Read("ZVDAT.MH"), HeaderOf(lines));
      EXPECT_EQ(result.error, HintsOf(lines));
    }
  }
}

// A byte-order mark in front of a keyword line, as two files joined with
// cat leave it, and no-break spaces there: named like blanks in front.
TEST(Hints, SpacesOfUnicodeInFrontOfAKeyword) {
  // Kept apart from the text that follows because "C" is a hex digit and would be read as part of
  // the last escape.
  const std::string bom = "\xEF\xBB\xBF";
  const std::string first = bom + "ClkCol 14,1\r\n";
  const std::string second = bom +
                             "Col1 1,2\r\n\xC2\xA0"
                             "Body 3,4\r\n\xFF"
                             "Clock 1,2\r\n";
  const std::string hints =
      "zvsw: ZORVIK.CFG:2: Hinweis: vor „Col1“ steht eine Byte-Order-Markierung (U+FEFF); ein "
      "Schlüsselwort gilt nur am Zeilenanfang. Die Zeile bleibt ohne Wirkung.\n"
      "zvsw: ZORVIK.CFG:3: Hinweis: vor „Body“ steht ein geschütztes Leerzeichen (U+00A0); ein "
      "Schlüsselwort gilt nur am Zeilenanfang. Die Zeile bleibt ohne Wirkung.\n"
      "zvsw: ZORVIK.CFG:4: Hinweis: vor „Clock“ steht ein geschütztes Leerzeichen (U+00A0); ein "
      "Schlüsselwort gilt nur am Zeilenanfang. Die Zeile bleibt ohne Wirkung.\n";
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", first + second);
  ToolResult result = RunTool(dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\nmidx:= 0;\r\n");
  EXPECT_EQ(result.error, hints);

  // A UTF-8 file with its mark, turned into UTF-16: the mark of UTF-16 comes
  // in front of the old one, which stays in the first line.
  dir.Write("ZORVIK.CFG", Utf16(first, true));
  // The one line of this file is now blocked by the old mark, so the header must shrink to midx
  // alone; the clkcol statement of the previous run may not survive in it.
  result = RunTool(dir.path());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "midx:= 0;\r\n");
  EXPECT_EQ(result.error,
            "zvsw: ZORVIK.CFG:1: Hinweis: vor „ClkCol“ steht eine Byte-Order-Markierung (U+FEFF); "
            "ein Schlüsselwort gilt nur am Zeilenanfang. Die Zeile bleibt ohne Wirkung.\n");
}

// Twenty hints are told one by one, whichever their kind; the count after
// them says "Hinweise" once lines that write are among the rest.
TEST(Hints, TwentyOfEveryKindAndACount) {
  std::string config;
  std::string hints;
  for (int line = 1; line <= 30; ++line) {
    // "odd" means a line that writes something other than meant, not an odd number: it is true for
    // the even lines, so both kinds take turns.
    const bool odd = line % 2 == 0;
    config += odd ? "HelpOnError On\r\n" : "clkcol 14,1\r\n";
    if (line > 20) continue;
    hints += "zvsw: ZORVIK.CFG:" + std::to_string(line) + ": Hinweis: " +
             (odd ? "„On“ gilt als off (hoe:=FALSE); nur genau „on“ schaltet HelpOnError ein.\n"
                  : "„clkcol“ ist kein Schlüsselwort; gemeint ist wohl „ClkCol“ (Groß- und "
                    "Kleinschreibung zählt). Die Zeile bleibt ohne Wirkung.\n");
  }
  hints += "zvsw: ZORVIK.CFG: Hinweis: 10 weitere Hinweise, der erste zu Zeile 21.\n";
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", config);
  const ToolResult result = RunTool(dir.path());
  EXPECT_EQ(result.exit_status, 0);
  std::string header;
  for (int i = 0; i < 15; ++i) header += "hoe:=FALSE;\r\n";
  EXPECT_EQ(dir.Read("ZVDAT.MH"), header + "midx:= 0;\r\n");
  EXPECT_EQ(result.error, hints);
}

}  // namespace
}  // namespace zvsw::testing

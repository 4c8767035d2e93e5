/*
 * Pins the wording of the messages a run leaves behind: expected texts stand here as whole
 * literals, so a change to a sentence, a quotation mark or a line feed in the formatter has to be
 * made here as well. Small builder functions fill a RunFailure or a single hint in memory, the
 * special ones layered on the plain ones, and tables pair these with the text they must give.
 * Hints first pass through RunHints, which lists them up to a limit and counts the rest, and
 * HintText then turns both parts into lines. The last tests cover ShowableText, alone and through
 * DiagnosticText, which quotes values and directories in the same readable form.
 */
#include "run/diagnostic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/keyword_table.h"
#include "config/text_error.h"
#include "ground/run_error.h"

namespace zvsw {
namespace {

using enum RunStep;
using enum ValueKind;

// A failure on a configuration line: `statements` in the header, of which
// `of_line` came from the failing line.
RunFailure OnLine(int code, RunStep step, std::size_t line, std::size_t statements = 0,
                  std::size_t of_line = 0) {
  // What is not set here keeps the default of RunFailure. The other builders rely on this: they
  // start from this function and add the fields their kind of failure needs.
  RunFailure failure;
  failure.code = code;
  failure.step = step;
  failure.config_name = "ZORVIK.CFG";
  failure.header_name = "ZVDAT.MH";
  failure.line = line;
  failure.statements = statements;
  // The two counts choose the second line of the message. 0 and 0 give "ist leer"; 7 and 0 give
  // "nur die Anweisungen der Zeilen vor"; 5 and 1 mean four statements from earlier lines and one
  // from the failing line, so both are named; 1 and 1 leave "nur einen Teil" of that line. The
  // part from the failing line is included in the total, so it must not exceed it.
  failure.statements_of_line = of_line;
  return failure;
}

// A failure while the statement of a keyword is written. The kind decides how a missing comma is
// explained: pair, triple, colours, name and path. The code is taken as given and not worked out
// from the value: 16,400 backslashes, doubled to 32,800 bytes, really exceed the 32,750 of the
// message, but the short "A,B" with the same code must give the same sentence.
RunFailure InEntry(int code, std::size_t line, const char* keyword, ValueKind kind,
                   std::string value, std::size_t statements = 0, std::size_t of_line = 0) {
  RunFailure failure = OnLine(code, kWritingEntry, line, statements, of_line);
  failure.keyword = keyword;
  failure.kind = kind;
  failure.value = std::move(value);
  return failure;
}

// For steps that concern a whole file: opening, closing, or writing the count after the last line.
// A statement count above 0 matters for the count step, where it separates "Anweisungen aller
// Zeilen" from "ist leer".
RunFailure AtStep(int code, RunStep step, std::size_t statements = 0) {
  return OnLine(code, step, 0, statements);
}

// The flag must win over the code. The same code and step without it are the case
// "read_only_header", which says "Zugriff verweigert"; with it, both lines of the message change
// and the second speaks of both files.
RunFailure HeaderIsConfig() {
  RunFailure failure = AtStep(kAccessDenied, kOpeningHeader);
  failure.header_is_config = true;
  return failure;
}

// One case of the table. The name becomes part of the test's name in GoogleTest, so it must be
// unique in the table and made of letters, digits and underscores. The text is the complete
// message, both lines with their line feeds.
struct Told {
  const char* name;
  RunFailure failure;
  std::string text;
};

// TEST_P needs a fixture class that carries the parameter type; there is nothing to set up, as
// DiagnosticText gets all it needs from the failure.
class DiagnosticTest : public ::testing::TestWithParam<Told> {};

TEST_P(DiagnosticTest, TellsWhatWentWrongWhereAndWhatTheHeaderHolds) {
  EXPECT_EQ(DiagnosticText(GetParam().failure), GetParam().text);
}

// The line and column appear as "12:23" after the file name. A char32_t can also hold what is no
// valid character, such as the lone surrogate 0xDC01, which the message gives as a number. The
// longer sequence stays at its default here, and the message then names this one character.
RunFailure BadCharacter(std::size_t line, TextError::Kind kind, std::size_t column,
                        char32_t character, std::size_t statements) {
  RunFailure failure = OnLine(kBadCharacter, kReading, line, statements);
  failure.text_fault = kind;
  failure.column = column;
  failure.character = character;
  return failure;
}

// For a letter followed by combining marks, which an editor shows as one character. The sequence
// must not be empty, because its first element is taken as the failing character. With the cut
// flag set, the list of numbers ends in "…", as in "(U+0061 U+0301 U+0302 …)".
RunFailure BadSequence(std::size_t line, std::size_t column, std::u32string characters, bool cut) {
  RunFailure failure =
      BadCharacter(line, TextError::Kind::kNotInCodePage, column, characters.front(), 0);
  // Moved after the call above has read the first character; the other way round, front() would
  // look into a string already emptied.
  failure.characters = std::move(characters);
  failure.characters_cut = cut;
  return failure;
}

// A missing configuration is the case where the message names the directory. An empty directory
// must not leave a gap in the sentence: it reads "im aktuellen Verzeichnis" instead.
RunFailure NotFound(std::string directory) {
  RunFailure failure = AtStep(kFileNotFound, kOpeningConfig);
  failure.directory = std::move(directory);
  return failure;
}

// Wraps another builder and adds the word as it stands in the line, when the keyword runs straight
// into its value: "Clock" with the value "s sind wichtig" was written as "Clocks". The message
// then explains this reading instead of quoting the value with "hier steht".
RunFailure ReadAs(RunFailure failure, std::string word) {
  failure.read_as = std::move(word);
  return failure;
}

// Changes both names to lower case, to prove that the message takes them from the failure in each
// place, the second line included, and has no fixed spelling of its own.
RunFailure DosNames(RunFailure failure) {
  failure.config_name = "zorvik.cfg";
  failure.header_name = "zvdat.mh";
  return failure;
}

// The step settles what the second line may claim. A failure while opening either file leaves the
// header "unberührt"; one while closing it can promise nothing, so it is "womöglich
// unvollständig"; failures at a line or at the count go by the number of statements. A new step or
// code needs a case here, and a code without words of its own falls back to its number, as in
// "Fehler 99". The lambda at the end supplies the case names.
INSTANTIATE_TEST_SUITE_P(
    Failures, DiagnosticTest,
    ::testing::Values(
        Told{"pair", InEntry(kMissingComma, 12, "Body", kFieldPair, "3 20", 7),
             "zvsw: ZORVIK.CFG:12: Body braucht zwei durch ein Komma getrennte Werte; hier steht "
             "„3 20“\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 12, ohne midx.\n"},
        Told{"triple", InEntry(kMissingComma, 3, "InputPos", kFieldTriple, "22,10", 1),
             "zvsw: ZORVIK.CFG:3: InputPos braucht drei durch Kommas getrennte Werte; hier steht "
             "„22,10“\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 3, ohne midx.\n"},
        Told{"colour", InEntry(kMissingComma, 1, "ClkCol", kColourPair, "14"),
             "zvsw: ZORVIK.CFG:1: ClkCol braucht Vorder- und Hintergrundfarbe, durch ein Komma "
             "getrennt; hier steht „14“\n"
             "zvsw: ZVDAT.MH ist leer.\n"},
        Told{"magic", InEntry(kMissingComma, 4, "Magic", kMagicEntry, "Mail C:\\MAIL", 2),
             "zvsw: ZORVIK.CFG:4: Magic braucht Name und Pfad, durch ein Komma getrennt; hier "
             "steht „Mail C:\\MAIL“\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 4, ohne midx.\n"},
        Told{"pseudo_with_empty_value", InEntry(kMissingComma, 9, "Pseudo", kQuotedPair, "", 3),
             "zvsw: ZORVIK.CFG:9: Pseudo braucht Name und Beschreibung, durch ein Komma getrennt; "
             "der Wert ist leer\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 9, ohne midx.\n"},
        Told{"colour_beyond_the_range", InEntry(kNoNumberText, 2, "Col1", kColourPair, "1E39,0", 1),
             "zvsw: ZORVIK.CFG:2: der Farbwert von Col1 „1E39,0“ liegt außerhalb des "
             "Zahlenbereichs (±3,4E+38)\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n"},
        Told{"line_too_long", OnLine(kTextTooLong, kReading, 5, 2),
             "zvsw: ZORVIK.CFG:5: die Zeile ist länger als 32.750 Bytes\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 5, ohne midx.\n"},
        // The name is written before the path, its backslashes doubled, proves too long.
        Told{"statement_too_long",
             InEntry(kTextTooLong, 6, "Magic", kMagicEntry, "A," + std::string(16400, '\\'), 5, 1),
             "zvsw: ZORVIK.CFG:6: Magic ergibt eine Anweisung von mehr als 32.750 Bytes\n"
             "zvsw: ZVDAT.MH enthält die Anweisungen der Zeilen vor Zeile 6 und einen Teil von "
             "Zeile 6, ohne midx.\n"},
        Told{"statement_too_long_on_the_first_line_with_statements",
             InEntry(kTextTooLong, 2, "Magic", kMagicEntry, "A,B", 1, 1),
             "zvsw: ZORVIK.CFG:2: Magic ergibt eine Anweisung von mehr als 32.750 Bytes\n"
             "zvsw: ZVDAT.MH enthält nur einen Teil der Anweisungen von Zeile 2, ohne midx.\n"},
        Told{"disk_full_on_a_line", InEntry(kDiskFull, 30, "Clock", kFieldPair, "1,2", 40),
             "zvsw: ZORVIK.CFG:30: ZVDAT.MH kann nicht geschrieben werden: der Datenträger ist "
             "voll\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 30, ohne midx.\n"},
        Told{"read_failure", OnLine(kDiskError, kReading, 700, 9),
             "zvsw: ZORVIK.CFG:700: die Zeile kann nicht gelesen werden: Fehler auf dem "
             "Datenträger\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 700, ohne midx.\n"},
        Told{"character_not_in_code_page",
             BadCharacter(12, TextError::Kind::kNotInCodePage, 23, U'\u20AC', 4),
             "zvsw: ZORVIK.CFG:12:23: das Zeichen „€“ (U+20AC) gibt es in Codepage 437 nicht; "
             "ersetzen Sie es etwa durch „EUR“\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 12, ohne midx.\n"},
        // A letter with a mark, named as the editor shows it, with the
        // numbers of all its characters; no stand-in for a sequence.
        Told{"letter_with_mark_not_in_code_page", BadSequence(4, 8, U"q\u0308", false),
             "zvsw: ZORVIK.CFG:4:8: das Zeichen „q\xCC\x88“ (U+0071 U+0308) gibt es in Codepage "
             "437 nicht\n"
             "zvsw: ZVDAT.MH ist leer.\n"},
        Told{"letter_with_more_marks_than_kept", BadSequence(4, 1, U"a\u0301\u0302", true),
             "zvsw: ZORVIK.CFG:4:1: das Zeichen „a\xCC\x81\xCC\x82“ (U+0061 U+0301 U+0302 …) "
             "gibt es in Codepage 437 nicht\n"
             "zvsw: ZVDAT.MH ist leer.\n"},
        Told{"utf32", BadCharacter(1, TextError::Kind::kUtf32, 1, 0xFEFF, 0),
             "zvsw: ZORVIK.CFG:1:1: die Datei ist in UTF-32 gespeichert; speichern Sie sie als "
             "UTF-8\n"
             "zvsw: ZVDAT.MH ist leer.\n"},
        Told{"emoji_not_in_code_page",
             BadCharacter(1, TextError::Kind::kNotInCodePage, 9, U'\U0001F600', 0),
             "zvsw: ZORVIK.CFG:1:9: das Zeichen „\xF0\x9F\x98\x80“ (U+1F600) gibt es in Codepage "
             "437 nicht\n"
             "zvsw: ZVDAT.MH ist leer.\n"},
        // A C1 control would be obeyed by some terminals: named, not shown.
        Told{"control_not_in_code_page",
             BadCharacter(2, TextError::Kind::kNotInCodePage, 5, U'\u009B', 1),
             "zvsw: ZORVIK.CFG:2:5: das unsichtbare Zeichen U+009B gibt es in Codepage 437 nicht\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n"},
        Told{"unpaired_surrogate",
             BadCharacter(3, TextError::Kind::kUnpairedSurrogate, 7, 0xDC01, 2),
             "zvsw: ZORVIK.CFG:3:7: die Datei ist kein gültiges UTF-16: das Surrogat DC01 steht "
             "ohne sein Gegenstück\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 3, ohne midx.\n"},
        Told{"odd_byte", BadCharacter(8, TextError::Kind::kOddByte, 1, 0x41, 5),
             "zvsw: ZORVIK.CFG:8:1: die Datei ist kein gültiges UTF-16: sie endet mit einem "
             "einzelnen Byte\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 8, ohne midx.\n"},
        Told{"value_shown_as_code_page_437",
             InEntry(kMissingComma, 2, "Body", kFieldPair, "\x84\xE1 \xC3\x84", 1),
             "zvsw: ZORVIK.CFG:2: Body braucht zwei durch ein Komma getrennte Werte; hier steht "
             "„äß ├ä“\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n"},
        Told{"count_statement", AtStep(kDiskFull, kWritingCount, 12),
             "zvsw: ZVDAT.MH kann nicht geschrieben werden: der Datenträger ist voll\n"
             "zvsw: ZVDAT.MH enthält die Anweisungen aller Zeilen, aber kein midx.\n"},
        Told{"count_statement_of_an_empty_configuration", AtStep(kDiskFull, kWritingCount),
             "zvsw: ZVDAT.MH kann nicht geschrieben werden: der Datenträger ist voll\n"
             "zvsw: ZVDAT.MH ist leer.\n"},
        Told{"close", AtStep(kDeviceFailure, kClosingHeader, 3),
             "zvsw: ZVDAT.MH kann nicht geschlossen werden: Gerätefehler\n"
             "zvsw: ZVDAT.MH ist womöglich unvollständig.\n"},
        Told{"read_only_header", AtStep(kAccessDenied, kOpeningHeader),
             "zvsw: ZVDAT.MH kann nicht geschrieben werden: Zugriff verweigert\n"
             "zvsw: ZVDAT.MH blieb unberührt.\n"},
        Told{"header_is_the_configuration", HeaderIsConfig(),
             "zvsw: ZVDAT.MH ist dieselbe Datei wie ZORVIK.CFG und wird nicht überschrieben\n"
             "zvsw: Beide Dateien blieben unberührt.\n"},
        Told{"locked_header", AtStep(kWriteProtected, kOpeningHeader),
             "zvsw: ZVDAT.MH kann nicht geschrieben werden: schreibgeschützt oder von einem "
             "anderen Programm gesperrt\n"
             "zvsw: ZVDAT.MH blieb unberührt.\n"},
        Told{"unreadable_configuration", AtStep(kAccessDenied, kOpeningConfig),
             "zvsw: ZORVIK.CFG kann nicht gelesen werden: Zugriff verweigert\n"
             "zvsw: ZVDAT.MH blieb unberührt.\n"},
        Told{"too_many_files", AtStep(kTooManyFiles, kOpeningHeader),
             "zvsw: ZVDAT.MH kann nicht geschrieben werden: zu viele offene Dateien\n"
             "zvsw: ZVDAT.MH blieb unberührt.\n"},
        Told{"path_not_found", AtStep(kPathNotFound, kOpeningConfig),
             "zvsw: ZORVIK.CFG kann nicht gelesen werden: Pfad nicht gefunden\n"
             "zvsw: ZVDAT.MH blieb unberührt.\n"},
        Told{"device_not_ready", AtStep(kDeviceUnavailable, kOpeningConfig),
             "zvsw: ZORVIK.CFG kann nicht gelesen werden: das Gerät ist nicht bereit\n"
             "zvsw: ZVDAT.MH blieb unberührt.\n"},
        Told{"a_code_without_words", AtStep(99, kOpeningHeader),
             "zvsw: ZVDAT.MH kann nicht geschrieben werden: Fehler 99\n"
             "zvsw: ZVDAT.MH blieb unberührt.\n"},
        Told{"missing_configuration", NotFound("/home/anna/board"),
             "zvsw: ZORVIK.CFG fehlt im Verzeichnis /home/anna/board\n"
             "zvsw: ZVDAT.MH blieb unberührt.\n"},
        Told{"missing_configuration_in_a_directory_without_a_name", NotFound(""),
             "zvsw: ZORVIK.CFG fehlt im aktuellen Verzeichnis\n"
             "zvsw: ZVDAT.MH blieb unberührt.\n"},
        Told{"run_on_keyword_without_comma",
             ReadAs(InEntry(kMissingComma, 4, "Clock", kFieldPair, "s sind wichtig", 2), "Clocks"),
             "zvsw: ZORVIK.CFG:4: Clock braucht zwei durch ein Komma getrennte Werte; „Clocks“ "
             "wird als „Clock“ mit dem Wert „s sind wichtig“ gelesen\n"
             "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 4, ohne midx.\n"},
        Told{"dos_names", DosNames(InEntry(kMissingComma, 2, "Col2", kColourPair, "7", 1)),
             "zvsw: zorvik.cfg:2: Col2 braucht Vorder- und Hintergrundfarbe, durch ein Komma "
             "getrennt; hier steht „7“\n"
             "zvsw: zvdat.mh enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n"}),
    [](const ::testing::TestParamInfo<Told>& param) { return std::string(param.param.name); });

// The indent holds the bytes found in front of the word, and empty means that the word starts the
// line. Several keywords are equally likely candidates and are joined with "oder" in the text.
NearMiss Miss(NearMiss::Kind kind, std::string word, std::vector<std::string> keywords,
              std::string indent = "") {
  // The braces fill the members of NearMiss by position, so a new order of members there would
  // have to be followed here.
  return {kind, std::move(word), std::move(keywords), std::move(indent)};
}

TEST(HintText, OneLineForEachLineThatLooksMeant) {
  using enum NearMiss::Kind;
  RunHints hints;
  hints.config_name = "zorvik.cfg";
  // A configuration name alone must not produce output; this has to be checked before the first
  // hint is added.
  EXPECT_EQ(HintText(hints), "");
  hints.Add(3, Miss(kIndented, "Magic", {"Magic"}, "\t"));
  hints.Add(4, Miss(kIndented, "Magic", {"Magic"}, " "));
  // The blank belongs to the keyword "Help " itself, so the text shows it inside the quotation
  // marks.
  hints.Add(7, Miss(kHelpWithoutBlank, "HELP", {"Help "}));
  hints.Add(9, Miss(kHelpWithoutBlank, "Help", {"Help "}, "  "));
  hints.Add(12, Miss(kMisspelt, "Colbr", {"ColBar"}, " "));
  hints.Add(15, Miss(kMisspelt, "MWxCol", {"MWCol", "MWHCol"}));
  const std::string end = " Die Zeile bleibt ohne Wirkung.\n";
  EXPECT_EQ(
      HintText(hints),
      "zvsw: zorvik.cfg:3: Hinweis: vor „Magic“ steht ein Tabulator; ein Schlüsselwort gilt "
      "nur am Zeilenanfang." +
          end +
          "zvsw: zorvik.cfg:4: Hinweis: vor „Magic“ steht ein Leerzeichen; ein Schlüsselwort "
          "gilt nur am Zeilenanfang." +
          end +
          "zvsw: zorvik.cfg:7: Hinweis: „HELP“ ist ohne folgendes Leerzeichen kein "
          "Schlüsselwort; gemeint ist wohl „Help “ mit Leerzeichen (Groß- und Kleinschreibung "
          "zählt)." +
          end +
          "zvsw: zorvik.cfg:9: Hinweis: „Help“ ist ohne folgendes Leerzeichen kein "
          "Schlüsselwort; gemeint ist wohl „Help “ mit Leerzeichen am Zeilenanfang." +
          end +
          "zvsw: zorvik.cfg:12: Hinweis: „Colbr“ ist kein Schlüsselwort; gemeint ist wohl "
          "„ColBar“ am Zeilenanfang." +
          end +
          "zvsw: zorvik.cfg:15: Hinweis: „MWxCol“ ist kein Schlüsselwort; gemeint ist wohl "
          "„MWCol“ oder „MWHCol“." +
          end);
}

// Covers the closing line that replaces single hints once the list is full, in the singular and in
// the plural.
TEST(HintText, BeyondTwentyOnlyACount) {
  RunHints hints;
  hints.config_name = "ZORVIK.CFG";
  for (std::size_t line = 1; line <= RunHints::kToldOneByOne + 1; ++line) {
    hints.Add(line * 2, Miss(NearMiss::Kind::kLetterCase, "body", {"Body"}));
  }
  std::string text = HintText(hints);
  EXPECT_TRUE(
      text.ends_with("\nzvsw: ZORVIK.CFG: Hinweis: eine weitere Zeile ohne Wirkung sieht wie eine "
                     "Schlüsselwortzeile aus: Zeile 42.\n"))
      << text;
  // The count rises to 2, but the line named must still be 42, the first one beyond the list, and
  // not the latest.
  hints.Add(50, Miss(NearMiss::Kind::kLetterCase, "body", {"Body"}));
  text = HintText(hints);
  EXPECT_TRUE(
      text.ends_with("\nzvsw: ZORVIK.CFG: Hinweis: 2 weitere Zeilen ohne Wirkung sehen "
                     "wie Schlüsselwortzeilen aus, die erste ist Zeile 42.\n"))
      << text;
  // Twenty hints told singly and one closing line, however many hints it stands for.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
}

// Blanks that look alike or not at all in an editor have to be told apart by name, with their code
// point unless they are a plain blank or a tab. Equal ones are grouped in order of first
// appearance, even when others lie between them: two blanks, a tab, U+00A0, U+2009 and U+00A0 give
// "Leerzeichen, ein Tabulator, geschützte Leerzeichen" and then the single U+2009. "steht" is used
// for exactly one character, "stehen" for more.
TEST(HintText, NamesTheSpacesInFrontOfAKeyword) {
  const struct {
    std::string indent;
    std::string before;
  } cases[] = {
      {"\xC2\xA0", "steht ein geschütztes Leerzeichen (U+00A0)"},
      {"\xEF\xBB\xBF", "steht eine Byte-Order-Markierung (U+FEFF)"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", "stehen Byte-Order-Markierungen (U+FEFF)"},
      {"\xE2\x80\x8B\xE2\x80\x8B", "stehen breitenlose Leerzeichen (U+200B)"},
      {"\xE2\x80\xAF", "steht ein schmales geschütztes Leerzeichen (U+202F)"},
      {"\xE3\x80\x80", "steht ein ideografisches Leerzeichen (U+3000)"},
      {"\xE2\x80\x83", "steht ein typografisches Leerzeichen (U+2003)"},
      {" \xC2\xA0", "stehen ein Leerzeichen und ein geschütztes Leerzeichen (U+00A0)"},
      {"  \t\xC2\xA0\xE2\x80\x89\xC2\xA0",
       "stehen Leerzeichen, ein Tabulator, geschützte Leerzeichen (U+00A0) und ein typografisches "
       "Leerzeichen (U+2009)"},
  };
  for (const auto& c : cases) {
    // A new collection for each case, so that the result is one line and earlier cases cannot fill
    // the list.
    RunHints hints;
    hints.config_name = "ZORVIK.CFG";
    hints.Add(2, Miss(NearMiss::Kind::kIndented, "Body", {"Body"}, c.indent));
    EXPECT_EQ(HintText(hints), "zvsw: ZORVIK.CFG:2: Hinweis: vor „Body“ " + c.before +
                                   "; ein Schlüsselwort gilt nur am Zeilenanfang. Die Zeile "
                                   "bleibt ohne Wirkung.\n");
  }
}

// Builds a value hint around the real table entry, so the tests follow the keyword table. The
// keyword must match an entry exactly, including the blank at the end of "Help ". What the text
// holds depends on the kind: the value, the separating bytes, the comment or the trailing blanks.
ValueHint Odd(ValueHint::Kind kind, std::string_view keyword, std::string text) {
  for (const KeywordEntry& entry : kKeywordEntries) {
    if (entry.keyword == keyword) return {kind, entry, std::move(text)};
  }
  // ASSERT macros return without a value and cannot be used in a function that returns one. This
  // records the failure with the unknown keyword, and the empty hint below lets the table be
  // completed.
  ADD_FAILURE() << keyword;
  return {};
}

TEST(HintText, OneLineForEachValueThatWritesOtherThanMeant) {
  using enum ValueHint::Kind;
  // Quoted pieces are cut after 24 characters: "; ein sehr langer Kommen" is exactly that long,
  // then comes "…". In the Windows-1252 cases the same bytes are shown in both readings: FC is "ü"
  // there and "ⁿ" in code page 437, DF is "ß" and "▀". Literals such as "\xDF" "e" are split
  // because a hex escape takes in every hex digit that follows, and "e" is one.
  const struct {
    ValueHint hint;
    std::string text;
  } cases[] = {
      {Odd(kRunOn, "Clock", "s 1,72"), "„Clocks“ wird als „Clock“ mit dem Wert „s 1,72“ gelesen."},
      {Odd(kRunOn, "HelpOnError", "on"),
       "„HelpOnErroron“ wird als „HelpOnError“ mit dem Wert „on“ gelesen."},
      {Odd(kSeparator, "Body", "\t"),
       "zwischen „Body“ und dem Wert steht ein Tabulator; nur Leerzeichen trennen ein "
       "Schlüsselwort vom Wert, alles andere gehört zum Wert."},
      {Odd(kSeparator, "Help ", "\t\xC2\xA0"),
       "zwischen „Help“ und dem Wert stehen ein Tabulator und ein geschütztes Leerzeichen "
       "(U+00A0); nur Leerzeichen trennen ein Schlüsselwort vom Wert, alles andere gehört zum "
       "Wert."},
      {Odd(kSeparator, "FLayout", "\xEF\xBB\xBF"),
       "zwischen „FLayout“ und dem Wert steht eine Byte-Order-Markierung (U+FEFF); nur "
       "Leerzeichen trennen ein Schlüsselwort vom Wert, alles andere gehört zum Wert."},
      {Odd(kComment, "Body", "; drei Kopfzeilen"),
       "ein Kommentar gilt nur am Zeilenanfang; „; drei Kopfzeilen“ steht mit im Wert."},
      {Odd(kComment, "Pseudo", "; ein sehr langer Kommentar zum Gast"),
       "ein Kommentar gilt nur am Zeilenanfang; „; ein sehr langer Kommen…“ steht mit im "
       "Wert."},
      {Odd(kTrailingBlanks, "FLayout", " "),
       "am Ende des Werts steht ein Leerzeichen; alles bis zum Zeilenende gehört zum Wert."},
      {Odd(kTrailingBlanks, "Clock", " \t "),
       "am Ende des Werts stehen Leerzeichen und Tabulatoren; alles bis zum Zeilenende gehört "
       "zum Wert."},
      {Odd(kNotOnOrOff, "HelpOnError", "On"),
       "„On“ gilt als off (hoe:=FALSE); nur genau „on“ schaltet HelpOnError ein."},
      {Odd(kNotOnOrOff, "HelpOnError", ""),
       "ein leerer Wert gilt als off (hoe:=FALSE); nur genau „on“ schaltet HelpOnError ein."},
      {Odd(kWindows1252, "Pseudo",
           "Gr\xFC\xDF"
           "e"),
       "die Zeile ist wohl als Windows-1252 („ANSI“) gespeichert und wird als Codepage 437 "
       "gelesen: „Grüße“ wird zu „Grⁿ▀e“; speichern Sie die Datei als UTF-8."},
      {Odd(kWindows1252, "Pseudo", "Donaudampfschiff\xE4hrtsgesellschaft"),
       "die Zeile ist wohl als Windows-1252 („ANSI“) gespeichert und wird als Codepage 437 "
       "gelesen: „Donaudampfschiffährtsges…“ wird zu „DonaudampfschiffΣhrtsges…“; speichern Sie "
       "die Datei als UTF-8."},
      {Odd(kWindows1252, "Pseudo",
           "\x84Gr\xFC\xDF"
           "e\x93"),
       "die Zeile ist wohl als Windows-1252 („ANSI“) gespeichert und wird als Codepage 437 "
       "gelesen: „„Grüße““ wird zu „äGrⁿ▀eô“; speichern Sie die Datei als UTF-8."},
  };
  for (const auto& c : cases) {
    RunHints hints;
    hints.config_name = "ZORVIK.CFG";
    hints.Add(9, c.hint);
    // Here the sentence that the line has no effect must be missing: these lines do write a
    // statement, just not the one probably meant.
    EXPECT_EQ(HintText(hints), "zvsw: ZORVIK.CFG:9: Hinweis: " + c.text + "\n");
  }
}

// The closing line may say that the lines beyond the list have no effect when they are all near
// misses. As soon as a value hint is among them, the neutral "weitere Hinweise" is needed, also
// when a near miss follows it.
TEST(HintText, BeyondTwentyACountOfEveryKind) {
  RunHints hints;
  hints.config_name = "ZORVIK.CFG";
  for (std::size_t line = 1; line <= RunHints::kToldOneByOne; ++line) {
    hints.Add(line, Miss(NearMiss::Kind::kLetterCase, "body", {"Body"}));
  }
  hints.Add(30, Odd(ValueHint::Kind::kNotOnOrOff, "HelpOnError", "ON"));
  std::string text = HintText(hints);
  EXPECT_TRUE(text.ends_with("\nzvsw: ZORVIK.CFG: Hinweis: ein weiterer Hinweis, zu Zeile 30.\n"))
      << text;
  hints.Add(31, Miss(NearMiss::Kind::kLetterCase, "body", {"Body"}));
  text = HintText(hints);
  EXPECT_TRUE(
      text.ends_with("\nzvsw: ZORVIK.CFG: Hinweis: 2 weitere Hinweise, der erste zu Zeile 30.\n"))
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
}

// A value hint can be taken back from two places: from the list, or, once that is full, from the
// count of the rest. Both are checked on the same collection.
TEST(RunHints, AHintTakenBackLeavesTheOthers) {
  RunHints hints;
  hints.Add(1, Odd(ValueHint::Kind::kRunOn, "Clock", "s 1,2"));
  hints.Add(2, Odd(ValueHint::Kind::kRunOn, "Clock", "s x"));
  hints.WithdrawLastValueHint();
  // ASSERT rather than EXPECT, since the next line reads the first element and must not run on an
  // empty list.
  ASSERT_EQ(hints.lines.size(), 1u);
  EXPECT_EQ(hints.lines[0].number, 1u);
  for (std::size_t line = 2; line <= RunHints::kToldOneByOne + 2; ++line) {
    hints.Add(line, Odd(ValueHint::Kind::kRunOn, "Clock", "s 1,2"));
  }
  EXPECT_EQ(hints.more, 2u);
  hints.WithdrawLastValueHint();
  EXPECT_EQ(hints.more, 1u);
  EXPECT_EQ(hints.first_more, 21u);
  EXPECT_EQ(hints.lines.size(), RunHints::kToldOneByOne);
}

TEST(ShowableText, KeepsUtf8AndReadsAnythingElseAsCodePage437) {
  // The decision falls for the whole text, not byte by byte. C2 9B is well-formed UTF-8 for the
  // control U+009B, yet it must come out as the two glyphs "┬¢", or a terminal might obey it. ED
  // A0 80 would encode the surrogate D800, and E2 82 is the beginning of "€" without its last
  // byte. The case with NUL gives its length, because a string built from the bare literal would
  // end after "a".
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"3 20", "3 20"},
      {"Grüße", "Grüße"},  // UTF-8 stays
      {"Gr\x81\xE1"
       "e",
       "Grüße"},                          // code page 437 is read as such
      {"\xC3\xBC\x81", "├╝ü"},            // one byte that is no UTF-8 makes all of it 437
      {"a\tb\x1B[2Jc\x7F", "a○b←[2Jc⌂"},  // controls show as their glyphs
      {"\xC2\x9B"
       "1m",
       "┬¢1m"},                         // so does a C1 control in UTF-8 form
      {"\xC0\xAF", "└»"},               // an overlong form is no UTF-8
      {"\xED\xA0\x80", "φáÇ"},          // nor is a surrogate
      {"\xE2\x82", "Γé"},               // nor a sequence cut short
      {"𝄞", "𝄞"},                       // four bytes
      {std::string("a\0b", 3), "a b"},  // NUL shows as a blank
  };
  for (const auto& c : cases) EXPECT_EQ(ShowableText(c.bytes), c.shown) << c.bytes;
}

// Exactly six characters stay whole; the seventh is replaced by the mark, so a cut text has one
// character more than the limit. "äöüäöüä" takes 14 bytes, and a limit counted in bytes would
// already cut it after the third letter. An empty text fits even a limit of 0 and gets no mark.
TEST(ShowableText, CutsAfterTheLimitInCharactersNotBytes) {
  EXPECT_EQ(ShowableText("abcdef", 6), "abcdef");
  EXPECT_EQ(ShowableText("abcdefg", 6), "abcdef…");
  EXPECT_EQ(ShowableText("äöüäöüä", 6), "äöüäöü…");
  EXPECT_EQ(ShowableText("", 0), "");
}

// The digits 1 to 9 with their blanks make 18 characters, "10 " brings them to 21 and "11 " to 24.
// The blank at the cut is kept, so the mark stands apart from the number.
TEST(Diagnostic, ShowsAShortExcerptOfALongValue) {
  // 24 characters, the last a blank, then the mark of the cut.
  const RunFailure failure =
      InEntry(kMissingComma, 1, "Body", kFieldPair, "1 2 3 4 5 6 7 8 9 10 11 12 13");
  EXPECT_EQ(DiagnosticText(failure),
            "zvsw: ZORVIK.CFG:1: Body braucht zwei durch ein Komma getrennte Werte; hier steht "
            "„1 2 3 4 5 6 7 8 9 10 11 …“\n"
            "zvsw: ZVDAT.MH ist leer.\n");
}

// The byte 81 cannot begin a UTF-8 sequence, so the whole path is read as code page 437, where it
// is "ü". The ASCII letters and slashes are the same in both.
TEST(Diagnostic, ShowsADirectoryNameThatIsNoUtf8) {
  EXPECT_EQ(DiagnosticText(NotFound("/tmp/M\x81hle")),
            "zvsw: ZORVIK.CFG fehlt im Verzeichnis /tmp/Mühle\n"
            "zvsw: ZVDAT.MH blieb unberührt.\n");
}

// A suggestion helps only if code page 437 has it: "β" is replaced by "ß", and the bullet U+2022
// by U+2219. Characters with an empty entry must get no advice at all.
TEST(Diagnostic, NamesTheUsualStandInOfACharacter) {
  const struct {
    char32_t character;
    const char* stand_in;  // empty: none
  } cases[] = {
      {U'\u201E', "\""},     {U'\u201C', "\""},   {U'\u201D', "\""}, {U'\u201A', "'"},
      {U'\u2018', "'"},      {U'\u2019', "'"},    {U'\u2013', "-"},  {U'\u2014', "-"},
      {U'\u2026', "..."},    {U'\u20AC', "EUR"},  {U'\u2122', "TM"}, {U'\u00A9', "(c)"},
      {U'\u03B2', "\u00DF"}, {U'\u00AE', "(R)"},  {U'\u2212', "-"},  {U'\u2011', "-"},
      {U'\u00D7', "x"},      {U'\u2039', "<"},    {U'\u203A', ">"},  {U'\u2022', "\u2219"},
      {U'\u0151', ""},       {U'\U0001F600', ""}, {U'\u00A7', ""},
  };
  for (const auto& c : cases) {
    const std::string text =
        DiagnosticText(BadCharacter(1, TextError::Kind::kNotInCodePage, 1, c.character, 0));
    // The second line is about the header and the same for each character, so the comparison stops
    // at the first line feed.
    const std::string first_line = text.substr(0, text.find('\n'));
    const std::string ending = "gibt es in Codepage 437 nicht";
    if (*c.stand_in == '\0') {
      EXPECT_TRUE(first_line.ends_with(ending)) << first_line;
    } else {
      EXPECT_TRUE(
          first_line.ends_with(ending + "; ersetzen Sie es etwa durch „" + c.stand_in + "“"))
          << first_line;
    }
  }
}

}  // namespace
}  // namespace zvsw

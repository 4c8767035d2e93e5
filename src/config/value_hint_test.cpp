#include "config/value_hint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/code_page_line.h"
#include "config/keyword_table.h"

namespace zvsw {
namespace {

using Kind = ValueHint::Kind;

const KeywordEntry& EntryOf(std::string_view line) {
  for (const KeywordEntry& entry : kKeywordEntries) {
    if (KeywordMatches(line, entry.keyword)) return entry;
  }
  ADD_FAILURE() << "no keyword: " << line;
  return kKeywordEntries[0];
}

struct Told {
  Kind kind;
  std::string text;
  bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out) {
  *out << static_cast<int>(told.kind) << " „" << told.text << "“";
}

// The hints about a line as the walk finds them: on the line in code page 437.
std::vector<Told> HintsOf(const std::string& as_read) {
  const KeywordEntry& entry = EntryOf(as_read);
  CodePageLine code_page;
  std::vector<ValueHint> hints;
  FindValueHints(entry, as_read, code_page.Of(as_read), hints);
  std::vector<Told> told;
  for (const ValueHint& hint : hints) {
    EXPECT_EQ(hint.entry.keyword, entry.keyword) << as_read;
    told.push_back({hint.kind, hint.text});
  }
  return told;
}

TEST(ValueHints, ValuesThatWriteOtherThanMeant) {
  const struct {
    std::string line;
    std::vector<Told> hints;
  } cases[] = {
      // A comment after a blank or a tab is part of the value.
      {"Body 3,19 ; drei Kopfzeilen", {{Kind::kComment, "; drei Kopfzeilen"}}},
      {"FLayout D:\\BOX\\LISTE.LAY   ; Dateibereiche", {{Kind::kComment, "; Dateibereiche"}}},
      {"FLayout D:\\X.LAY\t;Tab davor", {{Kind::kComment, ";Tab davor"}}},
      {"FLayout ; kein Layout", {{Kind::kComment, "; kein Layout"}}},
      {"Magic Mail,C:\\MAIL.EXE ; Post  ", {{Kind::kComment, "; Post  "}}},
      {"Pseudo Gast, Besucher ;;", {{Kind::kComment, ";;"}}},
      {"InputPos 22,10,40 ; unten", {{Kind::kComment, "; unten"}}},
      // Blanks, tabs and no-break spaces at the end.
      {"Clock 1,72\t", {{Kind::kTrailingBlanks, "\t"}}},
      {"FLayout C:\\X.LAY  ", {{Kind::kTrailingBlanks, "  "}}},
      {"Pseudo Gast,Besucher \t", {{Kind::kTrailingBlanks, " \t"}}},
      {"Magic Mail,C:\\MAIL.EXE ", {{Kind::kTrailingBlanks, " "}}},
      {"Magic Mail  ,C:\\MAIL.EXE\xC2\xA0", {{Kind::kTrailingBlanks, "\xC2\xA0"}}},
      {"AreaName 3,\xFF", {{Kind::kTrailingBlanks, "\xC2\xA0"}}},
      // A switch: exactly "on" or "off".
      {"HelpOnError on   ", {{Kind::kNotOnOrOff, "on   "}}},
      {"HelpOnError On", {{Kind::kNotOnOrOff, "On"}}},
      {"HelpOnError ON", {{Kind::kNotOnOrOff, "ON"}}},
      {"HelpOnError ja", {{Kind::kNotOnOrOff, "ja"}}},
      {"HelpOnError 1", {{Kind::kNotOnOrOff, "1"}}},
      {"HelpOnError true", {{Kind::kNotOnOrOff, "true"}}},
      {"HelpOnError", {{Kind::kNotOnOrOff, ""}}},
      {"HelpOnError on ; an", {{Kind::kNotOnOrOff, "on ; an"}}},
      {"HelpOnError\ton", {{Kind::kSeparator, "\t"}, {Kind::kNotOnOrOff, "\ton"}}},
      // Tabs and no-break spaces between keyword and value.
      {"FLayout\tC:\\X", {{Kind::kSeparator, "\t"}}},
      {"Body\t3,19", {{Kind::kSeparator, "\t"}}},
      {"Body \t \t3,19", {{Kind::kSeparator, "\t\t"}}},
      {"Body\xC2\xA0"
       "3,19",
       {{Kind::kSeparator, "\xC2\xA0"}}},
      {"Body\xFF"
       "3,19",
       {{Kind::kSeparator, "\xC2\xA0"}}},  // code page 437
      {"ClkCol\xC2\xA0"
       "14,1",
       {{Kind::kSeparator, "\xC2\xA0"}}},
      {"ClkCol\t\xC2\xA0"
       "14,1",
       {{Kind::kSeparator, "\t\xC2\xA0"}}},
      {"FLayout\t", {{Kind::kSeparator, "\t"}}},
      // A keyword that runs into the next word.
      {"Clocks 1,72", {{Kind::kRunOn, "s 1,72"}}},
      {"Clocks sind wichtig", {{Kind::kRunOn, "s sind wichtig"}}},
      {"Bodyguard 3,4", {{Kind::kRunOn, "guard 3,4"}}},
      {"HelpOnErroron", {{Kind::kRunOn, "on"}}},
      {"ColBarX 1,2", {{Kind::kRunOn, "X 1,2"}}},
      {"Pseudonym Gast,Text", {{Kind::kRunOn, "nym Gast,Text"}}},
      // Windows-1252 umlauts in a line that is no UTF-8.
      {"Pseudo Gast,Gr\xFC\xDF"
       "e aus K\xF6ln",
       {{Kind::kWindows1252,
         "Gr\xFC\xDF"
         "e"}}},
      {"Pseudo Gast,\xC4pfel", {{Kind::kWindows1252, "\xC4pfel"}}},
      {"FLayout C:\\\xDC"
       "bersicht.LAY",
       {{Kind::kWindows1252,
         "\xDC"
         "bersicht"}}},
      {"Pseudo Gast,SCH\xD6N", {{Kind::kWindows1252, "SCH\xD6N"}}},
      {"Pseudo Gast,gro\xDF", {{Kind::kWindows1252, "gro\xDF"}}},
      {"Magic F\xFCr alle,C:\\X", {{Kind::kWindows1252, "F\xFCr"}}},
      // Several at once, in the order of the line.
      {"Body\t3,19  ", {{Kind::kSeparator, "\t"}, {Kind::kTrailingBlanks, "  "}}},
      {"Body\t3,19 ; x", {{Kind::kSeparator, "\t"}, {Kind::kComment, "; x"}}},
      {"Pseudos Gast,Gr\xFC\xDF"
       "e ",
       {{Kind::kRunOn,
         "s Gast,Gr\xFC\xDF"
         "e "},
        {Kind::kTrailingBlanks, " "},
        {Kind::kWindows1252,
         "Gr\xFC\xDF"
         "e"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(HintsOf(c.line), c.hints) << c.line;
}

TEST(ValueHints, ValuesThatWriteAsMeant) {
  for (const std::string line : {
           "Body 3,19",
           "Body    3, 19",
           "FLayout C:\\X.LAY",
           "Help C:\\HILFE.HLP",
           "Help   x",  // "Help " ends in its blank
           "HelpOnError on",
           "HelpOnError off",
           "HelpOnError    on",
           "Col12,1",  // Col1 ends in a digit
           "ClkCol14,1",
           // Colours are numbers: a tab in front, a comment or blanks after
           // them change nothing.
           "ClkCol\t14,1",
           "ClkCol 14,1 ; gelb auf blau",
           "ClkCol 14,1   ",
           "MWBar 7, 1\t",
           // A magic path loses its blanks in front: nothing to write.
           "Magic Mail,   ",
           // A ';' that follows no blank.
           "Body 3;19",
           "FLayout C:\\A;B",
           "Pseudo Gast,Hallo;du",
           "FLayout;x",
           "Pseudo Zorvik,Die Mailbox am Flu\xE1",
           // Code page 437: umlauts, and box lines around words.
           "Pseudo Gast,Gr\x81\xE1"
           "e aus K\x94ln",
           "Pseudo \xC4Titel\xC4,x",
           "Pseudo Gast,\xC4\xC4 Titel \xC4\xC4",
           "Pseudo Gast,\xC4\xC4titel\xC4\xC4",
           "Pseudo Gast,\xDF\xDF Men\x81 \xDF\xDF",
           "Pseudo Gast,\xDC\xDC\xDCText\xDF\xDF\xDF",
           "Pseudo Gast,\xDA\xC4\xC4\xB4 Dateien \xC3\xC4\xC4\xBF",
           "Pseudo Gast,10\xF6"
           "2 = 5",
           // UTF-8, also where its code page 437 bytes would look like
           // Windows-1252 umlauts: Σa becomes E4 61.
           "Pseudo Gast,Gr\xC3\xBC\xC3\x9F"
           "e",
           "Pseudo Gast,\xCE\xA3"
           "a",
           // Empty values.
           "FLayout",
           "FLayout   ",
       }) {
    EXPECT_EQ(HintsOf(line), std::vector<Told>{}) << line;
  }
}

TEST(ValueHints, TheWordOfARunOnKeyword) {
  const struct {
    std::string line;
    std::string word;
  } cases[] = {
      {"Clocks 1,72", "Clocks"},
      {"Bodyguard 3,4", "Bodyguard"},
      {"HelpOnErroron", "HelpOnErroron"},
      {"ColBarX1,2", "ColBarX"},
  };
  for (const auto& c : cases) {
    std::vector<ValueHint> hints;
    FindValueHints(EntryOf(c.line), c.line, c.line, hints);
    ASSERT_FALSE(hints.empty()) << c.line;
    EXPECT_EQ(RunOnWord(hints.front()), c.word);
  }
}

TEST(SeparatorFault, ASpaceTheCodePageLacksBetweenKeywordAndValue) {
  const struct {
    std::string line;
    std::size_t column;
    std::optional<std::string> spaces;
  } cases[] = {
      {"Body\xE2\x80\x83"
       "3,19",
       5, "\xE2\x80\x83"},
      {"Body \xE2\x80\x89 3,19", 6, "\xE2\x80\x89"},
      {"FLayout\xEF\xBB\xBF"
       "C:\\X",
       8, "\xEF\xBB\xBF"},
      {"Body\t\xE3\x80\x80"
       "3,19",
       6, "\t\xE3\x80\x80"},
      {"Body\xC2\xA0\xE2\x80\xAF"
       "3",
       6, "\xC2\xA0\xE2\x80\xAF"},
      // Elsewhere in the line.
      {"Body 3,\xE2\x80\x83"
       "19",
       8, std::nullopt},
      {"Body\xE2\x80\x83"
       "3,\xE2\x80\x83",
       8, std::nullopt},
      {"Pseudo Gast,5 \xE2\x82\xAC", 15, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<ValueHint> hint = SeparatorFault(EntryOf(c.line), c.line, c.column);
    ASSERT_EQ(hint.has_value(), c.spaces.has_value()) << c.line;
    if (!hint) continue;
    EXPECT_EQ(hint->kind, Kind::kSeparator);
    EXPECT_EQ(hint->entry.keyword, EntryOf(c.line).keyword);
    EXPECT_EQ(hint->text, *c.spaces) << c.line;
  }
}

}  // namespace
}  // namespace zvsw

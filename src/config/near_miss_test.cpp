/*
 * Runs FindNearMiss over lines against the keyword table kKeywordEntries, so a change to that
 * table can change the results expected here. Hand-picked lines that must or must not be named
 * come first, then the lists from sysop_lines.h are put through the same two questions.
 * CouldBeValueOf has a table of its own, because the value shape it judges decides whether many of
 * those lines are named.
 */
#include "config/near_miss.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/keyword_table.h"
#include "support/sysop_lines.h"

namespace zvsw {
namespace {

using Kind = NearMiss::Kind;

// "ColBr1,1" shows the second spelling try: the whole word "ColBr1" is two edits from "ColBar", so
// its letters "ColBr" are tried, one letter short, which leaves "1,1" as the value.
TEST(NearMiss, LinesThatLookMeant) {
  const struct {
    std::string line;
    Kind kind;
    // Keeps the letter case of the line but not the blank that ends "Help ": "help C:\X" gives
    // "help".
    std::string word;
    // The order counts in the comparison. "MWCCol" has one letter too many for "MWCol" and one
    // changed letter against the other four, and all five must come in table order.
    std::vector<std::string> keywords;
    // Expected in UTF-8 whatever the line held: the single byte FF before "ClkCol" comes back as
    // the two bytes C2 A0, so its size is no offset into the line.
    std::string indent;
  } cases[] = {
      {"clkcol 14,1", Kind::kLetterCase, "clkcol", {"ClkCol"}, ""},
      {"BODY 3,20", Kind::kLetterCase, "BODY", {"Body"}, ""},
      {"clkcol14,1", Kind::kLetterCase, "clkcol", {"ClkCol"}, ""},
      {"col12,1", Kind::kLetterCase, "col1", {"Col1"}, ""},
      {"COL7 1,2", Kind::kLetterCase, "COL7", {"Col7"}, ""},
      {"help C:\\X", Kind::kLetterCase, "help", {"Help "}, ""},
      {"HELPONERROR on", Kind::kLetterCase, "HELPONERROR", {"HelpOnError"}, ""},
      {"magic Mail,C:\\M", Kind::kLetterCase, "magic", {"Magic"}, ""},
      {" ClkCol 14,1", Kind::kIndented, "ClkCol", {"ClkCol"}, " "},
      {"\t \tCol12,1", Kind::kIndented, "Col1", {"Col1"}, "\t \t"},
      {"  Help x", Kind::kIndented, "Help", {"Help "}, "  "},
      {"\tclkcol 1,2", Kind::kLetterCase, "clkcol", {"ClkCol"}, "\t"},
      {"Help", Kind::kHelpWithoutBlank, "Help", {"Help "}, ""},
      {"Help\tC:\\X", Kind::kHelpWithoutBlank, "Help", {"Help "}, ""},
      {"Help:C:\\X", Kind::kHelpWithoutBlank, "Help", {"Help "}, ""},
      {"HELP", Kind::kHelpWithoutBlank, "HELP", {"Help "}, ""},
      {" Help", Kind::kHelpWithoutBlank, "Help", {"Help "}, " "},
      {"ColBr 1,1", Kind::kMisspelt, "ColBr", {"ColBar"}, ""},
      {"Bdoy 3,20", Kind::kMisspelt, "Bdoy", {"Body"}, ""},
      {"Pseduo Gast, Besucher", Kind::kMisspelt, "Pseduo", {"Pseudo"}, ""},
      {"Pseud0 Gast,x", Kind::kMisspelt, "Pseud0", {"Pseudo"}, ""},
      {"ColBr1,1", Kind::kMisspelt, "ColBr", {"ColBar"}, ""},
      {"colbr 1,1", Kind::kMisspelt, "colbr", {"ColBar"}, ""},
      {"Clok 1,72", Kind::kMisspelt, "Clok", {"Clock"}, ""},
      {"Clcok 1,72", Kind::kMisspelt, "Clcok", {"Clock"}, ""},
      {"Bod 3,4", Kind::kMisspelt, "Bod", {"Body"}, ""},
      {"Hlep C:\\X", Kind::kMisspelt, "Hlep", {"Help "}, ""},
      {"HelpOnErorr on", Kind::kMisspelt, "HelpOnErorr", {"HelpOnError"}, ""},
      {"MWCCol 1,2",
       Kind::kMisspelt,
       "MWCCol",
       {"MWCol", "MWHCol", "MWFCol", "MWMCol", "MWDCol"},
       ""},
      {"  InputPo 1,2,3", Kind::kMisspelt, "InputPo", {"InputPos"}, "  "},
      // Other spaces in front: a no-break space in UTF-8 and in code page
      // 437, the byte-order mark that joined files leave, the spaces of
      // typesetting.
      {"\xC2\xA0"
       "ClkCol 14,1",
       Kind::kIndented,
       "ClkCol",
       {"ClkCol"},
       "\xC2\xA0"},
      {"\xFF"
       "ClkCol 14,1",
       Kind::kIndented,
       "ClkCol",
       {"ClkCol"},
       "\xC2\xA0"},
      {"\xEF\xBB\xBF"
       "Col1 1,1",
       Kind::kIndented,
       "Col1",
       {"Col1"},
       "\xEF\xBB\xBF"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF Body 3,4",
       Kind::kIndented,
       "Body",
       {"Body"},
       "\xEF\xBB\xBF\xEF\xBB\xBF "},
      {" \xE2\x80\x83\t\xE2\x80\x8B\xE2\x80\xAF\xE3\x80\x80Magic A,B",
       Kind::kIndented,
       "Magic",
       {"Magic"},
       " \xE2\x80\x83\t\xE2\x80\x8B\xE2\x80\xAF\xE3\x80\x80"},
      {"\xC2\xA0"
       "clkcol 1,2",
       Kind::kLetterCase,
       "clkcol",
       {"ClkCol"},
       "\xC2\xA0"},
  };
  for (const auto& c : cases) {
    const std::optional<NearMiss> miss = FindNearMiss(c.line, kKeywordEntries);
    // Ends the test at the first line without a result, since the checks after it read through
    // `miss`.
    ASSERT_TRUE(miss.has_value()) << c.line;
    EXPECT_EQ(miss->kind, c.kind) << c.line;
    EXPECT_EQ(miss->word, c.word) << c.line;
    EXPECT_EQ(miss->keywords, c.keywords) << c.line;
    EXPECT_EQ(miss->indent, c.indent) << c.line;
  }
}

// The lines drop out at different steps. "1234 Body" stops at its first character, and "Bod" is
// one edit from Body but has nothing after it that could be the value, unlike "Bod 3,4" above.
TEST(NearMiss, LinesThatStayQuiet) {
  for (const char* line : {
           "",
           "   ",
           "\t",
           " ; a comment after a blank",
           "Beep 1,2",
           "Col 1,2",
           "Col8 1,2",
           "Cola",
           "magically 1,2",
           "Bodies",
           "Die Mailbox am Fluss",
           "Zorvik",
           "x",
           "1234 Body",
           "\x84nderung",
           "\xA0"
           "ClkCol 14,1",  // á of code page 437
           "\xC2\xA1"
           "ClkCol 14,1",  // ¡
           "\xC2\xA0",
           "Bod",
           "COL7",
           // Lines that match a keyword write; they are never near misses.
           "ClkCol",
           "Help x",
           "Clocks 1,72",
       }) {
    const std::optional<NearMiss> miss = FindNearMiss(line, kKeywordEntries);
    // Reading `miss->word` is allowed here because the message is evaluated only when the check
    // fails, and then `miss` holds a value.
    EXPECT_FALSE(miss.has_value()) << "„" << line << "“ taken for " << miss->word;
  }
}

// Compares only the keywords; kind, word and indent are pinned by the first table.
TEST(NearMiss, SysopsNearMissesAreNamed) {
  for (const testing::NearMissLine& c : testing::kNearMissLines) {
    const std::optional<NearMiss> miss = FindNearMiss(c.line, kKeywordEntries);
    ASSERT_TRUE(miss.has_value()) << c.line;
    EXPECT_EQ(miss->keywords, c.keywords) << c.line;
  }
}

TEST(NearMiss, SysopsProseIsNoNearMiss) {
  for (const std::string& line : testing::kProseLines) {
    const std::optional<NearMiss> miss = FindNearMiss(line, kKeywordEntries);
    // There is a first keyword to read, as FindNearMiss adds at least one before it returns a
    // miss.
    EXPECT_FALSE(miss.has_value()) << "„" << line << "“ taken for " << miss->keywords.front();
  }
}

// A pair is cut at its first comma only, so " 1,2,3" passes as "1" and "2,3", while the triple "
// 22,,40" fails on its empty middle field. In a magic entry only the name may hold blanks: " Mail
// Box, /usr/bin/mail" passes, " happens, sometimes and often" does not.
TEST(CouldBeValueOf, TheShapeOfEachKindsValue) {
  using enum ValueKind;
  const struct {
    ValueKind kind;
    // Text of nothing but blanks passes only for kQuotedPath, which is what lets a bare "Help" be
    // named.
    std::string rest;
    bool could;
  } cases[] = {
      {kQuotedPath, "", true},
      {kQuotedPath, " \t", true},
      {kQuotedPath, " C:\\X.HLP ", true},
      {kQuotedPath, "\thilfe.txt", true},
      {kQuotedPath, ":C:\\X", true},
      {kQuotedPath, " /srv/box/help", true},
      {kQuotedPath, " nothing", false},
      {kQuotedPath, " der Arbeit", false},
      {kQuotedPath, " C:\\MEINE HILFE.HLP", false},
      {kQuotedPath, ".", false},
      {kQuotedPath, "!", false},
      {kFieldPair, " 3,20", true},
      {kFieldPair, "3 , 20\t", true},
      {kFieldPair, " 1,2,3", true},
      {kFieldPair, " war hier", false},
      {kFieldPair, ", Karl", false},
      {kFieldPair, " 3,", false},
      {kFieldPair, " room, 2nd floor", false},
      {kColourPair, " 14,1", true},
      {kColourPair, "14,1", true},
      {kColourPair, " 14", false},
      {kColourPair, " ,1", false},
      {kFieldTriple, " 22,10,40", true},
      {kFieldTriple, " 22,10", false},
      {kFieldTriple, " 22,,40", false},
      {kFieldTriple, " a, b c, d", false},
      {kOnOffSwitch, " on", true},
      {kOnOffSwitch, " OFF ", true},
      {kOnOffSwitch, "\tOn", true},
      {kOnOffSwitch, " is on", false},
      {kOnOffSwitch, "", false},
      {kOnOffSwitch, " ja", false},
      {kMagicEntry, " Mail,C:\\MAIL.EXE", true},
      {kMagicEntry, " Mail Box, /usr/bin/mail", true},
      {kMagicEntry, " und Zauber", false},
      {kMagicEntry, ", Zauber und Hexerei", false},
      {kMagicEntry, " Chat, chat", true},
      {kMagicEntry, " happens, sometimes and often", false},
      {kMagicEntry, " Mail,", false},
      {kQuotedPair, " Gast,Text", true},
      {kQuotedPair, " Gast, ein Besucher", true},
      {kQuotedPair, " Gast", false},
      {kQuotedPair, " , sagt er", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CouldBeValueOf(c.kind, c.rest), c.could)
        << static_cast<int>(c.kind) << " „" << c.rest << "“";
  }
}

// The edit check compares sizes first, so a keyword shorter by more than one character is turned
// down before any letter is compared. The word is all letters, so the second try with the letters
// alone is skipped.
TEST(NearMiss, AVeryLongWordIsCheapAndQuiet) {
  EXPECT_FALSE(FindNearMiss(std::string(32750, 'x'), kKeywordEntries).has_value());
}

}  // namespace
}  // namespace zvsw

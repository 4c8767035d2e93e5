#include "config/near_miss.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/keyword_table.h"

namespace zvsw {
namespace {

using Kind = NearMiss::Kind;

TEST(NearMiss, LinesThatLookMeant) {
  const struct {
    std::string line;
    Kind kind;
    std::string word;
    std::vector<std::string> keywords;
    std::string indent;
  } cases[] = {
      {"clkcol 14,1", Kind::kLetterCase, "clkcol", {"ClkCol"}, ""},
      {"BODY 3,20", Kind::kLetterCase, "BODY", {"Body"}, ""},
      {"clkcol14,1", Kind::kLetterCase, "clkcol", {"ClkCol"}, ""},
      {"col12,1", Kind::kLetterCase, "col1", {"Col1"}, ""},
      {"COL7", Kind::kLetterCase, "COL7", {"Col7"}, ""},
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
      {"Bod", Kind::kMisspelt, "Bod", {"Body"}, ""},
      {"Hlep C:\\X", Kind::kMisspelt, "Hlep", {"Help "}, ""},
      {"HelpOnErorr on", Kind::kMisspelt, "HelpOnErorr", {"HelpOnError"}, ""},
      {"MWCCol 1,2",
       Kind::kMisspelt,
       "MWCCol",
       {"MWCol", "MWHCol", "MWFCol", "MWMCol", "MWDCol"},
       ""},
      {"  InputPo 1,2,3", Kind::kMisspelt, "InputPo", {"InputPos"}, "  "},
  };
  for (const auto& c : cases) {
    const std::optional<NearMiss> miss = FindNearMiss(c.line, kKeywordEntries);
    ASSERT_TRUE(miss.has_value()) << c.line;
    EXPECT_EQ(miss->kind, c.kind) << c.line;
    EXPECT_EQ(miss->word, c.word) << c.line;
    EXPECT_EQ(miss->keywords, c.keywords) << c.line;
    EXPECT_EQ(miss->indent, c.indent) << c.line;
  }
}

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
           "\xEF\xBB\xBF"
           "Col1 1,1",
           "\x84nderung",
           // Lines that match a keyword write; they are never near misses.
           "ClkCol",
           "Help x",
           "Clocks 1,72",
       }) {
    const std::optional<NearMiss> miss = FindNearMiss(line, kKeywordEntries);
    EXPECT_FALSE(miss.has_value()) << "„" << line << "“ taken for " << miss->word;
  }
}

TEST(NearMiss, AVeryLongWordIsCheapAndQuiet) {
  EXPECT_FALSE(FindNearMiss(std::string(32750, 'x'), kKeywordEntries).has_value());
}

}  // namespace
}  // namespace zvsw

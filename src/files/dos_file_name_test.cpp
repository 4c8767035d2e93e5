#include "files/dos_file_name.h"

#include <gtest/gtest.h>

namespace zvsw {
namespace {

TEST(MatchDosName, PicksTheExactNameOrTheOneCaseVariant) {
  const struct {
    const char* what;
    std::string_view name;
    std::vector<std::string> entries;
    std::string_view expected;
  } cases[] = {
      {"only the exact name", "ZORVIK.CFG", {".", "..", "ZORVIK.CFG"}, "ZORVIK.CFG"},
      {"lower case", "ZORVIK.CFG", {"zorvik.cfg", "ZVDAT.MH"}, "zorvik.cfg"},
      {"mixed case", "ZVDAT.MH", {"ZORVIK.CFG", "ZvDat.mH"}, "ZvDat.mH"},
      {"exact name before a variant",
       "ZORVIK.CFG",
       {"zorvik.cfg", "ZORVIK.CFG", "Zorvik.cfg"},
       "ZORVIK.CFG"},
      {"two variants, no exact name", "ZORVIK.CFG", {"zorvik.cfg", "Zorvik.Cfg"}, "ZORVIK.CFG"},
      {"no entry at all", "ZORVIK.CFG", {}, "ZORVIK.CFG"},
      {"longer and shorter names",
       "ZORVIK.CFG",
       {"zorvik.cfg~", "zorvik.cf", "zorvik"},
       "ZORVIK.CFG"},
      // 0x0E and '.' differ in bit 0x20 alone, as 'a' and 'A' do; only
      // letters fold, so "zorvik\x0Ecfg" is another name and the one real
      // variant is found.
      {"bit 0x20 of a non-letter",
       "ZORVIK.CFG",
       {"zorvik\x0E"
        "cfg",
        "zORVIK.CFG"},
       "zORVIK.CFG"},
      // Letters beyond ASCII are compared as they stand: Latin-1 small and
      // capital a umlaut.
      {"national letters", "\xC4RGER.TXT", {"\xE4rger.txt"}, "\xC4RGER.TXT"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchDosName(c.name, c.entries), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace zvsw

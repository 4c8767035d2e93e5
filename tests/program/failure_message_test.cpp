// A run that fails says on standard error what went wrong and where, and what
// the header holds; the exit status and the header's bytes stay as they
// were before there was a message. A completed run without lines that look
// meant says nothing there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "program/run_tool.h"
#include "program/small_disk.h"
#include "support/scratch_dir.h"
#include "support/utf16.h"

namespace zvsw::testing {
namespace {

namespace fs = std::filesystem;

std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The header of an earlier run, in the directory before every run.
const std::string kOldHeader = "old:=1;\r\n";

// 64 lines whose statements take 64 bytes each with their CR LF: 4,096 bytes,
// one page of a tmpfs, which the configuration's 3,840 bytes fill another of.
std::string FullPageOfStatements(bool as_header) {
  std::string text;
  for (int i = 0; i < 64; ++i) {
    const std::string path(50, static_cast<char>('A' + i % 26));
    text += as_header ? "flayout:=\"" + path + "\";\r\n" : "FLayout " + path + "\r\n";
  }
  return text;
}

struct Failing {
  const char* name;
  std::optional<std::string> config;  // ZORVIK.CFG; none when nullopt
  int exit_status;
  std::string error;   // standard error; "{dir}" stands for the directory
  std::string header;  // ZVDAT.MH afterwards
  // Changes the directory and the run's options after the files are written.
  std::function<void(const ScratchDir&, RunOptions&)> prepare = nullptr;
  // The directory is a file system that takes this many bytes; 0 for none.
  std::size_t disk_bytes = 0;
};

void PrintTo(const Failing& failing, std::ostream* out) {
  *out << failing.name;
}

// The directory as the tool sees it when it runs there.
std::string AsCurrentDirectory(const fs::path& directory) {
  const fs::path previous = fs::current_path();
  fs::current_path(directory);
  const std::string seen = fs::current_path().string();
  fs::current_path(previous);
  return seen;
}

std::string WithDirectory(std::string text, const std::string& directory) {
  const std::size_t at = text.find("{dir}");
  if (at != std::string::npos) text.replace(at, 5, directory);
  return text;
}

class FailureMessageTest : public ::testing::TestWithParam<Failing> {};

TEST_P(FailureMessageTest, SaysWhatWentWrongAndKeepsStatusAndHeader) {
  const Failing& c = GetParam();
  ScratchDir dir;
  std::optional<SmallDisk> disk;
  if (c.disk_bytes > 0) {
    disk.emplace(dir.path(), c.disk_bytes);
    if (!disk->problem().empty()) GTEST_SKIP() << "no small file system: " << disk->problem();
  }
  dir.Write("ZVDAT.MH", kOldHeader);
  if (c.config) dir.Write("ZORVIK.CFG", *c.config);
  RunOptions options;
  if (c.prepare) c.prepare(dir, options);
  const ToolResult result = RunTool(dir.path(), options);
  if (!result.setup_problem.empty()) GTEST_SKIP() << result.setup_problem;
  EXPECT_EQ(result.exit_status, c.exit_status);
  EXPECT_EQ(result.error, WithDirectory(c.error, AsCurrentDirectory(dir.path())));
  EXPECT_EQ(dir.Read("ZVDAT.MH"), c.header);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FailureMessageTest,
    ::testing::Values(
        Failing{"completed", CrLf({"; Farben", "ClkCol 14,1"}), 0, "",
                CrLf({"clkcol:= 30;", "midx:= 0;"})},
        Failing{"pair_without_comma",
                CrLf({"; Farben", "ClkCol 14,1", "", "Body 3 20", "Col1 1,2"}), 5,
                "zvsw: ZORVIK.CFG:4: Body braucht zwei durch ein Komma getrennte Werte; hier "
                "steht „3 20“\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 4, ohne midx.\n",
                CrLf({"clkcol:= 30;"})},
        Failing{"triple_with_one_comma", CrLf({"InputPos 22,10", "Col1 1,2"}), 5,
                "zvsw: ZORVIK.CFG:1: InputPos braucht drei durch Kommas getrennte Werte; hier "
                "steht „22,10“\n"
                "zvsw: ZVDAT.MH ist leer.\n",
                ""},
        // Lines ended by CR alone count as lines.
        Failing{"colour_without_comma", "Magic Mail,C:\\MAIL\rClkCol 14\rCol1 1,2\r", 5,
                "zvsw: ZORVIK.CFG:2: ClkCol braucht Vorder- und Hintergrundfarbe, durch ein Komma "
                "getrennt; hier steht „14“\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n",
                CrLf({"mgname[ 1]:=\"Mail\";", "mgpath[ 1]:=\"C:\\\\MAIL\";"})},
        Failing{"magic_without_value", CrLf({"Magic"}), 5,
                "zvsw: ZORVIK.CFG:1: Magic braucht Name und Pfad, durch ein Komma getrennt; der "
                "Wert ist leer\n"
                "zvsw: ZVDAT.MH ist leer.\n",
                ""},
        Failing{"colour_beyond_the_range", CrLf({"ClkCol 14,1", "Col1 1E39,0"}), 6,
                "zvsw: ZORVIK.CFG:2: der Farbwert von Col1 „1E39,0“ liegt außerhalb des "
                "Zahlenbereichs (±3,4E+38)\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n",
                CrLf({"clkcol:= 30;"})},
        Failing{"line_too_long",
                CrLf({"ClkCol 14,1", "Col2 1,1", std::string(32751, 'x'), "Col1 1,2"}), 15,
                "zvsw: ZORVIK.CFG:3: die Zeile ist länger als 32.750 Bytes\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 3, ohne midx.\n",
                CrLf({"clkcol:= 30;", "col2:= 17;"})},
        // The name is written before the path, its backslashes doubled, proves too long.
        Failing{"statement_too_long", CrLf({"ClkCol 14,1", "Magic A," + std::string(16400, '\\')}),
                15,
                "zvsw: ZORVIK.CFG:2: Magic ergibt eine Anweisung von mehr als 32.750 Bytes\n"
                "zvsw: ZVDAT.MH enthält die Anweisungen der Zeilen vor Zeile 2 und einen Teil von "
                "Zeile 2, ohne midx.\n",
                CrLf({"clkcol:= 30;", "mgname[ 1]:=\"A\";"})},
        // A character that code page 437 lacks fails only where it would
        // reach the header; the same one in a comment or in a line that
        // writes nothing changes nothing.
        Failing{"character_not_in_code_page",
                CrLf({"ClkCol 14,1", "; 5 \xE2\x82\xAC im Kommentar", "Preis: 5 \xE2\x82\xAC",
                      "Pseudo Gast,Eintritt 5 \xE2\x82\xAC", "Col1 1,2"}),
                65,
                "zvsw: ZORVIK.CFG:4:24: das Zeichen „€“ (U+20AC) gibt es in Codepage 437 nicht; "
                "ersetzen Sie es etwa durch „EUR“\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 4, ohne midx.\n",
                CrLf({"clkcol:= 30;"})},
        Failing{
            "character_not_in_code_page_in_utf16",
            Utf16(CrLf({"ClkCol 14,1", "; 5 \xE2\x82\xAC", "FLayout C:\\\xF0\x9F\x98\x80"}), false),
            65,
            "zvsw: ZORVIK.CFG:3:12: das Zeichen „\xF0\x9F\x98\x80“ (U+1F600) gibt es in "
            "Codepage 437 nicht\n"
            "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 3, ohne midx.\n",
            CrLf({"clkcol:= 30;"})},
        Failing{"invisible_character_not_in_code_page",
                CrLf({"Body 3,\xEF\xBB\xBF"
                      "19"}),
                65,
                "zvsw: ZORVIK.CFG:1:8: das unsichtbare Zeichen U+FEFF gibt es in Codepage 437 "
                "nicht\n"
                "zvsw: ZVDAT.MH ist leer.\n",
                ""},
        Failing{
            "utf16_unpaired_surrogate",
            Utf16("ClkCol 14,1\r\nPseudo A,B", true) + Utf16Unit(0xD83D, true) +
                Utf16("x\r\nCol1 1,2\r\n", true).substr(2),
            65,
            "zvsw: ZORVIK.CFG:2:11: die Datei ist kein gültiges UTF-16: das Surrogat D83D steht "
            "ohne sein Gegenstück\n"
            "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n",
            CrLf({"clkcol:= 30;"})},
        Failing{"utf16_odd_length", Utf16("ClkCol 14,1\r\nCol1 1,2", false) + std::string(1, '\0'),
                65,
                "zvsw: ZORVIK.CFG:2:9: die Datei ist kein gültiges UTF-16: sie endet mit einem "
                "einzelnen Byte\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n",
                CrLf({"clkcol:= 30;"})},
        Failing{"missing_configuration", std::nullopt, 53,
                "zvsw: ZORVIK.CFG fehlt im Verzeichnis {dir}\n"
                "zvsw: ZVDAT.MH blieb unberührt.\n",
                kOldHeader},
        Failing{
            "configuration_is_a_directory", std::nullopt, 75,
            "zvsw: ZORVIK.CFG kann nicht gelesen werden: Zugriff verweigert\n"
            "zvsw: ZVDAT.MH blieb unberührt.\n",
            kOldHeader,
            [](const ScratchDir& dir, RunOptions&) { fs::create_directory(dir / "ZORVIK.CFG"); }},
        Failing{"read_only_header", CrLf({"ClkCol 14,1"}), 75,
                "zvsw: ZVDAT.MH kann nicht geschrieben werden: Zugriff verweigert\n"
                "zvsw: ZVDAT.MH blieb unberührt.\n",
                kOldHeader,
                [](const ScratchDir& dir, RunOptions& options) {
                  // Without write permission: the read-only attribute on Windows.
                  fs::permissions(dir / "ZVDAT.MH", fs::perms::owner_read | fs::perms::group_read |
                                                        fs::perms::others_read);
                  options.bound_by_permissions = true;
                }},
        // The statements fill the disk exactly; the next one finds no room.
        Failing{"disk_full", FullPageOfStatements(false) + CrLf({"ClkCol 14,1"}), 61,
                "zvsw: ZORVIK.CFG:65: ZVDAT.MH kann nicht geschrieben werden: der Datenträger ist "
                "voll\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 65, ohne midx.\n",
                FullPageOfStatements(true), nullptr, 8192}),
    [](const ::testing::TestParamInfo<Failing>& param) { return std::string(param.param.name); });

// Failures of lines that a hint explains: a keyword that runs into the next
// word and then lacks the comma its value needs, where the message says how
// the line was read; a space that code page 437 lacks between a keyword and
// its value, where a hint says where it stands.
INSTANTIATE_TEST_SUITE_P(
    Explained, FailureMessageTest,
    ::testing::Values(
        Failing{"run_on_keyword_without_comma",
                CrLf({"Clocks 1,72", "Clocks sind wichtig", "Col1 1,2"}), 5,
                "zvsw: ZORVIK.CFG:1: Hinweis: „Clocks“ wird als „Clock“ mit dem Wert „s 1,72“ "
                "gelesen.\n"
                "zvsw: ZORVIK.CFG:2: Clock braucht zwei durch ein Komma getrennte Werte; "
                "„Clocks“ wird als „Clock“ mit dem Wert „s sind wichtig“ gelesen\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n",
                CrLf({"clockz:=s 1;", "clocks:=72;"})},
        Failing{"space_between_keyword_and_value",
                CrLf({"ClkCol 14,1",
                      "Body \xE2\x80\x83"
                      "3,19",
                      "Col1 1,2"}),
                65,
                "zvsw: ZORVIK.CFG:2: Hinweis: zwischen „Body“ und dem Wert steht ein "
                "typografisches Leerzeichen (U+2003); nur Leerzeichen trennen ein Schlüsselwort "
                "vom Wert, alles andere gehört zum Wert.\n"
                "zvsw: ZORVIK.CFG:2:6: das Zeichen „\xE2\x80\x83“ (U+2003) gibt es in Codepage 437 "
                "nicht\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n",
                CrLf({"clkcol:= 30;"})},
        Failing{"mark_between_keyword_and_value",
                Utf16(CrLf({"FLayout\xEF\xBB\xBF"
                            "C:\\X.LAY"}),
                      true),
                65,
                "zvsw: ZORVIK.CFG:1: Hinweis: zwischen „FLayout“ und dem Wert steht eine "
                "Byte-Order-Markierung (U+FEFF); nur Leerzeichen trennen ein Schlüsselwort vom "
                "Wert, alles andere gehört zum Wert.\n"
                "zvsw: ZORVIK.CFG:1:8: das unsichtbare Zeichen U+FEFF gibt es in Codepage 437 "
                "nicht\n"
                "zvsw: ZVDAT.MH ist leer.\n",
                ""}),
    [](const ::testing::TestParamInfo<Failing>& param) { return std::string(param.param.name); });

// With nobody to read standard error, the message is lost, not the status:
// no SIGPIPE ends the tool, and Windows refuses the write the same way.
TEST(FailureMessage, LostMessageKeepsTheStatus) {
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", CrLf({"ClkCol 14,1", "Body 3"}));
  RunOptions options;
  options.output_gone = true;
  const ToolResult result = RunTool(dir.path(), options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_status, 5);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), CrLf({"clkcol:= 30;"}));
}

}  // namespace
}  // namespace zvsw::testing

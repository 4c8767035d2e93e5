/*
 * Decides from the arguments whether to run, to show the help or to show the version, and supplies
 * the two texts. The scan stops at the first option word, and the texts are returned as strings,
 * so printing them is left to the caller.
 */
#include "run/command_line.h"

#include <string_view>

namespace zvsw {

Request ReadCommandLine(std::span<const char* const> arguments, bool slash_asks_for_help) {
  for (const char* argument : arguments) {
    const std::string_view word = argument;
    // Whole words are compared, so "--helper" or "-H" matches nothing and the scan goes on to the
    // next argument.
    if (word == "--help" || word == "-h" || (slash_asks_for_help && word == "/?")) {
      return Request::kHelp;
    }
    if (word == "--version") return Request::kVersion;
  }
  // Reached with no arguments as well as with none that matches.
  return Request::kRun;
}

// The test cuts the options out of the first line, between the brackets and at each " | ", and
// allows 80 characters a line, so changes to the text must keep to that form.
std::string HelpText() {
  return "Aufruf: zvsw [-h | --help | --version]\n"
         "\n"
         "zvsw liest ZORVIK.CFG im aktuellen Verzeichnis und schreibt daraus die\n"
         "Headerdatei ZVDAT.MH für den MEX-Compiler in dasselbe Verzeichnis (neu\n"
         "angelegt, oder geleert und neu geschrieben). Dabei zeigt es einen\n"
         "Bildschirm von 80×25 Zeichen und wartet am Ende auf eine Taste.\n"
         "Andere Argumente nimmt es nicht; sie werden übergangen. ZORVIK.CFG darf\n"
         "in Codepage 437, in UTF-8 oder in UTF-16 (mit oder ohne BOM) gespeichert\n"
         "sein.\n"
         "\n"
         "  -h, --help   diese Hilfe zeigen (unter Windows auch /?)\n"
         "  --version    die Version zeigen\n"
         "\n"
         "Exit-Status:\n"
         "  0     ZVDAT.MH ist vollständig geschrieben\n"
         "  5     einem Wert fehlt ein Komma\n"
         "  6     ein Farbwert liegt außerhalb des Zahlenbereichs\n"
         "  15    eine Zeile oder Anweisung ist länger als 32.750 Bytes\n"
         "  53    ZORVIK.CFG fehlt\n"
         "  65    ein Zeichen fehlt in Codepage 437, das UTF-16 ist fehlerhaft,\n"
         "        oder die Datei ist in UTF-32 gespeichert\n"
         "  57, 61, 67, 70-72, 75, 76\n"
         "        eine Datei kann nicht gelesen oder geschrieben werden\n"
         "        (61 Datenträger voll, 70 gesperrt, 75 Zugriff verweigert)\n"
         "  130   mit Strg+C abgebrochen\n"
         "Schlägt der Lauf fehl, nennt zvsw auf der Standardfehlerausgabe den\n"
         "Grund und die Stelle (Datei und Zeile). Zeilen ohne Wirkung, die wie\n"
         "Schlüsselwortzeilen aussehen, nennt es dort als Hinweis.\n"
         "\n"
         "Mehr im Handbuch: man zvsw (unter Windows zvsw.txt neben zvsw.exe).\n";
}

std::string VersionText() {
  // The leading std::string makes each + append text; two string literals cannot be added.
  return std::string("zvsw ") + ZVSW_VERSION + "\n";
}

}  // namespace zvsw

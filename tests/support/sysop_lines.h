// Lines as sysops write them into a configuration, in German and English:
// near misses of keywords that write nothing and must be named, and prose
// that writes nothing and must not be taken for a keyword. The near-miss
// rules and the whole tool are tested against the same lines.
#pragma once

#include <string>
#include <vector>

namespace zvsw::testing {

struct NearMissLine {
  std::string line;
  std::vector<std::string> keywords;  // named as probably meant
  std::string hint;  // what follows "Hinweis: ", up to " Die Zeile bleibt ohne Wirkung."
};

inline const std::vector<NearMissLine> kNearMissLines = {
    {"Clkcol 14,1",
     {"ClkCol"},
     "„Clkcol“ ist kein Schlüsselwort; gemeint ist wohl „ClkCol“ (Groß- und Kleinschreibung "
     "zählt)."},
    {"ColBr 1,1", {"ColBar"}, "„ColBr“ ist kein Schlüsselwort; gemeint ist wohl „ColBar“."},
    {"Pseduo Gast,Text", {"Pseudo"}, "„Pseduo“ ist kein Schlüsselwort; gemeint ist wohl „Pseudo“."},
    {"Hlep C:\\X.HLP", {"Help "}, "„Hlep“ ist kein Schlüsselwort; gemeint ist wohl „Help “."},
    {"BODY 3,20",
     {"Body"},
     "„BODY“ ist kein Schlüsselwort; gemeint ist wohl „Body“ (Groß- und Kleinschreibung zählt)."},
    {"Coutner 1, 72", {"Counter"}, "„Coutner“ ist kein Schlüsselwort; gemeint ist wohl „Counter“."},
    {"HELPONERROR on",
     {"HelpOnError"},
     "„HELPONERROR“ ist kein Schlüsselwort; gemeint ist wohl „HelpOnError“ (Groß- und "
     "Kleinschreibung zählt)."},
    {"HelpOnEror OFF",
     {"HelpOnError"},
     "„HelpOnEror“ ist kein Schlüsselwort; gemeint ist wohl „HelpOnError“."},
    {"Magik Mail,C:\\MAIL\\MAIL.EXE",
     {"Magic"},
     "„Magik“ ist kein Schlüsselwort; gemeint ist wohl „Magic“."},
    {"magic Dateien, /srv/box/files",
     {"Magic"},
     "„magic“ ist kein Schlüsselwort; gemeint ist wohl „Magic“ (Groß- und Kleinschreibung "
     "zählt)."},
    {"InputPo 22,10,40",
     {"InputPos"},
     "„InputPo“ ist kein Schlüsselwort; gemeint ist wohl „InputPos“."},
    {"flayout C:\\LAYOUT\\MAIN.LAY",
     {"FLayout"},
     "„flayout“ ist kein Schlüsselwort; gemeint ist wohl „FLayout“ (Groß- und Kleinschreibung "
     "zählt)."},
    {"Help\tC:\\HILFE.HLP",
     {"Help "},
     "„Help“ ist ohne folgendes Leerzeichen kein Schlüsselwort; gemeint ist wohl „Help “ mit "
     "Leerzeichen."},
    {"help:hilfe.txt",
     {"Help "},
     "„help“ ist ohne folgendes Leerzeichen kein Schlüsselwort; gemeint ist wohl „Help “ mit "
     "Leerzeichen (Groß- und Kleinschreibung zählt)."},
    {"MWCCol 1,2",
     {"MWCol", "MWHCol", "MWFCol", "MWMCol", "MWDCol"},
     "„MWCCol“ ist kein Schlüsselwort; gemeint ist wohl „MWCol“, „MWHCol“, „MWFCol“, „MWMCol“ "
     "oder „MWDCol“."},
    {"  clkcol 1,2",
     {"ClkCol"},
     "„clkcol“ ist kein Schlüsselwort; gemeint ist wohl „ClkCol“ am Zeilenanfang (Groß- und "
     "Kleinschreibung zählt)."},
};

// None of them begins with a keyword: each writes nothing.
inline const std::vector<std::string> kProseLines = {
    // The words of keywords, one letter off, in sentences.
    "Held der Arbeit",
    "Hell ist es hier",
    "Helps nothing",
    "Magie und Zauber",
    "Bodo war hier",
    "Counted sheep",
    "Click here for more",
    "Cloak and dagger",
    "Block 3",
    // With a comma, a colon or an "on", as sentences have them.
    "Magie, Zauber und Hexerei",
    "Bodo, Karl und ich",
    "Bode: 3 Zimmer, 2 B\xC3\xA4"
    "der",
    "Cloak room, 2nd floor",
    "Click, clack, done",
    "Held, Schurke und Narr",
    "magic happens, sometimes and often",
    "Help: siehe unten",
    "Help? Ask the sysop.",
    "Help! I need somebody",
    "Help-Datei liegt in C:\\HILFE",
    "Helpdesk: 0221 12345",
    "Held.",
    "Mlayout fehlt noch",
    "Dirwin ist ein Name",
    "Areaname und Areadesc",
    "Colbar ist die Farbe der Leiste",
    "hwpos wird gleich gesetzt",
    "Bdoy of water",
    "Clok ohne Zeiger",
    "Helponerror is on",
    // Nowhere near a keyword.
    "Hilfe gibt es beim Sysop",
    "Uhr und Z\xC3\xA4hler oben rechts",
    "Hello, World",
    "Helping hands welcome",
    "Die Mailbox am Fluss",
    "Zorvik",
};

}  // namespace zvsw::testing

#include "run/diagnostic.h"

#include <vector>

#include "ground/cp437.h"
#include "ground/run_error.h"
#include "ground/utf8.h"

namespace zvsw {
namespace {

// A value is shown with at most this many characters: enough to recognise
// the line, short enough to keep the message on one row where it can be.
constexpr std::size_t kExcerptCharacters = 24;

constexpr char kPrefix[] = "zvsw: ";

// Decodes strict UTF-8 (see DecodeUtf8Character) that also holds no C1
// control (U+0080 to U+009F), which some terminals obey. False at the first
// byte that breaks it.
bool DecodeUtf8(std::string_view bytes, std::u32string& characters) {
  while (!bytes.empty()) {
    char32_t character;
    const std::size_t length = DecodeUtf8Character(bytes, character);
    if (length == 0 || (character >= 0x80 && character <= 0x9F)) return false;
    characters.push_back(character);
    bytes.remove_prefix(length);
  }
  return true;
}

// What a failed file operation means, in words.
std::string Reason(int code) {
  switch (code) {
    case kFileNotFound:
      return "nicht gefunden";
    case kDiskFull:
      return "der Datenträger ist voll";
    case kTooManyFiles:
      return "zu viele offene Dateien";
    case kWriteProtected:
      return "schreibgeschützt oder von einem anderen Programm gesperrt";
    case kAccessDenied:
      return "Zugriff verweigert";
    case kDeviceUnavailable:
      return "das Gerät ist nicht bereit";
    case kDiskError:
      return "Fehler auf dem Datenträger";
    case kDeviceFailure:
      return "Gerätefehler";
    case kPathNotFound:
      return "Pfad nicht gefunden";
    default:
      return "Fehler " + std::to_string(code);
  }
}

// "ZORVIK.CFG:12: ", the place of a configuration line.
std::string Place(const RunFailure& failure) {
  return failure.config_name + ":" + std::to_string(failure.line) + ": ";
}

// A value as the entries take it, in code page 437: a line written in UTF-8
// has been turned into it.
std::string Quoted(std::string_view value) {
  std::string text;
  std::size_t shown = 0;
  for (char byte : value) {
    if (shown++ == kExcerptCharacters) {
      AppendUtf8(text, U'…');
      break;
    }
    AppendUtf8(text, Cp437ToUnicode(static_cast<unsigned char>(byte)));
  }
  return "„" + text + "“";
}

// "U+20AC": a character's number, four hexadecimal digits at least.
std::string CodePoint(char32_t character) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  for (; character != 0 || digits.size() < 4; character >>= 4) {
    digits.insert(digits.begin(), kDigits[character & 0xF]);
  }
  return "U+" + digits;
}

// Characters that show nothing, or that a terminal would obey: named by
// their number alone.
bool IsInvisible(char32_t character) {
  return (character >= 0x80 && character <= 0x9F) || character == 0xAD ||
         (character >= 0x200B && character <= 0x200F) ||
         (character >= 0x2028 && character <= 0x202E) ||
         (character >= 0x2060 && character <= 0x206F) || character == 0xFEFF;
}

// The usual stand-in in code page 437 for a character that it lacks, as
// UTF-8, or null. The tool never puts it in by itself.
const char* StandIn(char32_t character) {
  switch (character) {
    case U'\u201E':  // „
    case U'\u201C':  // “
    case U'\u201D':  // ”
    case U'\u201F':  // ‟
      return "\"";
    case U'\u201A':  // ‚
    case U'\u2018':  // ‘
    case U'\u2019':  // ’
    case U'\u201B':  // ‛
      return "'";
    case U'\u2010':  // hyphen
    case U'\u2011':  // non-breaking hyphen
    case U'\u2012':  // figure dash
    case U'\u2013':  // –
    case U'\u2014':  // —
    case U'\u2212':  // minus sign
      return "-";
    case U'\u2026':  // …
      return "...";
    case U'\u20AC':  // €
      return "EUR";
    case U'\u2122':  // ™
      return "TM";
    case U'\u00A9':  // ©
      return "(c)";
    case U'\u00AE':  // ®
      return "(R)";
    case U'\u03B2':  // β, which code page 437 shows as its ß
      return "\u00DF";
    case U'\u00D7':  // ×
      return "x";
    case U'\u2039':  // ‹
      return "<";
    case U'\u203A':  // ›
      return ">";
    case U'\u2022':  // •
      return "\u2219";
    default:
      return nullptr;
  }
}

// A character of the line that cannot become code page 437 (code 65).
std::string TextFault(const RunFailure& failure) {
  switch (failure.text_fault) {
    case TextError::Kind::kNotInCodePage: {
      // The character, or a letter with the combining marks after it.
      const std::u32string sequence =
          failure.characters.empty() ? std::u32string(1, failure.character) : failure.characters;
      std::string numbers;
      for (char32_t character : sequence) {
        if (!numbers.empty()) numbers += ' ';
        numbers += CodePoint(character);
      }
      if (failure.characters_cut) numbers += " …";
      if (IsInvisible(sequence.front())) {
        return "das unsichtbare Zeichen " + numbers + " gibt es in Codepage 437 nicht";
      }
      std::string shown;
      for (char32_t character : sequence) AppendUtf8(shown, character);
      std::string text =
          "das Zeichen „" + shown + "“ (" + numbers + ") gibt es in Codepage 437 nicht";
      const char* stand_in = sequence.size() == 1 ? StandIn(sequence.front()) : nullptr;
      if (stand_in != nullptr) {
        text += "; ersetzen Sie es etwa durch „";
        text += stand_in;
        text += "“";
      }
      return text;
    }
    case TextError::Kind::kUnpairedSurrogate:
      return "die Datei ist kein gültiges UTF-16: das Surrogat " +
             CodePoint(failure.character).substr(2) + " steht ohne sein Gegenstück";
    case TextError::Kind::kOddByte:
      return "die Datei ist kein gültiges UTF-16: sie endet mit einem einzelnen Byte";
    case TextError::Kind::kUtf32:
      return "die Datei ist in UTF-32 gespeichert; speichern Sie sie als UTF-8";
  }
  return "Fehler " + std::to_string(failure.code);
}

// A value without the comma or commas its entry cuts it at (code 5).
std::string MissingComma(const RunFailure& failure) {
  std::string text = failure.keyword;
  switch (failure.kind) {
    case ValueKind::kFieldPair:
      text += " braucht zwei durch ein Komma getrennte Werte";
      break;
    case ValueKind::kFieldTriple:
      text += " braucht drei durch Kommas getrennte Werte";
      break;
    case ValueKind::kColourPair:
      text += " braucht Vorder- und Hintergrundfarbe, durch ein Komma getrennt";
      break;
    case ValueKind::kMagicEntry:
      text += " braucht Name und Pfad, durch ein Komma getrennt";
      break;
    case ValueKind::kQuotedPair:
      text += " braucht Name und Beschreibung, durch ein Komma getrennt";
      break;
    case ValueKind::kQuotedPath:
    case ValueKind::kOnOffSwitch:
      text += ": dem Wert fehlt ein Komma";
      break;
  }
  if (failure.value.empty()) return text + "; der Wert ist leer";
  return text + "; hier steht " + Quoted(failure.value);
}

// The first line: what went wrong, and where.
std::string WhatWentWrong(const RunFailure& failure) {
  const std::string& header = failure.header_name;
  switch (failure.step) {
    case RunStep::kOpeningConfig:
      if (failure.code != kFileNotFound) {
        return failure.config_name + " kann nicht gelesen werden: " + Reason(failure.code);
      }
      if (failure.directory.empty()) return failure.config_name + " fehlt im aktuellen Verzeichnis";
      return failure.config_name + " fehlt im Verzeichnis " + ShowableText(failure.directory);
    case RunStep::kOpeningHeader:
      if (failure.header_is_config) {
        return header + " ist dieselbe Datei wie " + failure.config_name +
               " und wird nicht überschrieben";
      }
      return header + " kann nicht geschrieben werden: " + Reason(failure.code);
    case RunStep::kReading:
      if (failure.code == kTextTooLong) {
        return Place(failure) + "die Zeile ist länger als 32.750 Bytes";
      }
      if (failure.code == kBadCharacter) {
        return failure.config_name + ":" + std::to_string(failure.line) + ":" +
               std::to_string(failure.column) + ": " + TextFault(failure);
      }
      return Place(failure) + "die Zeile kann nicht gelesen werden: " + Reason(failure.code);
    case RunStep::kWritingEntry:
      switch (failure.code) {
        case kMissingComma:
          return Place(failure) + MissingComma(failure);
        case kNoNumberText:
          return Place(failure) + "der Farbwert von " + failure.keyword + " " +
                 Quoted(failure.value) + " liegt außerhalb des Zahlenbereichs (±3,4E+38)";
        case kTextTooLong:
          return Place(failure) + failure.keyword +
                 " ergibt eine Anweisung von mehr als 32.750 Bytes";
        default:
          return Place(failure) + header +
                 " kann nicht geschrieben werden: " + Reason(failure.code);
      }
    case RunStep::kWritingCount:
      return header + " kann nicht geschrieben werden: " + Reason(failure.code);
    case RunStep::kClosingHeader:
      return header + " kann nicht geschlossen werden: " + Reason(failure.code);
  }
  return "Fehler " + std::to_string(failure.code);
}

// The second line: what the header holds now.
std::string HeaderContents(const RunFailure& failure) {
  const std::string& header = failure.header_name;
  switch (failure.step) {
    case RunStep::kOpeningConfig:
    case RunStep::kOpeningHeader:
      if (failure.header_is_config) return "Beide Dateien blieben unberührt.";
      return header + " blieb unberührt.";
    case RunStep::kClosingHeader:
      return header + " ist womöglich unvollständig.";
    case RunStep::kWritingCount:
      if (failure.statements == 0) return header + " ist leer.";
      return header + " enthält die Anweisungen aller Zeilen, aber kein midx.";
    case RunStep::kReading:
    case RunStep::kWritingEntry:
      break;
  }
  if (failure.statements == 0) return header + " ist leer.";
  const std::string line = std::to_string(failure.line);
  if (failure.statements_of_line == 0) {
    return header + " enthält nur die Anweisungen der Zeilen vor Zeile " + line + ", ohne midx.";
  }
  if (failure.statements_of_line == failure.statements) {
    return header + " enthält nur einen Teil der Anweisungen von Zeile " + line + ", ohne midx.";
  }
  return header + " enthält die Anweisungen der Zeilen vor Zeile " + line +
         " und einen Teil von Zeile " + line + ", ohne midx.";
}

// "„ClkCol“, „CtrCol“ oder „Col1“".
std::string Alternatives(const std::vector<std::string>& keywords) {
  std::string text;
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    if (i > 0) text += i + 1 == keywords.size() ? " oder " : ", ";
    text += "„" + ShowableText(keywords[i]) + "“";
  }
  return text;
}

// What makes a line that writes nothing look meant, and what was meant.
std::string WhatLooksMeant(const NearMiss& miss) {
  const std::string word = "„" + ShowableText(miss.word, kExcerptCharacters) + "“";
  const std::string at_line_start = miss.indent.empty() ? "" : " am Zeilenanfang";
  switch (miss.kind) {
    case NearMiss::Kind::kIndented: {
      const bool blanks = miss.indent.find(' ') != std::string::npos;
      const bool tabs = miss.indent.find('\t') != std::string::npos;
      std::string before;
      if (blanks && tabs) {
        before = "stehen Leerzeichen und Tabulatoren";
      } else if (miss.indent.size() == 1) {
        before = blanks ? "steht ein Leerzeichen" : "steht ein Tabulator";
      } else {
        before = blanks ? "stehen Leerzeichen" : "stehen Tabulatoren";
      }
      return "vor " + word + " " + before + "; ein Schlüsselwort gilt nur am Zeilenanfang.";
    }
    case NearMiss::Kind::kLetterCase:
      return word + " ist kein Schlüsselwort; gemeint ist wohl " + Alternatives(miss.keywords) +
             at_line_start + " (Groß- und Kleinschreibung zählt).";
    case NearMiss::Kind::kHelpWithoutBlank: {
      const bool other_case = miss.word != "Help";
      return word + " ist ohne folgendes Leerzeichen kein Schlüsselwort; gemeint ist wohl " +
             Alternatives(miss.keywords) + " mit Leerzeichen" + at_line_start +
             (other_case ? " (Groß- und Kleinschreibung zählt)." : ".");
    }
    case NearMiss::Kind::kMisspelt:
      return word + " ist kein Schlüsselwort; gemeint ist wohl " + Alternatives(miss.keywords) +
             at_line_start + ".";
  }
  return word + " ist kein Schlüsselwort.";
}

}  // namespace

std::string HintText(const RunHints& hints) {
  std::string text;
  for (const RunHints::Line& line : hints.lines) {
    text += kPrefix + hints.config_name + ":" + std::to_string(line.number) +
            ": Hinweis: " + WhatLooksMeant(line.miss) + " Die Zeile bleibt ohne Wirkung.\n";
  }
  if (hints.more == 1) {
    text += kPrefix + hints.config_name +
            ": Hinweis: eine weitere Zeile ohne Wirkung sieht wie eine Schlüsselwortzeile aus: "
            "Zeile " +
            std::to_string(hints.first_more) + ".\n";
  } else if (hints.more > 1) {
    text += kPrefix + hints.config_name + ": Hinweis: " + std::to_string(hints.more) +
            " weitere Zeilen ohne Wirkung sehen wie Schlüsselwortzeilen aus, die erste ist Zeile " +
            std::to_string(hints.first_more) + ".\n";
  }
  return text;
}

std::string ShowableText(std::string_view bytes, std::size_t limit) {
  std::u32string characters;
  if (!DecodeUtf8(bytes, characters)) {
    characters.clear();
    for (char byte : bytes) characters.push_back(Cp437ToUnicode(static_cast<unsigned char>(byte)));
  }
  std::string text;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (i == limit) {
      AppendUtf8(text, U'…');
      break;
    }
    char32_t character = characters[i];
    if (character < 0x20 || character == 0x7F) {
      character = Cp437ToUnicode(static_cast<unsigned char>(character));
    }
    AppendUtf8(text, character);
  }
  return text;
}

std::string DiagnosticText(const RunFailure& failure) {
  return kPrefix + WhatWentWrong(failure) + "\n" + kPrefix + HeaderContents(failure) + "\n";
}

}  // namespace zvsw

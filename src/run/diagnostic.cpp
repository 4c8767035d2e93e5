#include "run/diagnostic.h"

#include "console/cp437.h"
#include "ground/run_error.h"

namespace zvsw {
namespace {

// A value is shown with at most this many characters: enough to recognise
// the line, short enough to keep the message on one row where it can be.
constexpr std::size_t kExcerptCharacters = 24;

constexpr char kPrefix[] = "zvsw: ";

// Decodes strict UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, and no C1 control (U+0080 to U+009F), which some terminals obey.
// False at the first byte that breaks it.
bool DecodeUtf8(std::string_view bytes, std::u32string& characters) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length;
    char32_t character;
    char32_t smallest;
    if (lead < 0x80) {
      length = 1;
      character = lead;
      smallest = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      character = lead & 0x1F;
      smallest = 0xA0;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      character = lead & 0x0F;
      smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      character = lead & 0x07;
      smallest = 0x10000;
    } else {
      return false;
    }
    if (bytes.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      character = (character << 6) | (next & 0x3F);
    }
    if (character < smallest || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF)) {
      return false;
    }
    characters.push_back(character);
    i += length;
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

std::string Quoted(std::string_view value) {
  return "„" + ShowableText(value, kExcerptCharacters) + "“";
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

}  // namespace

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

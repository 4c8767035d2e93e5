/*
 * Builds the German messages for a failed run and for lines that deserve a hint, as UTF-8 text.
 * DiagnosticText joins two lines: the cause, chosen by the step and code of the failure, and the
 * state of the header, chosen by the step and the statement counts. HintText writes one line for
 * each stored hint and at most one more for the rest. Both rely on the same helpers, which shorten
 * long values and turn text of code page 437 into UTF-8. Nothing is printed here and no state is
 * kept between calls: the input comes whole in the RunFailure or RunHints.
 */
#include "run/diagnostic.h"

#include <variant>
#include <vector>

#include "ground/cp437.h"
#include "ground/run_error.h"
#include "ground/utf8.h"
#include "ground/windows_1252.h"

namespace zvsw {
namespace {

// A value is shown with at most this many characters: enough to recognise
// the line, short enough to keep the message on one row where it can be.
constexpr std::size_t kExcerptCharacters = 24;

// Begins each message line. As a character array it joins with + only when the other operand is a
// std::string, which holds for each use below.
constexpr char kPrefix[] = "zvsw: ";

// Decodes strict UTF-8 (see DecodeUtf8Character) that also holds no C1
// control (U+0080 to U+009F), which some terminals obey. False at the first
// byte that breaks it.
bool DecodeUtf8(std::string_view bytes, std::u32string& characters) {
  while (!bytes.empty()) {
    char32_t character;
    const std::size_t length = DecodeUtf8Character(bytes, character);
    // The characters decoded so far stay in the output on failure, so a caller that falls back to
    // another encoding has to clear them first, as ShowableText does.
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
      // A code without wording of its own still gives a message, with its number.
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
    // One byte is one character in code page 437, so counting bytes is enough. The count is
    // compared before it goes up: the 25th byte finds 24 and becomes the ellipsis, while a value
    // of exactly 24 bytes is shown whole.
    if (shown++ == kExcerptCharacters) {
      AppendUtf8(text, U'…');
      break;
    }
    AppendUtf8(text, Cp437ToUnicode(static_cast<unsigned char>(byte)));
  }
  return "„" + text + "“";
}

// The keyword without the blank that ends "Help ".
std::string_view KeywordLetters(std::string_view keyword) {
  // Drops one blank at most. The result is a view into the argument, so it must not outlive the
  // keyword's text.
  return keyword.ends_with(' ') ? keyword.substr(0, keyword.size() - 1) : keyword;
}

// How a line whose keyword ran into its value was read: "„Clocks“ wird als
// „Clock“ mit dem Wert „s 1,72“ gelesen".
std::string ReadAs(std::string_view word, std::string_view keyword, std::string_view value) {
  // The word is tried as UTF-8 first and only then read as code page 437, while the value is taken
  // as code page 437 at once.
  return "„" + ShowableText(word, kExcerptCharacters) + "“ wird als „" +
         std::string(KeywordLetters(keyword)) + "“ mit dem Wert " + Quoted(value) + " gelesen";
}

// "U+20AC": a character's number, four hexadecimal digits at least.
std::string CodePoint(char32_t character) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  // The digits come out lowest first, so each is put in front. The size test adds the leading
  // zeros: U+00A0 gives 0 and A, then two zeros after the number has run out, while U+1F600 simply
  // runs on to five digits.
  for (; character != 0 || digits.size() < 4; character >>= 4) {
    digits.insert(digits.begin(), kDigits[character & 0xF]);
  }
  return "U+" + digits;
}

// Characters that show nothing, or that a terminal would obey: named by
// their number alone.
bool IsInvisible(char32_t character) {
  // Between quotation marks these would look like nothing, break the row or, like the direction
  // mark U+202E, reorder the text around them.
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
      // U+2219 is the small bullet that code page 437 does have, at byte F9.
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
      // Marks a sequence of which only the first characters were kept, as in "U+0065 U+0301 …".
      if (failure.characters_cut) numbers += " …";
      // The sequence holds at least one character, because an empty list was replaced by the
      // single one above, so front() is valid. With nothing visible to quote, the message gives
      // the numbers alone.
      if (IsInvisible(sequence.front())) {
        return "das unsichtbare Zeichen " + numbers + " gibt es in Codepage 437 nicht";
      }
      std::string shown;
      for (char32_t character : sequence) AppendUtf8(shown, character);
      std::string text =
          "das Zeichen „" + shown + "“ (" + numbers + ") gibt es in Codepage 437 nicht";
      // The table maps single characters, so a letter with combining marks gets no proposal; its
      // first character alone would say nothing about the whole.
      const char* stand_in = sequence.size() == 1 ? StandIn(sequence.front()) : nullptr;
      if (stand_in != nullptr) {
        text += "; ersetzen Sie es etwa durch „";
        text += stand_in;
        text += "“";
      }
      return text;
    }
    case TextError::Kind::kUnpairedSurrogate:
      // CodePoint gives "U+D83D", for example; the first two characters are dropped because a
      // surrogate is half of a character, not one itself, which leaves "D83D".
      return "die Datei ist kein gültiges UTF-16: das Surrogat " +
             CodePoint(failure.character).substr(2) + " steht ohne sein Gegenstück";
    case TextError::Kind::kOddByte:
      return "die Datei ist kein gültiges UTF-16: sie endet mit einem einzelnen Byte";
    case TextError::Kind::kUtf32:
      return "die Datei ist in UTF-32 gespeichert; speichern Sie sie als UTF-8";
  }
  // The switch has no default, so compilers can warn about a kind that was added without a case; a
  // value outside the cases ends here.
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
  // A keyword that ran into its value explains the missing comma best, so that reading takes
  // precedence over the bare value. An empty value is put into words, since empty quotation marks
  // would tell the reader little.
  if (!failure.read_as.empty())
    return text + "; " + ReadAs(failure.read_as, failure.keyword, failure.value);
  if (failure.value.empty()) return text + "; der Wert ist leer";
  return text + "; hier steht " + Quoted(failure.value);
}

// The first line: what went wrong, and where.
std::string WhatWentWrong(const RunFailure& failure) {
  const std::string& header = failure.header_name;
  switch (failure.step) {
    case RunStep::kOpeningConfig:
      // Only a missing file gets a sentence with the directory; any other code is worded by
      // Reason.
      if (failure.code != kFileNotFound) {
        return failure.config_name + " kann nicht gelesen werden: " + Reason(failure.code);
      }
      if (failure.directory.empty()) return failure.config_name + " fehlt im aktuellen Verzeichnis";
      return failure.config_name + " fehlt im Verzeichnis " + ShowableText(failure.directory);
    case RunStep::kOpeningHeader:
      // The flag comes before the code, since the wording for an ordinary failed opening would
      // hide that both names lead to one file.
      if (failure.header_is_config) {
        return header + " ist dieselbe Datei wie " + failure.config_name +
               " und wird nicht überschrieben";
      }
      return header + " kann nicht geschrieben werden: " + Reason(failure.code);
    case RunStep::kReading:
      // This code and the next concern the text of the line, not the file operation. Reason has no
      // words for them and would give only a number, so they are handled first.
      if (failure.code == kTextTooLong) {
        return Place(failure) + "die Zeile ist länger als 32.750 Bytes";
      }
      // Only this fault names a column, so the place is built here and not by Place:
      // "ZORVIK.CFG:12:7: ".
      if (failure.code == kBadCharacter) {
        return failure.config_name + ":" + std::to_string(failure.line) + ":" +
               std::to_string(failure.column) + ": " + TextFault(failure);
      }
      return Place(failure) + "die Zeile kann nicht gelesen werden: " + Reason(failure.code);
    case RunStep::kWritingEntry:
      // The named codes are faults of the configuration line itself. The default is a failed
      // write, so it names the header too, along with the line being converted at that moment.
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
      // The count belongs to no line of the configuration, so no place is given.
      return header + " kann nicht geschrieben werden: " + Reason(failure.code);
    case RunStep::kClosingHeader:
      return header + " kann nicht geschlossen werden: " + Reason(failure.code);
  }
  return "Fehler " + std::to_string(failure.code);
}

// The second line: what the header holds now.
std::string HeaderContents(const RunFailure& failure) {
  const std::string& header = failure.header_name;
  // The step alone settles the opening and the closing. While lines are being read and entries
  // written, the answer depends on how far the run came, so those two steps leave the switch for
  // the counts below.
  switch (failure.step) {
    case RunStep::kOpeningConfig:
    case RunStep::kOpeningHeader:
      if (failure.header_is_config) return "Beide Dateien blieben unberührt.";
      return header + " blieb unberührt.";
    case RunStep::kClosingHeader:
      return header + " ist womöglich unvollständig.";
    case RunStep::kWritingCount:
      if (failure.statements == 0) return header + " ist leer.";
      // All lines are done at this step, so only the closing count can be absent.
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
    // The last of several keywords follows " oder ", those in between follow a comma, and a single
    // one gets neither.
    if (i > 0) text += i + 1 == keywords.size() ? " oder " : ", ";
    text += "„" + ShowableText(keywords[i]) + "“";
  }
  return text;
}

// The name of a blank, a tab or another space (config/space_character.h),
// with its article, and of several of them.
struct SpaceName {
  // Both forms carry the character's number where there is one, so a caller can insert them as
  // they are.
  std::string one;
  std::string several;
};
SpaceName NameOfSpace(char32_t character) {
  // A blank and a tab are known by name and get no number; the other spaces look alike on the
  // screen, and only the number tells them apart.
  const std::string number = " (" + CodePoint(character) + ")";
  switch (character) {
    case U' ':
      return {"ein Leerzeichen", "Leerzeichen"};
    case U'\t':
      return {"ein Tabulator", "Tabulatoren"};
    case U'\u00A0':
      return {"ein geschütztes Leerzeichen" + number, "geschützte Leerzeichen" + number};
    case U'\u200B':
      return {"ein breitenloses Leerzeichen" + number, "breitenlose Leerzeichen" + number};
    case U'\u202F':
      return {"ein schmales geschütztes Leerzeichen" + number,
              "schmale geschützte Leerzeichen" + number};
    case U'\u3000':
      return {"ein ideografisches Leerzeichen" + number, "ideografische Leerzeichen" + number};
    case U'\uFEFF':
      return {"eine Byte-Order-Markierung" + number, "Byte-Order-Markierungen" + number};
    default:  // U+2000 to U+200A
      return {"ein typografisches Leerzeichen" + number, "typografische Leerzeichen" + number};
  }
}

// What stands somewhere, given as its characters in UTF-8, with the verb:
// "steht ein Tabulator", "stehen Leerzeichen und Tabulatoren", "steht ein
// geschütztes Leerzeichen (U+00A0)". Blanks and tabs alone are named by kind;
// with other spaces each character is named once, in the order they come.
std::string StandingSpaces(std::string_view spaces) {
  std::u32string characters;
  // The result is not needed: bytes that are not UTF-8 merely end the list early. At least one
  // character has to come out, since an empty list would be worded as tabs.
  DecodeUtf8(spaces, characters);
  const bool blanks = characters.find(U' ') != std::u32string::npos;
  const bool tabs = characters.find(U'\t') != std::u32string::npos;
  if (characters.find_first_not_of(U" \t") == std::u32string::npos) {
    if (blanks && tabs) return "stehen Leerzeichen und Tabulatoren";
    if (characters.size() == 1) return blanks ? "steht ein Leerzeichen" : "steht ein Tabulator";
    return blanks ? "stehen Leerzeichen" : "stehen Tabulatoren";
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const char32_t character = characters[i];
    // find gives the first place of the character, so a smaller index means an earlier pass has
    // dealt with it. U+00A0, blank, U+00A0 gives two names: "geschützte Leerzeichen (U+00A0)" and
    // "ein Leerzeichen".
    if (characters.find(character) < i) continue;  // named already
    const bool several = characters.find(character, i + 1) != std::u32string::npos;
    const SpaceName name = NameOfSpace(character);
    names.push_back(several ? name.several : name.one);
  }
  // One name can stand for several equal characters, so the singular verb needs both counts to be
  // 1: two U+00A0 give one name but still "stehen".
  std::string text = names.size() == 1 && characters.size() == 1 ? "steht " : "stehen ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " und " : ", ";
    text += names[i];
  }
  return text;
}

// A word of a line saved as Windows-1252, as meant and as read.
std::string Windows1252Word(std::string_view word) {
  std::string meant;
  std::string read;
  std::size_t shown = 0;
  for (char byte : word) {
    // Both texts are cut at the same byte, so they stay comparable letter by letter.
    if (shown++ == kExcerptCharacters) {
      AppendUtf8(meant, U'…');
      AppendUtf8(read, U'…');
      break;
    }
    // The same byte is decoded in two ways: E4 is "ä" in Windows-1252 but "Σ" in code page 437, so
    // a saved "Käse" is reported as „Käse“ wird zu „KΣse“.
    AppendUtf8(meant, Windows1252ToUnicode(static_cast<unsigned char>(byte)));
    AppendUtf8(read, Cp437ToUnicode(static_cast<unsigned char>(byte)));
  }
  return "„" + meant + "“ wird zu „" + read + "“";
}

// What a line that writes says other than meant, and why.
std::string WhatIsOdd(const ValueHint& hint) {
  const std::string keyword = "„" + std::string(KeywordLetters(hint.entry.keyword)) + "“";
  switch (hint.kind) {
    case ValueHint::Kind::kRunOn:
      return ReadAs(RunOnWord(hint), hint.entry.keyword, hint.text) + ".";
    case ValueHint::Kind::kSeparator:
      return "zwischen " + keyword + " und dem Wert " + StandingSpaces(hint.text) +
             "; nur Leerzeichen trennen ein Schlüsselwort vom Wert, alles andere gehört zum "
             "Wert.";
    case ValueHint::Kind::kComment:
      return "ein Kommentar gilt nur am Zeilenanfang; " + Quoted(hint.text) + " steht mit im Wert.";
    case ValueHint::Kind::kTrailingBlanks:
      return "am Ende des Werts " + StandingSpaces(hint.text) +
             "; alles bis zum Zeilenende gehört zum Wert.";
    case ValueHint::Kind::kNotOnOrOff: {
      // The common end of both sentences; only the subject differs, because an empty value cannot
      // be quoted.
      const std::string off = " gilt als off (" + std::string(hint.entry.names[0]) +
                              ":=FALSE); nur genau „on“ schaltet " +
                              std::string(hint.entry.keyword) + " ein.";
      if (hint.text.empty()) return "ein leerer Wert" + off;
      return Quoted(hint.text) + off;
    }
    case ValueHint::Kind::kWindows1252:
      return "die Zeile ist wohl als Windows-1252 („ANSI“) gespeichert und wird als Codepage 437 "
             "gelesen: " +
             Windows1252Word(hint.text) + "; speichern Sie die Datei als UTF-8.";
  }
  // Each case above returns, so only a kind without a case gets here.
  return keyword + ": der Wert sieht anders aus als gemeint.";
}

// What makes a line that writes nothing look meant, and what was meant.
std::string WhatLooksMeant(const NearMiss& miss) {
  const std::string word = "„" + ShowableText(miss.word, kExcerptCharacters) + "“";
  // An indented word can be misspelt or in the wrong case as well. The hint then names the line
  // start too, or the corrected word would still have no effect. The indented case itself says
  // this in its own words.
  const std::string at_line_start = miss.indent.empty() ? "" : " am Zeilenanfang";
  switch (miss.kind) {
    case NearMiss::Kind::kIndented:
      return "vor " + word + " " + StandingSpaces(miss.indent) +
             "; ein Schlüsselwort gilt nur am Zeilenanfang.";
    case NearMiss::Kind::kLetterCase:
      return word + " ist kein Schlüsselwort; gemeint ist wohl " + Alternatives(miss.keywords) +
             at_line_start + " (Groß- und Kleinschreibung zählt).";
    case NearMiss::Kind::kHelpWithoutBlank: {
      // "HELP" lacks the blank and has the wrong case, so the remark on case is added; for an
      // exact "Help" the blank is the only thing to mend.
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
    text += kPrefix + hints.config_name + ":" + std::to_string(line.number) + ": Hinweis: ";
    // A near miss is a line that wrote nothing, so that effect is stated after it. A value hint
    // belongs to a line that did write, and std::get would throw if the variant held neither type.
    if (const auto* miss = std::get_if<NearMiss>(&line.hint)) {
      text += WhatLooksMeant(*miss) + " Die Zeile bleibt ohne Wirkung.\n";
    } else {
      text += WhatIsOdd(std::get<ValueHint>(line.hint)) + "\n";
    }
  }
  const std::string first_more = std::to_string(hints.first_more);
  const std::string told = kPrefix + hints.config_name + ": Hinweis: ";
  if (hints.more == 0) return text;
  // If all the hints left over concern lines without effect, the closing line can say so. One of
  // another kind calls for the neutral wording further down: 3 more, of which 2 are without
  // effect, become "3 weitere Hinweise".
  if (hints.more == hints.more_without_effect) {
    if (hints.more == 1) {
      return text + told +
             "eine weitere Zeile ohne Wirkung sieht wie eine Schlüsselwortzeile aus: Zeile " +
             first_more + ".\n";
    }
    return text + told + std::to_string(hints.more) +
           " weitere Zeilen ohne Wirkung sehen wie Schlüsselwortzeilen aus, die erste ist Zeile " +
           first_more + ".\n";
  }
  if (hints.more == 1) return text + told + "ein weiterer Hinweis, zu Zeile " + first_more + ".\n";
  return text + told + std::to_string(hints.more) + " weitere Hinweise, der erste zu Zeile " +
         first_more + ".\n";
}

// The encoding is decided for the text as a whole: UTF-8 if every byte fits, otherwise code page
// 437 for all of it, so the two are not mixed within one name.
std::string ShowableText(std::string_view bytes, std::size_t limit) {
  std::u32string characters;
  if (!DecodeUtf8(bytes, characters)) {
    // Removes what was decoded before the failing byte; otherwise the start of the text would
    // appear twice.
    characters.clear();
    for (char byte : bytes) characters.push_back(Cp437ToUnicode(static_cast<unsigned char>(byte)));
  }
  std::string text;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // Tested before the character is added, so a text of exactly `limit` characters gets no
    // ellipsis.
    if (i == limit) {
      AppendUtf8(text, U'…');
      break;
    }
    char32_t character = characters[i];
    // Valid UTF-8 can still hold control characters. They are looked up in the table of code page
    // 437, as the fallback above does with its bytes, so both ways show them alike.
    if (character < 0x20 || character == 0x7F) {
      character = Cp437ToUnicode(static_cast<unsigned char>(character));
    }
    AppendUtf8(text, character);
  }
  return text;
}

std::string DiagnosticText(const RunFailure& failure) {
  // The additions run from left to right, so the second prefix is appended to a finished string.
  return kPrefix + WhatWentWrong(failure) + "\n" + kPrefix + HeaderContents(failure) + "\n";
}

}  // namespace zvsw

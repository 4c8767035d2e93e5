// Fuzz target: arbitrary bytes as a configuration file, through the whole
// conversion (TextSource + ConfigReader + ConvertLines over the keyword
// table, statements into a HeaderWriter, then the count statement as the run
// writes it).
//
// Each input is converted twice, from memory: once in reads as long as the
// reader asks for, as from a regular file, and once in short reads, as from a
// pipe, which end after every CR and LF, before every 0x1A, inside a
// byte-order mark at the start and at places chosen from a hash of the input
// (a long input: every 4096 bytes), so that line ends, the mark and the end
// byte fall on the edges of the reader's buffer. The reader alone gets the
// short reads as well.
// Checked:
//   - at the start, the short reads of a sample give its bytes back in order,
//     each CR and LF at the end of a read, each 0x1A at the start of one, the
//     first two bytes of the mark one a read;
//   - both conversions end the same way, write the same bytes and give the
//     same hints;
//   - a failed conversion raised code 5, 6, 15 or 65 and nothing else;
//   - the header is a sequence of statements, each "NAME:=VALUE;" followed by
//     CR LF, where NAME is one of the table's header names, "midx", or
//     "mgname[" / "mgpath[" with the index text and "]". No statement holds a
//     CR or an LF (a configuration line cannot, and the writer adds none),
//     so the header cut at every CR LF gives the statements exactly. No
//     statement is longer than 32,750 bytes;
//   - the magic entries come in pairs mgname[ k], mgpath[ k] with k = 1, 2, 3...;
//   - a completed conversion ends with exactly one count statement, which
//     reports the number of magic entries; a failed one has none;
//   - the header equals the one a plain model of the conversion predicts:
//     a UTF-16 decoder of its own for a file with a UTF-16 byte-order mark or
//     with a first line of UTF-16 text without one, UTF-32 refused with 65, a
//     separate line cutter that holds each line to 32,750 characters in code
//     page 437, a UTF-8 reading of its own that takes each matched line that
//     is valid UTF-8 with a byte above 0x7F to code page 437 through the
//     screen's glyph table read backwards and a table of its own of the
//     letters that a letter and a combining mark make, and a table walk,
//     which use only ColourValue and NumberText of the tool for the colour
//     numbers;
//   - every line named as looking meant is a line of the model that is no
//     comment and matched no keyword, in ascending order, and holds what the
//     near miss says: the spaces in front, then the keyword itself, or a word
//     whose rest could be the value of every keyword named (a model of the
//     shapes of values of its own);
//   - the hints about lines that write are those of a model of their own:
//     a run-on keyword for each matched line, told before its entry writes;
//     for a line whose entries all wrote, the tabs and no-break spaces in
//     front of the value, a comment, blanks at its end, a switch's value
//     other than on and off, Windows-1252 umlauts in a line that is no UTF-8,
//     each only for the kinds of value it reaches; and for a line that fails
//     with 65 at a space between keyword and value, that space;
//   - the reader alone, through the text source, gives the model's lines,
//     fails with code 15 or 65 where the model says, and fails with 62 when
//     read once more after its end;
//   - the line scanner alone, given the input as one buffer, lists exactly
//     the positions of the line ends in front of the first 0x1A (every CR,
//     every LF that follows no CR), then its place; and so once more as the
//     continuation of a read that ended in a CR.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_reader.h"
#include "config/convert_lines.h"
#include "config/entry_statements.h"
#include "config/keyword_table.h"
#include "config/line_scanner.h"
#include "config/near_miss.h"
#include "config/text_source.h"
#include "config/value_fields.h"
#include "fuzz_check.h"
#include "ground/cp437.h"
#include "ground/run_error.h"
#include "ground/text_length.h"
#include "header/header_writer.h"
#include "header/number_text.h"
#include "memory_config.h"

namespace {

using zvsw::RunError;

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndByte = '\x1a';
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
constexpr std::size_t kMaxText = zvsw::kMaxTextLength;

std::string g_header_path;

// A line that looks meant, with what made it look so.
struct Missed {
  std::size_t line;
  zvsw::NearMiss miss;
};

// A hint about a line that writes, as the model tells it too.
struct Odd {
  std::size_t line;
  zvsw::ValueHint::Kind kind;
  std::string keyword;
  std::string text;
  bool operator==(const Odd&) const = default;
};

struct Outcome {
  std::string header;
  bool completed = false;
  int code = 0;
  std::vector<std::size_t> hinted;  // the lines named as looking meant
  std::vector<Missed> misses;       // and what made them look so
  std::vector<Odd> odd;             // the hints about lines that write
};

std::string ReadFile(const std::string& path) {
  std::string bytes;
  int fd = ::open(path.c_str(), O_RDONLY);
  FUZZ_CHECK(fd >= 0, "cannot open the header for reading");
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    FUZZ_CHECK(got >= 0, "cannot read the header");
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

// Where the short reads end: after every CR and LF, before every 0x1A, after
// the first and second byte of a configuration that starts like a byte-order
// mark, and at places chosen from a hash of the data (one byte in 32 on
// average). A configuration that this cuts into more than 240 pieces, a long
// one as a rule, is cut every 4096 bytes instead: the reader marks the line
// ends of a short read byte by byte, so thousands of them take twice as long
// as a few long reads, and the edges that matter fall in short
// configurations just as well.
std::vector<std::size_t> PieceEnds(std::string_view data) {
  constexpr std::size_t kMaxPieces = 240;
  constexpr std::size_t kLongPiece = 4096;
  std::vector<std::size_t> ends;
  std::uint64_t hash = 1469598103934665603ull;
  for (char c : data) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  for (std::size_t i = 0; i < data.size() && ends.size() <= kMaxPieces; ++i) {
    hash = hash * 6364136223846793005ull + 1442695040888963407ull;
    if (data[i] == kCr || data[i] == kLf || (i + 1 < data.size() && data[i + 1] == kEndByte) ||
        (i < 2 && (data[0] == kByteOrderMark[0] || data[0] == '\xff' || data[0] == '\xfe')) ||
        (hash >> 59) == 0) {
      ends.push_back(i + 1);
    }
  }
  if (ends.empty() || ends.back() != data.size()) ends.push_back(data.size());
  if (ends.size() > kMaxPieces) {
    ends.clear();
    for (std::size_t end = kLongPiece; end < data.size(); end += kLongPiece) ends.push_back(end);
    ends.push_back(data.size());
  }
  return ends;
}

// The short reads of a configuration with every kind of edge: they give its
// bytes back in order, each CR and LF ends its read, each 0x1A starts one,
// and the first two bytes of the mark come one a read.
void CheckPieceEnds() {
  constexpr std::string_view kSample =
      "\xef\xbb\xbf"
      "ClkCol 1,2\rA\n\nB\r\n;\x1a\x1a\r";
  const std::vector<std::size_t> ends = PieceEnds(kSample);
  zvsw::fuzz::MemoryConfig file(kSample, ends);
  std::string back;
  char buffer[64];
  for (std::size_t got; (got = file.Read(buffer, sizeof buffer)) > 0;) {
    const std::size_t start = back.size();
    back.append(buffer, got);
    FUZZ_CHECK(start >= 2 || got == 1, "a read joins the first bytes of a byte-order mark");
    for (std::size_t i = start; i < back.size(); ++i) {
      FUZZ_CHECK((back[i] != kCr && back[i] != kLf) || i + 1 == back.size(),
                 "a read goes on after a line end");
      FUZZ_CHECK(back[i] != kEndByte || i == start, "a read goes on into a 0x1A");
    }
  }
  FUZZ_CHECK(back == kSample, "the short reads lose or repeat bytes");
}

// Writes down the hints: the lines named as looking meant, and those told
// to write other than meant.
class HintWatch : public zvsw::ConversionWatch {
 public:
  explicit HintWatch(Outcome& outcome) : outcome_(outcome) {}
  void EntryStarts(const zvsw::KeywordEntry&) override {}
  void ConversionFailed(std::size_t, const zvsw::KeywordEntry*, std::string_view) override {}
  void LooksMeant(std::size_t line, const zvsw::NearMiss& miss) override {
    FUZZ_CHECK(!miss.word.empty() && !miss.keywords.empty(), "a near miss without word or keyword");
    outcome_.hinted.push_back(line);
    outcome_.misses.push_back({line, miss});
  }
  void WritesOddly(std::size_t line, const zvsw::ValueHint& hint) override {
    outcome_.odd.push_back({line, hint.kind, std::string(hint.entry.keyword), hint.text});
  }

 private:
  Outcome& outcome_;
};

// The conversion as a run does it, with the count statement after it.
Outcome Convert(zvsw::ByteSource& file) {
  Outcome outcome;
  {
    zvsw::HeaderWriter header;
    header.OpenHeader(g_header_path.c_str());
    float magic_count = 0;
    try {
      zvsw::TextSource text(file);
      zvsw::ConfigReader reader(text);
      zvsw::EntryStatements entries(header, magic_count);
      HintWatch watch(outcome);
      zvsw::ConvertLines(reader, zvsw::kKeywordEntries, entries, &watch);
      header.WriteStatement("midx", zvsw::NumberText(magic_count));
      header.CloseHeader();
      outcome.completed = true;
    } catch (const RunError& error) {
      outcome.code = error.code();
    }
  }
  outcome.header = ReadFile(g_header_path);
  return outcome;
}

// ---- The model -------------------------------------------------------------

struct ModelLines {
  std::vector<std::string> lines;
  bool too_long = false;   // the line after the last one exceeds the limit
  bool bad_utf16 = false;  // the line after the last one breaks UTF-16
};

// The UTF-8 form of a UTF-16 file, up to a character U+001A (included), or
// up to the place where it stops being UTF-16; a file of bytes as it is; a
// UTF-32 file refused (bad_utf16 with no bytes).
struct ModelText {
  std::string bytes;
  bool bad_utf16 = false;
};

void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// A unit that the first line of a UTF-16 file without a mark may hold: a
// tab, a line end, ASCII, U+00A0 to U+03FF, U+2000 to U+2BFF.
bool TextUnit(char32_t u) {
  return u == 0x09 || u == 0x0A || u == 0x0D || (u >= 0x20 && u <= 0x7E) ||
         (u >= 0xA0 && u <= 0x3FF) || (u >= 0x2000 && u <= 0x2BFF);
}

// A file without a mark is UTF-16 when its first unit has one byte 0 (which
// tells the byte order) and the first line with a visible character, looked
// at for 128 units at most, is made of text units. 0 when it is no UTF-16,
// 1 little-endian, 2 big-endian.
int Utf16WithoutMark(std::string_view data) {
  if (data.size() < 2) return 0;
  const bool little = data[0] != 0 && data[1] == 0;
  const bool big = data[0] == 0 && data[1] != 0;
  if (!little && !big) return 0;
  const int form = little ? 1 : 2;
  bool visible = false;
  for (std::size_t k = 0; k < 128; ++k) {
    if (2 * k + 2 > data.size()) return visible && data.size() % 2 == 0 ? form : 0;
    const unsigned char a = static_cast<unsigned char>(data[2 * k]);
    const unsigned char b = static_cast<unsigned char>(data[2 * k + 1]);
    const char32_t u = little ? (char32_t{b} << 8 | a) : (char32_t{a} << 8 | b);
    if (u == 0x0D || u == 0x0A || u == 0x1A) {
      if (visible) return form;
      if (u == 0x1A) return 0;
      continue;
    }
    if (!TextUnit(u)) return 0;
    if (u != 0x09 && u != 0x20 && u != 0xA0) visible = true;
  }
  return visible ? form : 0;
}

ModelText DecodeText(std::string_view data) {
  if (data.starts_with(std::string_view("\xff\xfe\0\0", 4)) ||
      data.starts_with(std::string_view("\0\0\xfe\xff", 4))) {
    return {std::string(), true};
  }
  bool little = data.starts_with("\xff\xfe");
  const bool marked = little || data.starts_with("\xfe\xff");
  if (!marked) {
    const int form = Utf16WithoutMark(data);
    if (form == 0) return {std::string(data), false};
    little = form == 1;
  }
  const std::size_t skip = marked ? 2 : 0;
  ModelText text;
  std::vector<char32_t> units;
  for (std::size_t i = skip; i + 1 < data.size(); i += 2) {
    const unsigned char a = static_cast<unsigned char>(data[i]);
    const unsigned char b = static_cast<unsigned char>(data[i + 1]);
    units.push_back(little ? (char32_t{b} << 8 | a) : (char32_t{a} << 8 | b));
  }
  const bool odd = data.size() % 2 == 1;
  // The mark itself becomes the UTF-8 mark.
  if (marked) units.insert(units.begin(), 0xFEFF);
  for (std::size_t k = 0; k < units.size(); ++k) {
    char32_t c = units[k];
    if (c >= 0xDC00 && c <= 0xDFFF) {
      text.bad_utf16 = true;
      return text;
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (k + 1 == units.size() || units[k + 1] < 0xDC00 || units[k + 1] > 0xDFFF) {
        text.bad_utf16 = true;
        return text;
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++k] - 0xDC00);
    }
    PutUtf8(text.bytes, c);
    if (c == 0x1A) return text;
  }
  text.bad_utf16 = odd;
  return text;
}

// The code page 437 bytes of the characters 0x80 and above, read backwards
// from the screen's glyph table.
std::map<char32_t, char> g_cp437;

// The characters of a line that is valid UTF-8; false for any other line.
bool DecodedUtf8(const std::string& line, std::u32string& characters) {
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) {
      characters.push_back(b);
      ++i;
      continue;
    }
    // The lead bytes of UTF-8 forms that can be valid, and their lengths.
    const std::size_t n = b >= 0xF0 && b <= 0xF4   ? 4
                          : b >= 0xE0 && b <= 0xEF ? 3
                          : b >= 0xC2 && b <= 0xDF ? 2
                                                   : 0;
    if (n == 0 || i + n > line.size()) return false;
    char32_t c = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const unsigned char t = static_cast<unsigned char>(line[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = c << 6 | (t & 0x3F);
    }
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF)) {
      return false;
    }
    characters.push_back(c);
    i += n;
  }
  return true;
}

// The characters of a line that is valid UTF-8 and holds a byte above 0x7F;
// nothing for any other line.
std::optional<std::u32string> Utf8Characters(const std::string& line) {
  std::u32string characters;
  if (!DecodedUtf8(line, characters)) return std::nullopt;
  if (std::all_of(line.begin(), line.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return std::nullopt;
  }
  return characters;
}

bool CombiningMark(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

// Each letter of code page 437 that Unicode decomposes into a letter and a
// mark: the letter, the mark, the byte.
struct Decomposed {
  char base;
  char32_t mark;
  unsigned char byte;
};
constexpr Decomposed kDecomposed[] = {
    {'C', 0x327, 0x80}, {'u', 0x308, 0x81}, {'e', 0x301, 0x82}, {'a', 0x302, 0x83},
    {'a', 0x308, 0x84}, {'a', 0x300, 0x85}, {'a', 0x30A, 0x86}, {'c', 0x327, 0x87},
    {'e', 0x302, 0x88}, {'e', 0x308, 0x89}, {'e', 0x300, 0x8A}, {'i', 0x308, 0x8B},
    {'i', 0x302, 0x8C}, {'i', 0x300, 0x8D}, {'A', 0x308, 0x8E}, {'A', 0x30A, 0x8F},
    {'E', 0x301, 0x90}, {'o', 0x302, 0x93}, {'o', 0x308, 0x94}, {'o', 0x300, 0x95},
    {'u', 0x302, 0x96}, {'u', 0x300, 0x97}, {'y', 0x308, 0x98}, {'O', 0x308, 0x99},
    {'U', 0x308, 0x9A}, {'a', 0x301, 0xA0}, {'i', 0x301, 0xA1}, {'o', 0x301, 0xA2},
    {'u', 0x301, 0xA3}, {'n', 0x303, 0xA4}, {'N', 0x303, 0xA5},
};

// The code page 437 byte of a character and its marks, or -1.
int Composed(char32_t base, const std::u32string& marks) {
  // Characters that are canonically one of the code page.
  static const std::map<char32_t, char32_t> kSame = {
      {0x37E, ';'}, {0x387, 0xB7}, {0x1FEF, '`'}, {0x2126, 0x3A9}, {0x212A, 'K'}, {0x212B, 0xC5}};
  if (marks.empty()) {
    if (const auto same = kSame.find(base); same != kSame.end()) base = same->second;
    if (base < 0x80) return static_cast<int>(base);
    const auto found = g_cp437.find(base);
    return found == g_cp437.end() ? -1 : static_cast<unsigned char>(found->second);
  }
  if (marks.size() != 1) return -1;
  // The tone marks are canonically the grave and the acute.
  const char32_t mark = marks[0] == 0x340 ? 0x300 : marks[0] == 0x341 ? 0x301 : marks[0];
  for (const Decomposed& d : kDecomposed) {
    if (static_cast<char32_t>(d.base) == base && d.mark == mark) return d.byte;
  }
  return -1;
}

// A line in code page 437: the byte of each character with its marks (-1
// where the code page has none), or nothing for a line that is no UTF-8
// with a byte above 0x7F. `sizes` gets the characters each one was.
std::optional<std::vector<int>> ModelCodePage(const std::string& line,
                                              std::vector<std::size_t>* sizes = nullptr) {
  const std::optional<std::u32string> characters = Utf8Characters(line);
  if (!characters) return std::nullopt;
  std::vector<int> bytes;
  for (std::size_t k = 0; k < characters->size();) {
    const char32_t base = (*characters)[k++];
    std::u32string marks;
    while (k < characters->size() && CombiningMark((*characters)[k])) marks += (*characters)[k++];
    bytes.push_back(Composed(base, marks));
    if (sizes != nullptr) sizes->push_back(1 + marks.size());
  }
  return bytes;
}

// The length the limit counts: in code page 437, a character with marks
// that it lacks counted a character each; the bytes of a line that is no
// UTF-8.
std::size_t ModelLength(const std::string& line) {
  std::vector<std::size_t> sizes;
  const std::optional<std::vector<int>> bytes = ModelCodePage(line, &sizes);
  if (!bytes) return line.size();
  std::size_t length = 0;
  for (std::size_t k = 0; k < bytes->size(); ++k) length += (*bytes)[k] >= 0 ? 1 : sizes[k];
  return length;
}

// A line ends at a CR, at a CR LF and at an LF alone; a byte-order mark at
// the very start is skipped. A line longer than 32,750 characters in code
// page 437 is too long, and so is one of more than four times as many
// bytes, as soon as the reader has held them. Text that breaks UTF-16 ends
// with the last whole line in front of the fault.
ModelLines CutLines(const ModelText& text) {
  const std::string_view data = text.bytes;
  ModelLines result;
  std::size_t pos = data.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (pos < data.size() && data[pos] != kEndByte) {
    std::string line;
    bool ended = false;
    while (pos < data.size() && data[pos] != kEndByte) {
      char c = data[pos++];
      if (c == kLf) {
        ended = true;
        break;
      }
      if (c == kCr) {
        if (pos < data.size() && data[pos] == kLf) ++pos;
        ended = true;
        break;
      }
      line.push_back(c);
      if (line.size() > 4 * kMaxText) {
        result.too_long = true;
        return result;
      }
    }
    // The line a UTF-16 fault cuts short is never judged.
    if (!ended && pos == data.size() && text.bad_utf16) break;
    // No line is longer in code page 437 than in bytes: only a line of more
    // bytes than the limit needs counting.
    if (line.size() > kMaxText && ModelLength(line) > kMaxText) {
      result.too_long = true;
      return result;
    }
    result.lines.push_back(std::move(line));
  }
  result.bad_utf16 = text.bad_utf16;
  return result;
}

struct Failure {
  int code;
};

class ModelHeader {
 public:
  void Statement(std::string_view name, std::string_view value) {
    std::string text = std::string(name) + ":=" + std::string(value) + ";";
    if (text.size() > kMaxText) throw Failure{zvsw::kTextTooLong};
    bytes_ += text;
    bytes_ += "\r\n";
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

std::string Doubled(std::string_view text) {
  std::string out;
  for (char c : text) {
    out.push_back(c);
    if (c == '\\') out.push_back(c);
  }
  if (out.size() > kMaxText) throw Failure{zvsw::kTextTooLong};
  return out;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string Number(double value) {
  try {
    return zvsw::NumberText(value);
  } catch (const RunError& error) {
    throw Failure{error.code()};
  }
}

std::size_t Comma(std::string_view text, std::size_t from = 0) {
  std::size_t at = text.find(',', from);
  if (at == std::string_view::npos) throw Failure{zvsw::kMissingComma};
  return at;
}

void ModelEntry(const zvsw::KeywordEntry& entry, std::string_view value, ModelHeader& header,
                float& magic_count) {
  const auto& names = entry.names;
  switch (entry.kind) {
    case zvsw::ValueKind::kQuotedPath:
      header.Statement(names[0], Quoted(Doubled(value)));
      break;
    case zvsw::ValueKind::kFieldPair: {
      std::size_t c = Comma(value);
      header.Statement(names[0], value.substr(0, c));
      header.Statement(names[1], value.substr(c + 1));
      break;
    }
    case zvsw::ValueKind::kFieldTriple: {
      std::size_t c1 = Comma(value);
      std::size_t c2 = Comma(value, c1 + 1);
      header.Statement(names[0], value.substr(0, c1));
      header.Statement(names[1], value.substr(c1 + 1, c2 - c1 - 1));
      header.Statement(names[2], value.substr(c2 + 1));
      break;
    }
    case zvsw::ValueKind::kColourPair: {
      Comma(value);
      header.Statement(names[0], Number(zvsw::ColourValue(value)));
      break;
    }
    case zvsw::ValueKind::kOnOffSwitch:
      header.Statement(names[0], value == "on" ? "TRUE" : "FALSE");
      break;
    case zvsw::ValueKind::kMagicEntry: {
      std::size_t c = Comma(value);
      std::string index = Number(magic_count + 1);
      header.Statement("mgname[" + index + "]", Quoted(value.substr(0, c)));
      std::string_view path = value.substr(c + 1);
      while (!path.empty() && path.front() == ' ') path.remove_prefix(1);
      header.Statement("mgpath[" + index + "]", Quoted(Doubled(path)));
      magic_count += 1;
      break;
    }
    case zvsw::ValueKind::kQuotedPair: {
      std::size_t c = Comma(value);
      header.Statement(names[0], Quoted(value.substr(0, c)));
      header.Statement(names[1], Quoted(value.substr(c + 1)));
      break;
    }
  }
}

// The column, counted in characters from 1, of the first character (with the
// marks after it) that code page 437 lacks in the line InCodePage failed on
// last.
std::size_t g_lacking_column = 0;

// A line as the entries take it: a line that is valid UTF-8 and holds a byte
// above 0x7F has its characters, each with the marks after it, as code page
// 437 bytes, and fails with 65 when the code page lacks one; any other line
// stays as it is.
std::string InCodePage(const std::string& line) {
  std::vector<std::size_t> sizes;
  const std::optional<std::vector<int>> bytes = ModelCodePage(line, &sizes);
  if (!bytes) return line;
  std::string out;
  g_lacking_column = 0;
  std::size_t column = 1;
  for (std::size_t k = 0; k < bytes->size(); ++k) {
    if ((*bytes)[k] < 0) {
      g_lacking_column = column;
      throw Failure{zvsw::kBadCharacter};
    }
    out.push_back(static_cast<char>((*bytes)[k]));
    column += sizes[k];
  }
  return out;
}

// ---- The model of the hints ------------------------------------------------

bool IsAsciiLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The characters a user takes for a blank: in a line of code page 437 the
// byte 0xFF is a no-break space.
bool IsSpaceCharacter(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
         c == 0x3000 || c == 0xFEFF;
}

std::string Utf8Of(const std::u32string& characters) {
  std::string text;
  for (char32_t c : characters) PutUtf8(text, c);
  return text;
}

// Blanks, tabs and no-break spaces of code page 437 bytes in UTF-8.
std::string Utf8OfBlanks(std::string_view bytes, bool with_blanks) {
  std::u32string characters;
  for (char c : bytes) {
    if (c == ' ' && !with_blanks) continue;
    characters.push_back(c == '\xff' ? U'\u00A0' : static_cast<char32_t>(c));
  }
  return Utf8Of(characters);
}

bool IsBlankTabOrNoBreak(char c) {
  return c == ' ' || c == '\t' || c == '\xff';
}

// A byte of ä, ö, ü, ß, Ä, Ö or Ü in Windows-1252 where a German word puts
// that letter and code page 437 text puts none of those glyphs.
bool LooksLikeWindows1252(std::string_view value, std::size_t i) {
  const auto at = [value](std::size_t k) {
    return k < value.size() ? static_cast<unsigned char>(value[k]) : 0;
  };
  const unsigned char b = at(i);
  const unsigned char left = i == 0 ? 0 : at(i - 1);
  const unsigned char right = at(i + 1);
  const auto lower = [](unsigned char c) { return c >= 'a' && c <= 'z'; };
  const auto upper = [](unsigned char c) { return c >= 'A' && c <= 'Z'; };
  const std::string_view small_umlauts = "\xe4\xf6\xfc";
  switch (b) {
    case 0xE4:
    case 0xF6:
    case 0xFC:
      return lower(left) || lower(right);
    case 0xDF:
      return std::string_view("aeiou").find(static_cast<char>(left)) != std::string_view::npos ||
             (left != 0 && small_umlauts.find(static_cast<char>(left)) != std::string_view::npos);
    case 0xC4:
    case 0xD6:
    case 0xDC:
      return (left < 0x80 && !IsAsciiLetter(left) && lower(right)) || (upper(left) && upper(right));
    default:
      return false;
  }
}

// What the tool must tell of a line that matched `entry` once all its
// entries have written: everything but a run-on keyword, which it tells
// before the entry writes.
void ModelOddAfterWriting(std::size_t number, const zvsw::KeywordEntry& entry,
                          const std::string& as_read, std::string_view line,
                          std::vector<Odd>& odd) {
  using Kind = zvsw::ValueHint::Kind;
  const std::string keyword(entry.keyword);
  std::string_view value = line.substr(keyword.size());
  const bool blanks_before = !value.empty() && value.front() == ' ';
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);

  std::size_t front = 0;
  while (front < value.size() && IsBlankTabOrNoBreak(value[front])) ++front;
  const bool colour = entry.kind == zvsw::ValueKind::kColourPair;
  if (front > 0 && (!colour || value.substr(0, front).find('\xff') != std::string_view::npos)) {
    odd.push_back({number, Kind::kSeparator, keyword, Utf8OfBlanks(value.substr(0, front), false)});
  }
  if (entry.kind == zvsw::ValueKind::kOnOffSwitch) {
    if (value != "on" && value != "off") {
      odd.push_back({number, Kind::kNotOnOrOff, keyword, std::string(value)});
    }
    return;
  }
  if (colour) return;

  std::size_t comment = std::string_view::npos;
  for (std::size_t i = 0; i < value.size() && comment == std::string_view::npos; ++i) {
    const bool after_blank = i == 0 ? blanks_before : value[i - 1] == ' ' || value[i - 1] == '\t';
    if (value[i] == ';' && after_blank) comment = i;
  }
  if (comment != std::string_view::npos) {
    odd.push_back({number, Kind::kComment, keyword, std::string(value.substr(comment))});
  } else {
    std::string_view end_of_value = value.substr(front);
    if (entry.kind == zvsw::ValueKind::kMagicEntry) {
      const std::size_t comma = end_of_value.find(',');
      end_of_value =
          comma == std::string_view::npos ? std::string_view() : end_of_value.substr(comma + 1);
      while (!end_of_value.empty() && end_of_value.front() == ' ') end_of_value.remove_prefix(1);
    }
    std::size_t kept = end_of_value.size();
    while (kept > 0 && IsBlankTabOrNoBreak(end_of_value[kept - 1])) --kept;
    if (kept > 0 && kept < end_of_value.size()) {
      odd.push_back(
          {number, Kind::kTrailingBlanks, keyword, Utf8OfBlanks(end_of_value.substr(kept), true)});
    }
  }

  std::u32string characters;
  if (DecodedUtf8(as_read, characters)) return;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!LooksLikeWindows1252(value, i)) continue;
    const auto in_word = [](char c) {
      return IsAsciiLetter(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    };
    std::size_t first = i;
    while (first > 0 && in_word(value[first - 1])) --first;
    std::size_t end = i;
    while (end < value.size() && in_word(value[end])) ++end;
    odd.push_back(
        {number, Kind::kWindows1252, keyword, std::string(value.substr(first, end - first))});
    return;
  }
}

// When the line fails with 65 at a space between the keyword and the value,
// the tool says so before it fails.
void ModelOddSeparatorFault(std::size_t number, const zvsw::KeywordEntry& entry,
                            const std::string& as_read, std::vector<Odd>& odd) {
  std::u32string characters;
  if (!DecodedUtf8(as_read, characters)) return;
  std::size_t end = entry.keyword.size();
  std::u32string spaces;
  while (end < characters.size() && IsSpaceCharacter(characters[end])) {
    if (characters[end] != U' ') spaces.push_back(characters[end]);
    ++end;
  }
  if (g_lacking_column > entry.keyword.size() && g_lacking_column <= end) {
    odd.push_back(
        {number, zvsw::ValueHint::Kind::kSeparator, std::string(entry.keyword), Utf8Of(spaces)});
  }
}

// Which lines of the model are no comment and match no keyword, counted from 1.
std::set<std::size_t> g_lines_without_effect;

Outcome Model(const ModelLines& cut) {
  ModelHeader header;
  Outcome outcome;
  float magic_count = 0;
  g_lines_without_effect.clear();
  try {
    std::size_t number = 0;
    for (const std::string& line : cut.lines) {
      ++number;
      if (!line.empty() && line.front() == ';') continue;
      std::optional<std::string> in_code_page;
      std::vector<Odd> after_writing;
      for (const zvsw::KeywordEntry& entry : zvsw::kKeywordEntries) {
        if (std::string_view(line).substr(0, entry.keyword.size()) != entry.keyword) continue;
        if (!in_code_page) {
          try {
            in_code_page = InCodePage(line);
          } catch (const Failure&) {
            ModelOddSeparatorFault(number, entry, line, outcome.odd);
            throw;
          }
        }
        std::string_view value = std::string_view(*in_code_page).substr(entry.keyword.size());
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        const std::size_t n = entry.keyword.size();
        // The letter after the keyword as the entry takes it: a character
        // that code page 437 has as a letter (the Kelvin sign is its K) runs
        // the keyword on as much as the letter itself.
        if (IsAsciiLetter(static_cast<unsigned char>(entry.keyword.back())) &&
            in_code_page->size() > n &&
            IsAsciiLetter(static_cast<unsigned char>((*in_code_page)[n]))) {
          outcome.odd.push_back({number, zvsw::ValueHint::Kind::kRunOn, std::string(entry.keyword),
                                 std::string(value)});
        }
        ModelEntry(entry, value, header, magic_count);
        ModelOddAfterWriting(number, entry, line, *in_code_page, after_writing);
      }
      outcome.odd.insert(outcome.odd.end(), after_writing.begin(), after_writing.end());
      if (!in_code_page) g_lines_without_effect.insert(number);
    }
    if (cut.too_long) throw Failure{zvsw::kTextTooLong};
    if (cut.bad_utf16) throw Failure{zvsw::kBadCharacter};
    header.Statement("midx", Number(magic_count));
    outcome.completed = true;
  } catch (const Failure& failure) {
    outcome.code = failure.code;
  }
  outcome.header = header.bytes();
  return outcome;
}

// Whether the rest of a line could be the value of a keyword of this kind,
// the blanks and tabs around it aside; a near miss names a keyword only then.
bool CouldBeValue(zvsw::ValueKind kind, std::string_view rest) {
  const auto trim = [](std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
  };
  const auto one_piece = [&trim](std::string_view text) {
    text = trim(text);
    return !text.empty() && text.find_first_of(" \t") == std::string_view::npos;
  };
  const auto path = [&](std::string_view text) {
    text = trim(text);
    bool alnum = false;
    for (char c : text) alnum = alnum || IsAsciiLetter(c) || (c >= '0' && c <= '9');
    return one_piece(text) && alnum && text.find_first_of("\\/:.") != std::string_view::npos;
  };
  std::vector<std::string_view> fields;  // cut at every comma
  for (std::size_t from = 0;;) {
    const std::size_t comma = rest.find(',', from);
    fields.push_back(rest.substr(from, comma == std::string_view::npos ? comma : comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  const auto after = [&rest, &fields](std::size_t k) {  // the text after the k-th comma
    std::size_t at = 0;
    for (std::size_t i = 0; i < k; ++i) at += fields[i].size() + 1;
    return rest.substr(at);
  };
  switch (kind) {
    case zvsw::ValueKind::kQuotedPath:
      return trim(rest).empty() || path(rest);
    case zvsw::ValueKind::kFieldPair:
    case zvsw::ValueKind::kColourPair:
      return fields.size() >= 2 && one_piece(fields[0]) && one_piece(after(1));
    case zvsw::ValueKind::kFieldTriple:
      return fields.size() >= 3 && one_piece(fields[0]) && one_piece(fields[1]) &&
             one_piece(after(2));
    case zvsw::ValueKind::kOnOffSwitch: {
      std::string word(trim(rest));
      for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      return word == "on" || word == "off";
    }
    case zvsw::ValueKind::kMagicEntry:
      return fields.size() >= 2 && !trim(fields[0]).empty() && one_piece(after(1));
    case zvsw::ValueKind::kQuotedPair:
      return fields.size() >= 2 && !trim(fields[0]).empty();
  }
  return false;
}

// A line named as looking meant has what the near miss says: the spaces in
// front, then the keyword itself, or a word whose rest could be the value of
// every keyword named.
void CheckNearMiss(const std::string& line, const zvsw::NearMiss& miss) {
  // The spaces in front: blanks, tabs, the byte 0xFF, and the UTF-8 forms of
  // the other spaces, each read on its own.
  std::u32string indent;
  std::size_t at = 0;  // in bytes
  for (;;) {
    std::size_t length = 0;
    char32_t c = 0;
    if (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\xff')) {
      length = 1;
      c = line[at] == '\xff' ? U'\u00A0' : static_cast<char32_t>(line[at]);
    }
    for (std::size_t n = 2; n <= 3 && length == 0 && at + n <= line.size(); ++n) {
      std::u32string one;
      if (DecodedUtf8(line.substr(at, n), one) && one.size() == 1 && IsSpaceCharacter(one[0])) {
        length = n;
        c = one[0];
      }
    }
    if (length == 0) break;
    indent.push_back(c);
    at += length;
  }
  FUZZ_CHECK(miss.indent == Utf8Of(indent), "a near miss with other spaces in front than it has");
  const std::string_view rest = std::string_view(line).substr(at);
  if (miss.kind == zvsw::NearMiss::Kind::kIndented) {
    FUZZ_CHECK(!indent.empty() && miss.keywords.size() == 1 && rest.starts_with(miss.keywords[0]),
               "a keyword after spaces named where there is none");
    return;
  }
  FUZZ_CHECK(rest.starts_with(miss.word), "a near miss named for a word the line lacks");
  for (const std::string& keyword : miss.keywords) {
    const zvsw::KeywordEntry* entry = nullptr;
    for (const zvsw::KeywordEntry& row : zvsw::kKeywordEntries) {
      if (row.keyword == keyword) entry = &row;
    }
    FUZZ_CHECK(entry != nullptr, "a near miss names no keyword of the table");
    std::string_view after = rest.substr(miss.word.size());
    if (miss.kind == zvsw::NearMiss::Kind::kLetterCase && keyword.back() == ' ') {
      after.remove_prefix(1);  // the blank of "Help "
    }
    FUZZ_CHECK(CouldBeValue(entry->kind, after),
               "a near miss names a keyword whose value the rest of the line cannot be");
  }
}

// ---- Checks ----------------------------------------------------------------

std::set<std::string, std::less<>> g_names;

void CheckStructure(const Outcome& outcome) {
  if (!outcome.completed) {
    FUZZ_CHECK(outcome.code == zvsw::kMissingComma || outcome.code == zvsw::kNoNumberText ||
                   outcome.code == zvsw::kTextTooLong || outcome.code == zvsw::kBadCharacter,
               "a failed conversion raised an unexpected code");
  }
  std::string_view rest = outcome.header;
  int magic_entries = 0;
  bool expect_path = false;
  int count_statements = 0;
  std::string_view last;
  while (!rest.empty()) {
    std::size_t end = rest.find("\r\n");
    FUZZ_CHECK(end != std::string_view::npos, "the header does not end in CR LF");
    std::string_view statement = rest.substr(0, end);
    rest.remove_prefix(end + 2);
    last = statement;
    FUZZ_CHECK(statement.find(kCr) == std::string_view::npos, "a CR inside a statement");
    FUZZ_CHECK(statement.find(kLf) == std::string_view::npos, "an LF inside a statement");
    FUZZ_CHECK(statement.size() <= kMaxText, "a statement longer than the limit");
    FUZZ_CHECK(!statement.empty() && statement.back() == ';', "a statement without its ';'");
    std::size_t assign = statement.find(":=");
    FUZZ_CHECK(assign != std::string_view::npos, "a statement without ':='");
    std::string_view name = statement.substr(0, assign);
    if (expect_path) {
      std::string want = "mgpath[" + zvsw::NumberText(magic_entries) + "]";
      FUZZ_CHECK(name == want, "a magic name without its path right after it");
      expect_path = false;
    } else if (name.starts_with("mgname[")) {
      ++magic_entries;
      std::string want = "mgname[" + zvsw::NumberText(magic_entries) + "]";
      FUZZ_CHECK(name == want, "magic indexes out of sequence");
      expect_path = true;
    } else if (name == "midx") {
      ++count_statements;
    } else {
      FUZZ_CHECK(g_names.contains(name), "a statement with an unknown name");
    }
  }
  if (outcome.completed) {
    FUZZ_CHECK(!expect_path, "the last magic entry lacks its path");
    FUZZ_CHECK(count_statements == 1, "a completed conversion without exactly one count");
    std::string want = "midx:=" + zvsw::NumberText(magic_entries) + ";";
    FUZZ_CHECK(last == want, "the count statement is not last or counts wrongly");
  } else {
    FUZZ_CHECK(count_statements == 0, "a failed conversion wrote a count statement");
  }
}

void CheckReaderAlone(std::string_view data, std::span<const std::size_t> piece_ends,
                      const ModelLines& cut) {
  zvsw::fuzz::MemoryConfig file(data, piece_ends);
  zvsw::TextSource text(file);
  zvsw::ConfigReader reader(text);
  std::size_t index = 0;
  std::optional<int> code;
  try {
    while (!reader.AtEnd()) {
      std::string_view line = reader.ReadLine();
      FUZZ_CHECK(index < cut.lines.size(), "the reader gives more lines than there are");
      FUZZ_CHECK(line == cut.lines[index], "the reader gives a wrong line");
      ++index;
    }
  } catch (const RunError& error) {
    code = error.code();
  }
  FUZZ_CHECK(index == cut.lines.size(), "the reader gives fewer lines than there are");
  if (cut.too_long) {
    FUZZ_CHECK(code == zvsw::kTextTooLong, "an over-long line not refused with code 15");
  } else if (cut.bad_utf16) {
    FUZZ_CHECK(code == zvsw::kBadCharacter, "broken UTF-16 not refused with code 65");
  } else {
    FUZZ_CHECK(!code.has_value(), "the reader failed on readable data");
    try {
      reader.ReadLine();
      FUZZ_CHECK(false, "a line read after the end");
    } catch (const RunError& error) {
      FUZZ_CHECK(error.code() == zvsw::kReadPastEnd, "reading past the end gives not 62");
    }
  }
}

void CheckScanner(std::string_view data) {
  zvsw::LineScanner scanner;
  for (bool after_cr : {false, true}) {
    std::size_t length = scanner.Scan(data.data(), data.size(), after_cr);
    std::size_t end = std::min(data.find(kEndByte), data.size());
    FUZZ_CHECK(length == end, "the scanner ends the data elsewhere than at the first 0x1A");
    std::size_t k = 0;
    for (std::size_t i = 0; i < end; ++i) {
      bool cr_before = i == 0 ? after_cr : data[i - 1] == kCr;
      if (data[i] == kCr || (data[i] == kLf && !cr_before)) {
        FUZZ_CHECK(scanner.Stop(k) == i, "the scanner lists a wrong line end position");
        ++k;
      }
    }
    FUZZ_CHECK(scanner.Stop(k) == end, "the scanner's list does not end at the end of the data");
  }
}

void RemoveHeader() {
  ::unlink(g_header_path.c_str());
  std::string dir = g_header_path.substr(0, g_header_path.rfind('/'));
  ::rmdir(dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zvsw-convert-fuzz.XXXXXX";
  FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
  g_header_path = pattern + "/ZVDAT.MH";
  std::atexit(RemoveHeader);
  CheckPieceEnds();
  for (int byte = 0x80; byte < 0x100; ++byte) {
    g_cp437[zvsw::Cp437ToUnicode(static_cast<unsigned char>(byte))] = static_cast<char>(byte);
  }
  for (const zvsw::KeywordEntry& entry : zvsw::kKeywordEntries) {
    if (entry.kind == zvsw::ValueKind::kMagicEntry) continue;
    for (std::string_view name : entry.names) {
      if (!name.empty()) g_names.emplace(name);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const std::size_t whole_end[] = {data.size()};
  zvsw::fuzz::MemoryConfig whole_file(data, whole_end);
  Outcome whole = Convert(whole_file);
  const std::vector<std::size_t> piece_ends = PieceEnds(data);
  zvsw::fuzz::MemoryConfig pieces(data, piece_ends);
  Outcome chopped = Convert(pieces);
  FUZZ_CHECK(whole.completed == chopped.completed && whole.code == chopped.code,
             "the conversion ends differently when the reads are short");
  FUZZ_CHECK(whole.header == chopped.header,
             "the conversion writes differently when the reads are short");
  FUZZ_CHECK(whole.hinted == chopped.hinted, "other lines look meant when the reads are short");
  FUZZ_CHECK(whole.odd == chopped.odd, "other values look odd when the reads are short");
  CheckStructure(whole);

  ModelLines cut = CutLines(DecodeText(data));
  Outcome model = Model(cut);
  FUZZ_CHECK(whole.completed == model.completed, "completion differs from the model");
  FUZZ_CHECK(whole.code == model.code, "the failure code differs from the model");
  FUZZ_CHECK(whole.header == model.header, "the header differs from the model");
  for (std::size_t k = 0; k < whole.hinted.size(); ++k) {
    FUZZ_CHECK(g_lines_without_effect.contains(whole.hinted[k]),
               "a line that writes, or a comment, named as looking meant");
    FUZZ_CHECK(k == 0 || whole.hinted[k - 1] < whole.hinted[k], "hints out of line order");
  }
  for (const Missed& missed : whole.misses) CheckNearMiss(cut.lines[missed.line - 1], missed.miss);
  FUZZ_CHECK(whole.odd == model.odd, "the hints about lines that write differ from the model");

  CheckReaderAlone(data, piece_ends, cut);
  CheckScanner(data);
  // Nothing of this input stays allocated: libFuzzer runs an input that
  // allocated more than it freed a second time, to look for a leak.
  g_lines_without_effect.clear();
  return 0;
}

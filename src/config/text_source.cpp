#include "config/text_source.h"

#include <algorithm>
#include <cstring>

#include "ground/utf8.h"

namespace zvsw {
namespace {

// The UTF-16 bytes taken from the file at a time: 32 KiB, which make at most
// 48 KiB of UTF-8, less than a read of the reader. The first read, which
// told the form, may have brought more.
constexpr std::size_t kRawSize = 32 * 1024;

// The first line of a file without a mark is looked at up to this many
// bytes (128 code units) to tell UTF-16.
constexpr std::size_t kProbeBytes = 256;

constexpr unsigned char kLittleEndianMark[] = {0xFF, 0xFE};
constexpr unsigned char kBigEndianMark[] = {0xFE, 0xFF};
constexpr unsigned char kUtf32LittleEndianMark[] = {0xFF, 0xFE, 0x00, 0x00};
constexpr unsigned char kUtf32BigEndianMark[] = {0x00, 0x00, 0xFE, 0xFF};
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kEndOfData = 0x1A;

bool IsSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}
bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

// What a code unit gives: a character, nothing yet (a high surrogate that
// waits for its low one), or a fault (a surrogate without its partner).
enum class UnitGives { kCharacter, kNothingYet, kFault };

// Takes one code unit. `high` holds a high surrogate waiting for its low one
// and `high_column` its column; `column` counts the characters of the line
// so far (a CR or an LF starts a new line). Gives the character, or the
// fault with its place. Inlined: the loops that turn every code unit keep
// their state in registers.
[[gnu::always_inline]] inline UnitGives TakeUnit(char32_t unit, char32_t& high, std::size_t& column,
                                                 std::size_t& high_column, char32_t& character,
                                                 std::optional<TextError>& fault) {
  character = unit;
  if (high != 0) {
    if (!IsSurrogate(unit) || IsHighSurrogate(unit)) {
      fault.emplace(TextError::Kind::kUnpairedSurrogate, high_column, high);
      return UnitGives::kFault;
    }
    character = 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
    high = 0;
  } else if (IsHighSurrogate(unit)) {
    high = unit;
    high_column = ++column;
    return UnitGives::kNothingYet;
  } else if (IsSurrogate(unit)) {
    fault.emplace(TextError::Kind::kUnpairedSurrogate, column + 1, unit);
    return UnitGives::kFault;
  } else {
    ++column;
  }
  if (character == '\r' || character == '\n') column = 0;
  return UnitGives::kCharacter;
}

// What the first bytes of a file tell.
enum class Found {
  kMore,  // nothing yet: the bytes so far are the start of more than one form
  kBytes,
  kUtf32,
  kLittleEndianWithMark,
  kBigEndianWithMark,
  kLittleEndian,  // UTF-16 without a mark
  kBigEndian,
};

// Whether the `size` bytes are the first ones of `pattern`, or all of it.
template <std::size_t kSize>
bool StartsLike(const unsigned char* bytes, std::size_t size,
                const unsigned char (&pattern)[kSize]) {
  return std::memcmp(bytes, pattern, std::min(size, kSize)) == 0;
}

// Whether a UTF-16 code unit is one of the characters that text of the
// configuration holds in its first line: a tab, a line end, ASCII, Latin-1
// and the other Latin letters with the combining marks, Greek, and the
// punctuation, currency signs, arrows, mathematical and technical signs, box
// drawing, blocks and shapes of U+2000 to U+2BFF. No control character, no
// surrogate, no CJK.
bool IsTextUnit(char32_t unit) {
  return unit == '\t' || unit == '\n' || unit == '\r' || (unit >= 0x20 && unit < 0x7F) ||
         (unit >= 0xA0 && unit <= 0x03FF) || (unit >= 0x2000 && unit <= 0x2BFF);
}

// UTF-16 without a mark. The first code unit is U+0001 to U+00FF, so that
// one of its two bytes is 0: that byte tells the byte order. Every unit of
// the first line is then a text unit (IsTextUnit), and the line holds a
// character that is no blank; lines of blanks in front of it count with it,
// and a U+001A ends it as a line end does. The line is looked at to its end,
// or to the end of the file, or for kProbeBytes; a file that ends inside a
// code unit is no UTF-16. Code page 437 text would need a NUL as its second
// byte and only NULs, controls and a few punctuation bytes at every other
// place after it.
Found LooksLikeUtf16(const unsigned char* bytes, std::size_t size, bool ended) {
  if (size < 2) return ended ? Found::kBytes : Found::kMore;
  const bool little_endian = bytes[0] != 0 && bytes[1] == 0;
  if (!little_endian && !(bytes[0] == 0 && bytes[1] != 0)) return Found::kBytes;
  const Found utf16 = little_endian ? Found::kLittleEndian : Found::kBigEndian;
  bool visible = false;
  std::size_t at = 0;
  for (; at + 1 < size && at < kProbeBytes; at += 2) {
    const char32_t unit = little_endian ? (char32_t{bytes[at + 1]} << 8 | bytes[at])
                                        : (char32_t{bytes[at]} << 8 | bytes[at + 1]);
    if (unit == '\r' || unit == '\n' || unit == kEndOfData) {
      if (visible) return utf16;
      if (unit == kEndOfData) return Found::kBytes;
    } else if (!IsTextUnit(unit)) {
      return Found::kBytes;
    } else if (unit != '\t' && unit != ' ' && unit != 0xA0) {
      visible = true;
    }
  }
  if (at >= kProbeBytes) return visible ? utf16 : Found::kBytes;
  if (!ended) return Found::kMore;
  return visible && size % 2 == 0 ? utf16 : Found::kBytes;
}

Found Look(const unsigned char* bytes, std::size_t size, bool ended) {
  if (size == 0) return ended ? Found::kBytes : Found::kMore;
  // UTF-32's marks first: FF FE 00 00 would be UTF-16's mark and a NUL.
  if (StartsLike(bytes, size, kUtf32LittleEndianMark) ||
      StartsLike(bytes, size, kUtf32BigEndianMark)) {
    if (size >= sizeof kUtf32LittleEndianMark) return Found::kUtf32;
    if (!ended) return Found::kMore;
  }
  if (size >= 2 && StartsLike(bytes, size, kLittleEndianMark)) return Found::kLittleEndianWithMark;
  if (size >= 2 && StartsLike(bytes, size, kBigEndianMark)) return Found::kBigEndianWithMark;
  if (size == 1 && !ended && bytes[0] == kBigEndianMark[0]) return Found::kMore;
  return LooksLikeUtf16(bytes, size, ended);
}

}  // namespace

TextSource::TextSource(ByteSource& file) : file_(file) {}

std::size_t TextSource::Read(char* buffer, std::size_t size) {
  switch (form_) {
    case Form::kBytes:
      return ReadBytes(buffer, size);
    case Form::kUnknown:
      return ReadFirst(buffer, size);
    case Form::kUtf16LittleEndian:
    case Form::kUtf16BigEndian:
      break;
  }
  return ReadUtf16(buffer, size);
}

std::size_t TextSource::ReadBytes(char* buffer, std::size_t size) {
  if (raw_begin_ == raw_end_) return done_ ? 0 : file_.Read(buffer, size);
  const std::size_t out = std::min(size, raw_end_ - raw_begin_);
  std::memcpy(buffer, raw_.get() + raw_begin_, out);
  raw_begin_ += out;
  if (raw_begin_ == raw_end_) raw_.reset();
  return out;
}

std::size_t TextSource::Drain(char* buffer, std::size_t size) {
  std::size_t out = 0;
  while (out < size && held_begin_ < held_end_) buffer[out++] = held_[held_begin_++];
  return out;
}

std::size_t TextSource::ReadFirst(char* buffer, std::size_t size) {
  // The first bytes go where the caller wants them, unless there is too
  // little room there to tell the form.
  const bool own = size < kProbeBytes;
  if (own) {
    raw_size_ = kRawSize;
    raw_.reset(new unsigned char[raw_size_]);
  }
  unsigned char* const first = own ? raw_.get() : reinterpret_cast<unsigned char*>(buffer);
  const std::size_t room = own ? raw_size_ : size;
  std::size_t got = 0;
  Found found;
  // Short reads, as from a pipe, are read on until the bytes tell.
  while ((found = Look(first, got, file_ended_)) == Found::kMore) {
    const std::size_t more = file_.Read(reinterpret_cast<char*>(first) + got, room - got);
    if (more == 0) file_ended_ = true;
    got += more;
  }
  std::size_t mark = 0;
  switch (found) {
    case Found::kMore:
    case Found::kBytes:
      form_ = Form::kBytes;
      // A file that has reported its end is not asked again.
      done_ = file_ended_;
      if (!own) return got;
      raw_end_ = got;
      return ReadBytes(buffer, size);
    case Found::kUtf32:
      form_ = Form::kBytes;
      done_ = true;
      raw_.reset();
      throw TextError(TextError::Kind::kUtf32, 1, kByteOrderMark);
    case Found::kLittleEndianWithMark:
      mark = 2;
      form_ = Form::kUtf16LittleEndian;
      break;
    case Found::kBigEndianWithMark:
      mark = 2;
      form_ = Form::kUtf16BigEndian;
      break;
    case Found::kLittleEndian:
      form_ = Form::kUtf16LittleEndian;
      break;
    case Found::kBigEndian:
      form_ = Form::kUtf16BigEndian;
      break;
  }
  // The bytes after the mark are turned with the next ones; the mark goes on
  // as the UTF-8 mark, which is no character of a line.
  raw_end_ = got - mark;
  if (own) {
    std::memmove(raw_.get(), raw_.get() + mark, raw_end_);
  } else {
    raw_size_ = std::max(kRawSize, raw_end_);
    raw_.reset(new unsigned char[raw_size_]);
    std::memcpy(raw_.get(), first + mark, raw_end_);
  }
  if (mark > 0) {
    held_begin_ = 0;
    held_end_ = static_cast<std::size_t>(PutUtf8(held_, kByteOrderMark) - held_);
  }
  return ReadUtf16(buffer, size);
}

void TextSource::Put(char32_t character, char* buffer, std::size_t size, std::size_t& out) {
  char bytes[4];
  const std::size_t length = static_cast<std::size_t>(PutUtf8(bytes, character) - bytes);
  std::size_t k = 0;
  for (; k < length && out < size; ++k) buffer[out++] = bytes[k];
  held_begin_ = 0;
  held_end_ = 0;
  for (; k < length; ++k) held_[held_end_++] = bytes[k];
}

void TextSource::Fail(TextError::Kind kind, std::size_t column, char32_t character,
                      std::size_t out) {
  TextError error(kind, column, character);
  done_ = true;
  if (out == 0) throw error;
  failure_ = error;
}

template <bool kLittleEndian>
std::size_t TextSource::Turn(char* buffer, std::size_t size, std::size_t out) {
  // The state in locals: the stores through `o` could change any member.
  const unsigned char* const raw = raw_.get();
  const unsigned char* in = raw + raw_begin_;
  const unsigned char* const in_end = in + ((raw_end_ - raw_begin_) & ~std::size_t{1});
  char* o = buffer + out;
  char* const o_end = buffer + size;
  std::size_t column = column_;
  char32_t high = high_surrogate_;
  std::optional<TextError> fault;
  while (in != in_end && o_end - o >= 4) {
    const char32_t unit =
        kLittleEndian ? (char32_t{in[1]} << 8 | in[0]) : (char32_t{in[0]} << 8 | in[1]);
    in += 2;
    // Nearly every character: ASCII, no line end, no 0x1A.
    if (unit - 0x20 < 0x60 && high == 0) {
      *o++ = static_cast<char>(unit);
      ++column;
      continue;
    }
    char32_t character;
    const UnitGives gives = TakeUnit(unit, high, column, high_column_, character, fault);
    if (gives == UnitGives::kNothingYet) continue;
    if (gives == UnitGives::kFault) break;
    o = PutUtf8(o, character);
    // Nothing after the end of the data is read, nor judged.
    if (character == kEndOfData) {
      done_ = true;
      break;
    }
  }
  raw_begin_ = static_cast<std::size_t>(in - raw);
  column_ = column;
  high_surrogate_ = high;
  out = static_cast<std::size_t>(o - buffer);
  if (fault) Fail(fault->kind(), fault->column(), fault->character(), out);
  return out;
}

std::size_t TextSource::ReadUtf16(char* buffer, std::size_t size) {
  if (failure_) {
    const TextError error = *failure_;
    failure_.reset();
    throw error;
  }
  std::size_t out = Drain(buffer, size);
  const bool little_endian = form_ == Form::kUtf16LittleEndian;
  while (out < size && held_begin_ == held_end_ && !done_) {
    if (raw_end_ - raw_begin_ < 2) {
      // Bytes already turned are handed on before the file is asked for
      // more, which may wait.
      if (out > 0) break;
      if (file_ended_) {
        if (high_surrogate_ != 0) {
          Fail(TextError::Kind::kUnpairedSurrogate, high_column_, high_surrogate_, out);
        } else if (raw_end_ > raw_begin_) {
          Fail(TextError::Kind::kOddByte, column_ + 1, raw_[raw_begin_], out);
        }
        done_ = true;
        break;
      }
      const std::size_t left = raw_end_ - raw_begin_;
      if (left > 0) raw_[0] = raw_[raw_begin_];
      raw_begin_ = 0;
      raw_end_ = left;
      const std::size_t got =
          file_.Read(reinterpret_cast<char*>(raw_.get()) + left, raw_size_ - left);
      if (got == 0) file_ended_ = true;
      raw_end_ += got;
      continue;
    }
    if (size - out >= 4) {
      out = little_endian ? Turn<true>(buffer, size, out) : Turn<false>(buffer, size, out);
      continue;
    }
    // Too little room for the longest character: one code unit at a time,
    // what does not fit held back.
    const unsigned char first = raw_[raw_begin_];
    const unsigned char second = raw_[raw_begin_ + 1];
    raw_begin_ += 2;
    const char32_t unit =
        little_endian ? (char32_t{second} << 8 | first) : (char32_t{first} << 8 | second);
    char32_t character;
    std::optional<TextError> fault;
    const UnitGives gives =
        TakeUnit(unit, high_surrogate_, column_, high_column_, character, fault);
    if (gives == UnitGives::kNothingYet) continue;
    if (gives == UnitGives::kFault) {
      Fail(fault->kind(), fault->column(), fault->character(), out);
      break;
    }
    Put(character, buffer, size, out);
    if (character == kEndOfData) done_ = true;
  }
  return out;
}

}  // namespace zvsw

#include "config/text_source.h"

#include <algorithm>
#include <cstring>

#include "ground/utf8.h"

namespace zvsw {
namespace {

// The UTF-16 bytes taken from the file at a time: 32 KiB, which make at most
// 48 KiB of UTF-8, less than a read of the reader. The first read, which
// found the mark, may have brought more.
constexpr std::size_t kRawSize = 32 * 1024;

constexpr unsigned char kLittleEndianMark[] = {0xFF, 0xFE};
constexpr unsigned char kBigEndianMark[] = {0xFE, 0xFF};
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kEndOfData = 0x1A;

bool IsSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}
bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

TextSource::TextSource(ByteSource& file) : file_(file) {}

std::size_t TextSource::Read(char* buffer, std::size_t size) {
  switch (form_) {
    case Form::kBytes:
      if (held_begin_ < held_end_) return Drain(buffer, size);
      return done_ ? 0 : file_.Read(buffer, size);
    case Form::kUnknown:
      return ReadFirst(buffer, size);
    case Form::kUtf16LittleEndian:
    case Form::kUtf16BigEndian:
      break;
  }
  return ReadUtf16(buffer, size);
}

std::size_t TextSource::Drain(char* buffer, std::size_t size) {
  std::size_t out = 0;
  while (out < size && held_begin_ < held_end_) buffer[out++] = held_[held_begin_++];
  return out;
}

std::size_t TextSource::ReadFirst(char* buffer, std::size_t size) {
  // The first bytes go where the caller wants them, unless there is no room
  // for a mark's two.
  char* const first = size >= 2 ? buffer : held_;
  const std::size_t room = size >= 2 ? size : 2;
  std::size_t got = file_.Read(first, room);
  const auto byte = [first](std::size_t i) { return static_cast<unsigned char>(first[i]); };
  // A mark may come in two reads: read on when the one byte so far is the
  // first of one.
  if (got == 1 && (byte(0) == kLittleEndianMark[0] || byte(0) == kBigEndianMark[0])) {
    const std::size_t more = file_.Read(first + 1, room - 1);
    if (more == 0) file_ended_ = true;
    got += more;
  }
  if (got >= 2 && byte(0) == kLittleEndianMark[0] && byte(1) == kLittleEndianMark[1]) {
    form_ = Form::kUtf16LittleEndian;
  } else if (got >= 2 && byte(0) == kBigEndianMark[0] && byte(1) == kBigEndianMark[1]) {
    form_ = Form::kUtf16BigEndian;
  } else {
    form_ = Form::kBytes;
    // A file that has reported its end is not asked again.
    done_ = file_ended_;
    if (first == buffer) return got;
    held_begin_ = 0;
    held_end_ = got;
    return Drain(buffer, size);
  }
  // The bytes after the mark are turned with the next ones; the mark goes on
  // as the UTF-8 mark, which is no character of a line.
  raw_end_ = got - 2;
  raw_size_ = std::max(kRawSize, raw_end_);
  raw_.reset(new unsigned char[raw_size_]);
  std::memcpy(raw_.get(), first + 2, raw_end_);
  scratch_.clear();
  AppendUtf8(scratch_, kByteOrderMark);
  held_begin_ = 0;
  held_end_ = scratch_.size();
  std::memcpy(held_, scratch_.data(), held_end_);
  return ReadUtf16(buffer, size);
}

void TextSource::Put(char32_t character, char* buffer, std::size_t size, std::size_t& out) {
  scratch_.clear();
  AppendUtf8(scratch_, character);
  std::size_t k = 0;
  for (; k < scratch_.size() && out < size; ++k) buffer[out++] = scratch_[k];
  held_begin_ = 0;
  held_end_ = 0;
  for (; k < scratch_.size(); ++k) held_[held_end_++] = scratch_[k];
}

void TextSource::Fail(TextError::Kind kind, std::size_t column, char32_t character,
                      std::size_t out) {
  TextError error(kind, column, character);
  done_ = true;
  if (out == 0) throw error;
  failure_ = error;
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
    const unsigned char first = raw_[raw_begin_];
    const unsigned char second = raw_[raw_begin_ + 1];
    raw_begin_ += 2;
    const char32_t unit =
        little_endian ? (char32_t{second} << 8 | first) : (char32_t{first} << 8 | second);
    char32_t character = unit;
    if (high_surrogate_ != 0) {
      if (!IsSurrogate(unit) || IsHighSurrogate(unit)) {
        Fail(TextError::Kind::kUnpairedSurrogate, high_column_, high_surrogate_, out);
        break;
      }
      character = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00);
      high_surrogate_ = 0;
    } else if (IsHighSurrogate(unit)) {
      high_surrogate_ = unit;
      high_column_ = ++column_;
      continue;
    } else if (IsSurrogate(unit)) {
      Fail(TextError::Kind::kUnpairedSurrogate, column_ + 1, unit, out);
      break;
    } else {
      ++column_;
    }
    if (character == '\r' || character == '\n') column_ = 0;
    Put(character, buffer, size, out);
    // Nothing after the end of the data is read, nor judged.
    if (character == kEndOfData) done_ = true;
  }
  return out;
}

}  // namespace zvsw

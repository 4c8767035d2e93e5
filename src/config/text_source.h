// The configuration file as the reader takes it. A file that starts with a
// UTF-16 byte-order mark (FF FE little-endian, FE FF big-endian) is UTF-16:
// it is handed on as its UTF-8 form, the mark as the UTF-8 mark EF BB BF,
// which the reader skips. So is a file without a mark that starts with a
// code unit of U+0001 to U+00FF, one of its bytes 0, and whose first line is
// text in UTF-16 (see LooksLikeUtf16); nothing stands in for the mark then.
// A file that starts with a UTF-32 mark (FF FE 00 00, 00 00 FE FF) is
// refused: TextError (kUtf32) at the first read. Every other file is handed
// on byte for byte.
//
// The UTF-16 text is turned as it comes, a read at a time, with no buffer for
// the whole file: a character U+001A ends the data as the byte 0x1A does, and
// nothing after it is read. An unpaired surrogate, or a single byte at the
// end of the file, raises TextError (kBadCharacter) with its column; the
// bytes in front of it are handed on first, so that the lines before it are
// converted as in any other failure.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "config/text_error.h"
#include "files/input_file.h"

namespace zvsw {

class TextSource final : public ByteSource {
 public:
  explicit TextSource(ByteSource& file);

  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  enum class Form { kUnknown, kBytes, kUtf16LittleEndian, kUtf16BigEndian };

  // The first read, which tells the form.
  std::size_t ReadFirst(char* buffer, std::size_t size);
  std::size_t ReadBytes(char* buffer, std::size_t size);
  std::size_t ReadUtf16(char* buffer, std::size_t size);
  // Turns the whole code units in raw_ into UTF-8 at buffer + out for as long
  // as the longest character fits, and returns the new `out`.
  template <bool kLittleEndian>
  std::size_t Turn(char* buffer, std::size_t size, std::size_t out);
  // Hands on the bytes held back.
  std::size_t Drain(char* buffer, std::size_t size);
  // Puts the UTF-8 form of a character out, what does not fit into `held_`.
  void Put(char32_t character, char* buffer, std::size_t size, std::size_t& out);
  // Raises the failure now, or keeps it for the next read when there are
  // bytes in front of it to hand on.
  void Fail(TextError::Kind kind, std::size_t column, char32_t character, std::size_t out);

  ByteSource& file_;
  Form form_ = Form::kUnknown;
  // UTF-16: the bytes read from the file and not turned yet. Bytes: the first
  // bytes of the file, when the first read had too little room to tell the
  // form; handed on first.
  std::unique_ptr<unsigned char[]> raw_;
  std::size_t raw_begin_ = 0;
  std::size_t raw_end_ = 0;
  std::size_t raw_size_ = 0;
  bool file_ended_ = false;  // the file reported its end
  bool done_ = false;        // the data ended (U+001A, or the end of the file)
  // The bytes of a character that did not fit into the last read, or the
  // UTF-8 mark.
  char held_[4] = {};
  std::size_t held_begin_ = 0;
  std::size_t held_end_ = 0;
  // A high surrogate waiting for its low one, and its column.
  char32_t high_surrogate_ = 0;
  std::size_t high_column_ = 0;
  // The characters of the line so far (a CR or an LF starts a new line).
  std::size_t column_ = 0;
  std::optional<TextError> failure_;
};

}  // namespace zvsw

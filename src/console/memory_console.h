// An 80x25 screen of cells held in memory, with a scripted keyboard: the
// console the panels and the run are tested against.
#pragma once

#include <cstddef>
#include <string>

#include "console/screen_grid.h"
#include "console/text_console.h"

namespace zvsw {

class MemoryConsole : public TextConsole {
 public:
  void ClearScreen() override;
  void SetCursor(int row, int column) override;
  void SetColour(int foreground, int background) override;
  void WriteText(std::string_view bytes) override;
  void NewLine() override;
  void Update() override;
  KeyStatus TakeKey() override;
  bool AwaitInput() override;
  void DiscardInput() override;

  // Row 1-25, column 1-80.
  const ScreenCell& Cell(int row, int column) const;
  // The bytes of columns first..last of a row.
  std::string RowText(int row, int first = 1, int last = kScreenColumns) const;
  int cursor_row() const { return grid_.row(); }
  int cursor_column() const { return grid_.column(); }
  TextAttribute colour() const { return grid_.colour(); }

  // Keys the keyboard will deliver, one event per byte.
  void TypeKeys(std::string keys) { keys_ += keys; }
  std::size_t keys_waiting() const { return keys_.size(); }
  std::size_t keys_taken() const { return keys_taken_; }
  std::size_t updates() const { return updates_; }

 private:
  ScreenGrid grid_;
  std::string keys_;
  std::size_t keys_taken_ = 0;
  std::size_t updates_ = 0;
};

}  // namespace zvsw

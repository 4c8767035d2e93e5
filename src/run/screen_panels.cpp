/*
 * Draws a title frame, a completion panel or an error notice from constant texts onto a console
 * that the caller owns, and waits for a key. Each panel sets its colours, places the cursor, sends
 * its bytes through Write and ends with Update. Because Write looks at the break flag first, a
 * break can end a panel halfway, before its Update. A panel overwrites just the cells it writes
 * to, so whatever else is on the screen stays.
 */
#include "run/screen_panels.h"

#include <string>

#include "ground/break_flag.h"

namespace zvsw {
namespace {

// Colours of the standard text palette.
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

// With its two sides a frame row is 78 wide and covers columns 2 to 79, which leaves one column
// free on either side of an 80-column screen.
constexpr int kFrameInside = 76;
constexpr int kFrameColumn = 2;

// The title is padded with blanks to the width of the frame's inside.
constexpr std::string_view kTitle = " Zorvik - Setwright V.2.0";
// The resize in ShowTitleFrame would silently cut a longer title; this one has 25 characters and
// gets 51 blanks.
static_assert(kTitle.size() <= kFrameInside);

// Code page 437 box drawing.
constexpr char kDoubleTopLeft = '\xC9';
constexpr char kDoubleHorizontal = '\xCD';
constexpr char kDoubleTopRight = '\xBB';
constexpr char kDoubleVertical = '\xBA';
constexpr char kDoubleBottomLeft = '\xC8';
constexpr char kDoubleBottomRight = '\xBC';
constexpr char kSingleTopLeft = '\xDA';
constexpr char kSingleHorizontal = '\xC4';
constexpr char kSingleTopRight = '\xBF';
constexpr char kSingleVertical = '\xB3';
constexpr char kSingleBottomLeft = '\xC0';
constexpr char kSingleBottomRight = '\xD9';

// A piece of text of the completion panel; a row's pieces run on from its
// first column.
struct Piece {
  int row;
  // Used for the first piece of a row only. The others follow the cursor: in row 10 the first
  // piece has 29 characters, so the second lands on 8 + 29 = 37.
  int column;
  int foreground;
  std::string_view text;
};

// \x81 is u-umlaut and \xE1 sharp s in code page 437.
constexpr Piece kCompletionTexts[] = {
    {8, 8, kYellow, "Achtung!"},
    {10, 8, kLightCyan, "Es wurde eben die Headerdatei"},
    {10, 37, kLightGreen, " ZVDAT.MH"},
    {10, 46, kLightCyan, " erstellt."},
    {11, 8, kLightCyan,
     "Starte jetzt den MEX-Compiler folgenderma\xE1"
     "en:"},
    {13, 8, kLightCyan, "F\x81r OS/2:   "},
    {13, 20, kYellow, "D:\\PFAD\\MEXP.EXE ZORVIK.MEX"},
    {14, 8, kLightCyan, "F\x81r DOS:    "},
    {14, 20, kYellow, "D:\\PFAD\\MEX.EXE  ZORVIK.MEX"},
    {16, 8, kLightCyan, "Good luck!"},
    {18, 70, kLightRed, "[TASTE]"},
};

constexpr std::string_view kNotFoundLines[] = {
    "Kann die Datei ZORVIK.CFG nicht finden",
    "ZORVIK.CFG muss sich im selben Verzeichnis befinden, wie ZVSW.EXE.",
    "[TASTE]",
};

}  // namespace

void ScreenPanels::Write(std::string_view bytes) {
  CheckBreak();
  console_.WriteText(bytes);
}

void ScreenPanels::FrameRow(int row, char left, char fill, char right) {
  std::string line(kFrameInside + 2, fill);
  line.front() = left;
  line.back() = right;
  console_.SetCursor(row, kFrameColumn);
  Write(line);
  console_.NewLine();
}

void ScreenPanels::ShowTitleFrame() {
  console_.SetColour(kYellow, kBlue);
  FrameRow(1, kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight);
  std::string title(kTitle);
  title.resize(kFrameInside, ' ');
  console_.SetCursor(2, kFrameColumn);
  Write(std::string(1, kDoubleVertical) + title + kDoubleVertical);
  console_.NewLine();
  FrameRow(3, kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight);
  console_.SetColour(kWhite, kBlack);
  console_.Update();
}

void ScreenPanels::ShowCompletionPanel() {
  console_.SetColour(kWhite, kBlue);
  FrameRow(7, kSingleTopLeft, kSingleHorizontal, kSingleTopRight);
  // The blank insides wipe rows 8 to 18 in blue before the texts go over them.
  for (int row = 8; row <= 18; ++row) FrameRow(row, kSingleVertical, ' ', kSingleVertical);
  FrameRow(19, kSingleBottomLeft, kSingleHorizontal, kSingleBottomRight);

  const std::size_t count = std::size(kCompletionTexts);
  for (std::size_t i = 0; i < count; ++i) {
    const Piece& piece = kCompletionTexts[i];
    // Comparing with the neighbours finds where a row starts and ends, so the pieces of one row
    // must stand together in the table, from left to right.
    bool starts_row = i == 0 || kCompletionTexts[i - 1].row != piece.row;
    if (starts_row) console_.SetCursor(piece.row, piece.column);
    console_.SetColour(piece.foreground, kBlue);
    Write(piece.text);
    bool ends_row = i + 1 == count || kCompletionTexts[i + 1].row != piece.row;
    if (ends_row) console_.NewLine();
  }
  console_.Update();
}

void ScreenPanels::ShowFileNotFoundPanel() {
  console_.SetColour(kLightRed, kBlack);
  int row = 5;
  for (std::string_view line : kNotFoundLines) {
    console_.SetCursor(row++, 5);
    Write(line);
    console_.NewLine();
  }
  console_.Update();
}

void ScreenPanels::WaitForKey() {
  for (;;) {
    // Checked on every turn, so that a break arriving during the wait is acted upon before a key
    // is taken.
    CheckBreak();
    KeyStatus status = console_.TakeKey();
    if (status != KeyStatus::kNone) return;
    if (!console_.AwaitInput()) return;
  }
}

}  // namespace zvsw

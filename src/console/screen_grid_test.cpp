#include "console/screen_grid.h"

#include <gtest/gtest.h>

namespace zvsw {
namespace {

TEST(ScreenGrid, RowBelowDrawingLooksForTheLastCellThatIsNoBlankOfTheClear) {
  ScreenGrid grid;
  grid.SetColour({7, 0});
  grid.Clear();
  const ScreenCell blank{' ', {7, 0}};
  EXPECT_EQ(grid.RowBelowDrawing(blank), 1);

  grid.SetCursor(3, 80);
  grid.Put('x');
  EXPECT_EQ(grid.RowBelowDrawing(blank), 4);

  // A blank in another colour is drawn, as inside a panel.
  grid.SetColour({15, 1});
  grid.SetCursor(19, 2);
  grid.Put(' ');
  EXPECT_EQ(grid.RowBelowDrawing(blank), 20);

  grid.SetCursor(25, 1);
  grid.Put('y');
  EXPECT_EQ(grid.RowBelowDrawing(blank), 26);
}

}  // namespace
}  // namespace zvsw

/*
 * Tests ThumbSelection, which keeps the selected cells of a fixed-size grid in the order they were
 * picked. Cells are numbered from 1, and 0 means none. Press records the last clicked cell.
 * Release applies the button and the Shift and Ctrl keys. Later calls set, sort, clear or shift
 * the selection when a cell leaves the grid.
 */
#include "catalog/thumb_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ocelot::catalog;

namespace {

// One mouse action on a cell: a press and a release of the button, with modifiers held.
struct Click {
  // The cell number, which may fall outside the grid to test that such clicks are ignored.
  int cell;
  MouseButton button = MouseButton::Left;
  bool shift = false;
  bool ctrl = false;
};

// Helpers for one left click with each combination of modifiers, and one right click with none.
Click Plain(int cell) { return {cell}; }
Click Shift(int cell) { return {cell, MouseButton::Left, true, false}; }
Click Ctrl(int cell) { return {cell, MouseButton::Left, false, true}; }
Click Both(int cell) { return {cell, MouseButton::Left, true, true}; }
Click Right(int cell) { return {cell, MouseButton::Right}; }

}  // namespace

// Each row starts from a fresh ten-cell selection. Shift ranges run from the last cell added
// toward the clicked one, in that direction.
TEST(ThumbSelection, PressAndReleaseRulesAsATable) {
  const struct {
    const char* what;
    std::vector<Click> clicks;
    std::vector<int> want;  // selection order
  } cases[] = {
      {"a plain click selects the cell alone", {Plain(3), Plain(5)}, {5}},
      {"shift-click 9 after 4 selects 4 to 9", {Plain(4), Shift(9)}, {4, 5, 6, 7, 8, 9}},
      {"shift-click backwards runs from the last selected", {Plain(6), Shift(3)}, {6, 5, 4, 3}},
      {"shift with nothing selected adds the cell", {Shift(7)}, {7}},
      {"ctrl adds in click order", {Plain(8), Ctrl(2), Ctrl(5)}, {8, 2, 5}},
      {"shift ranges from the last one ctrl added", {Plain(1), Ctrl(6), Shift(8)}, {6, 7, 8}},
      {"ctrl on a selected cell removes only it", {Plain(2), Ctrl(3), Ctrl(4), Ctrl(3)}, {2, 4}},
      {"shift on a selected cell changes nothing", {Plain(2), Ctrl(4), Shift(2)}, {2, 4}},
      {"a plain click on a selected cell clears", {Plain(2), Shift(5), Plain(3)}, {}},
      {"shift and ctrl together act as a plain click", {Plain(2), Ctrl(4), Both(6)}, {6}},
      {"shift and ctrl together on a selected cell clear", {Plain(2), Ctrl(4), Both(4)}, {}},
      {"the right button leaves the selection", {Plain(2), Right(5), Right(2)}, {2}},
      {"the middle button selects like the left", {Plain(2), {4, MouseButton::Middle}}, {4}},
      {"a cell outside the grid does nothing", {Plain(2), Plain(11), Ctrl(0)}, {2}},
  };
  for (const auto& c : cases) {
    ThumbSelection s(10);
    for (const Click& click : c.clicks) {
      // Each click is a press followed by a release on the same cell with the same button, as the
      // viewer gets them.
      s.Press(click.cell, click.button);
      s.Release(click.cell, click.button, {click.shift, click.ctrl});
    }
    EXPECT_EQ(s.Order(), c.want) << c.what;
  }
}

// LastClicked starts at 0. Press answers true for the left button and false for the right, yet
// records the cell either way.
TEST(ThumbSelection, PressRecordsTheLastClickedCellAndAsksForTheMainListExceptOnTheRight) {
  ThumbSelection s(10);
  EXPECT_EQ(s.LastClicked(), 0);
  EXPECT_TRUE(s.Press(4, MouseButton::Left));
  EXPECT_EQ(s.LastClicked(), 4);
  EXPECT_FALSE(s.Press(6, MouseButton::Right));
  EXPECT_EQ(s.LastClicked(), 6);  // any button records it
  EXPECT_TRUE(s.Empty());         // pressing alone selects nothing in the viewer
}

// Only the first release, which selects cell 2, asks to show a path. Shift on it then changes
// nothing. Ctrl removes it without showing a path, and the right button changes nothing.
TEST(ThumbSelection, OnlyAReleaseOnAnUnselectedCellShowsItsPath) {
  ThumbSelection s(5);
  EXPECT_TRUE(s.Release(2, MouseButton::Left, {}).show_path);
  const ReleaseEffect again = s.Release(2, MouseButton::Left, {true, false});
  EXPECT_FALSE(again.selection_changed);
  EXPECT_FALSE(again.show_path);
  const ReleaseEffect removed = s.Release(2, MouseButton::Left, {false, true});
  EXPECT_TRUE(removed.selection_changed);
  EXPECT_FALSE(removed.show_path);
  EXPECT_FALSE(s.Release(3, MouseButton::Right, {}).selection_changed);
}

// InCellOrder sorts {3, 1} into {1, 3}. Set drops 9, which lies outside four cells, and the second
// 2.
TEST(ThumbSelection, SelectAllTakesEveryCellInOrderAndCellOrderSorts) {
  ThumbSelection s(4);
  s.Release(3, MouseButton::Left, {});
  s.Release(1, MouseButton::Left, {false, true});
  EXPECT_EQ(s.InCellOrder(), (std::vector<int>{1, 3}));
  s.SelectAll();
  EXPECT_EQ(s.Order(), (std::vector<int>{1, 2, 3, 4}));
  s.Set({4, 2, 9, 2});
  EXPECT_EQ(s.Order(), (std::vector<int>{4, 2}));
  s.Clear();
  EXPECT_TRUE(s.Empty());
}

// Removing cell 2 from {5, 2, 4} moves 5 to 4 and 4 to 3. The last clicked cell 4 becomes 3, and
// the count drops to 5. Removing 3 then takes the last clicked cell itself, so it resets to 0.
TEST(ThumbSelection, ARemovedImageLeavesTheSelectionAndTheLaterCellsMoveUp) {
  ThumbSelection s(6);
  s.Set({5, 2, 4});
  s.Press(4, MouseButton::Left);
  s.CellRemoved(2);
  EXPECT_EQ(s.Order(), (std::vector<int>{4, 3}));
  EXPECT_EQ(s.LastClicked(), 3);
  EXPECT_EQ(s.CellCount(), 5u);
  s.CellRemoved(3);
  EXPECT_EQ(s.Order(), (std::vector<int>{3}));
  EXPECT_EQ(s.LastClicked(), 0);
}

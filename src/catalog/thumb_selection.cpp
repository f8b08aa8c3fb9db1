// The selection rules of the thumbnails viewer.
#include "catalog/thumb_selection.h"

#include <algorithm>

namespace ocelot::catalog {

// Sorts a copy; the selection order itself is left as it is.
std::vector<int> ThumbSelection::InCellOrder() const {
  std::vector<int> cells = order_;
  std::sort(cells.begin(), cells.end());
  return cells;
}

bool ThumbSelection::IsSelected(int cell) const {
  return std::find(order_.begin(), order_.end(), cell) != order_.end();
}

// Cells outside 1..n and cells already selected are ignored, so each cell appears at most once in
// order_.
void ThumbSelection::Add(int cell) {
  if (Valid(cell) && !IsSelected(cell)) order_.push_back(cell);
}

// A press on a cell outside 1..n changes nothing. A right press still records the cell but returns
// false.
bool ThumbSelection::Press(int cell, MouseButton button) {
  if (!Valid(cell)) return false;
  last_clicked_ = cell;
  return button != MouseButton::Right;
}

ReleaseEffect ThumbSelection::Release(int cell, MouseButton button, ClickModifiers modifiers) {
  if (button == MouseButton::Right || !Valid(cell)) return {};
  // Shift and Ctrl together count as neither.
  const bool shift = modifiers.shift && !modifiers.ctrl;
  const bool ctrl = modifiers.ctrl && !modifiers.shift;
  if (IsSelected(cell)) {
    if (shift) return {};
    if (ctrl)
      order_.erase(std::find(order_.begin(), order_.end(), cell));
    else
      order_.clear();
    return {true, false};
  }
  // The old selection is replaced by the range. For example, with order {2, 7}, Shift on cell 4
  // gives from 7 and step -1, so the result is {7, 6, 5, 4}.
  if (shift && !order_.empty()) {
    // From the last selected cell to the clicked one, in that direction, both included.
    const int from = order_.back();
    const int step = cell > from ? 1 : -1;
    order_.clear();
    for (int k = from;; k += step) {
      Add(k);
      if (k == cell) break;
    }
  } else if (shift || ctrl) {
    Add(cell);
  } else {
    order_.assign(1, cell);
  }
  return {true, true};
}

void ThumbSelection::SelectAll() {
  order_.clear();
  for (std::size_t k = 1; k <= cells_; ++k) order_.push_back(static_cast<int>(k));
}

void ThumbSelection::Clear() { order_.clear(); }

// Clears first. Add skips duplicates and invalid cells, so {3, 3, 0} selects {3}.
void ThumbSelection::Set(const std::vector<int>& cells) {
  order_.clear();
  for (const int cell : cells) Add(cell);
}

// For example, with 5 cells and order {4, 2}, removing cell 2 gives order {3} and 4 cells.
// last_clicked_ becomes 0 if it was the removed cell.
void ThumbSelection::CellRemoved(int cell) {
  if (!Valid(cell)) return;
  std::erase(order_, cell);
  for (int& k : order_)
    if (k > cell) --k;
  if (last_clicked_ == cell) last_clicked_ = 0;
  else if (last_clicked_ > cell) --last_clicked_;
  --cells_;
}

}  // namespace ocelot::catalog

// The thumbnails viewer's selection: the cell numbers 1..n of the selected thumbnails in
// the order they were selected, the last clicked cell, and what a press or a release of a
// mouse button on a cell does to them.
#pragma once

#include <cstddef>
#include <vector>

namespace ocelot::catalog {

enum class MouseButton { Left, Middle, Right };

struct ClickModifiers {
  bool shift = false;
  bool ctrl = false;
};

// What a release asks of the viewer besides the new selection.
struct ReleaseEffect {
  bool selection_changed = false;
  bool show_path = false;  // the status panel shows the clicked image's path
};

class ThumbSelection {
 public:
  ThumbSelection() = default;
  explicit ThumbSelection(std::size_t cells) : cells_(cells) {}

  std::size_t CellCount() const { return cells_; }
  // Cell numbers 1..n, in selection order.
  const std::vector<int>& Order() const { return order_; }
  // The same cells in cell order.
  std::vector<int> InCellOrder() const;
  bool IsSelected(int cell) const;
  bool Empty() const { return order_.empty(); }
  std::size_t Count() const { return order_.size(); }
  // The last clicked cell; 0 before any click.
  int LastClicked() const { return last_clicked_; }

  // A press of any button records the cell as the last clicked one. True when the
  // button is not the right one: the main list then shows that image alone.
  bool Press(int cell, MouseButton button);
  // A release of a button other than the right one: on an unselected cell Shift with a
  // selection takes the range from the last selected cell to this one, Shift without a
  // selection or Ctrl adds the cell, no modifier (or both) makes it the only one; on a
  // selected cell Ctrl removes it, Shift changes nothing, no modifier (or both) clears.
  ReleaseEffect Release(int cell, MouseButton button, ClickModifiers modifiers);

  void SelectAll();
  void Clear();
  // Selects exactly these cells, in this order (cells outside 1..n are left out).
  void Set(const std::vector<int>& cells);
  // Takes the cell out of the selection; the others keep their order.
  void Deselect(int cell) { std::erase(order_, cell); }
  // The cell's image left the session: it leaves the selection, the cells after it move
  // up by one, and the grid has one cell less.
  void CellRemoved(int cell);

 private:
  bool Valid(int cell) const { return cell >= 1 && static_cast<std::size_t>(cell) <= cells_; }
  void Add(int cell);

  std::size_t cells_ = 0;
  std::vector<int> order_;
  int last_clicked_ = 0;
};

}  // namespace ocelot::catalog

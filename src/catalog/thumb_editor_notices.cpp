/*
 * Keeps the indexes noted from the editor in step with the session list. Each drop is kept once,
 * drops shift down as earlier entries leave, and they are handed back highest first.
 */
#include "catalog/thumb_editor_notices.h"

#include <algorithm>
#include <functional>

namespace ocelot::catalog {

void EditorNoticeLog::Drop(std::size_t index) {
  if (std::find(drops_.begin(), drops_.end(), index) == drops_.end()) drops_.push_back(index);
}

void EditorNoticeLog::EntryRemoved(std::size_t index) {
  std::erase(drops_, index);
  for (std::size_t& drop : drops_)
    if (drop > index) --drop;
  if (!edited_) return;
  if (*edited_ == index) {
    edited_.reset();
  } else if (*edited_ > index) {
    --*edited_;
  }
}

std::vector<std::size_t> EditorNoticeLog::DropsInRemovalOrder() const {
  std::vector<std::size_t> order = drops_;
  std::sort(order.begin(), order.end(), std::greater<>());
  return order;
}

}  // namespace ocelot::catalog

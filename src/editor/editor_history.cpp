// The editor's change history.
#include "editor/editor_history.h"

#include <new>
#include <utility>

namespace ocelot::editor {

namespace {

std::size_t BytesOf(const imaging::Image& image) { return image.Pixels().size() + image.Palette().size() * 3; }

}  // namespace

EditorHistory::EditorHistory(std::size_t byte_budget, ImageCopier copier)
    : byte_budget_(byte_budget), copier_(std::move(copier)) {}

std::size_t EditorHistory::SnapshotLimitFor(std::size_t image_bytes) const {
  if (image_bytes == 0) return kMaxUndoSnapshots;
  const std::size_t fit = byte_budget_ / image_bytes;
  if (fit < 1) return 1;
  return fit < kMaxUndoSnapshots ? fit : kMaxUndoSnapshots;
}

std::size_t EditorHistory::HeldBytes() const {
  std::size_t total = 0;
  for (std::size_t i = 0; i < count_; ++i) total += BytesOf(slots_[i]);
  return total;
}

void EditorHistory::DropOldest() {
  slots_.pop_front();
  --count_;
}

void EditorHistory::PushUndoSnapshot(const imaging::Image& current) {
  // A snapshot pushed for a change that never completed is replaced.
  slots_.resize(count_);
  const std::size_t bytes = BytesOf(current);
  if (SnapshotLimitFor(bytes) < kMaxUndoSnapshots) limit_hit_ = true;
  // Make room: five at most, and the kept snapshots with the new one within the budget
  // (older snapshots may be of another size, after a crop or an opened file).
  while (count_ > 0 && (count_ >= kMaxUndoSnapshots || HeldBytes() + bytes > byte_budget_)) DropOldest();
  for (;;) {
    try {
      slots_.push_back(copier_ ? copier_(current) : current);
      return;
    } catch (const std::bad_alloc&) {
      // Older steps give way to this one; with none left the change goes on without one.
      if (count_ == 0) return;
      DropOldest();
    }
  }
}

void EditorHistory::CompleteChange() {
  if (slots_.size() > count_) ++count_;
  modified_ = true;
  ++change_count_;
}

void EditorHistory::CountChangeAhead() {
  modified_ = true;
  ++change_count_;
}

void EditorHistory::CountPushedSnapshot() {
  if (slots_.size() > count_) ++count_;
}

void EditorHistory::CountChangeWithoutSnapshot() {
  slots_.resize(count_);
  modified_ = true;
  ++change_count_;
}

std::optional<imaging::Image> EditorHistory::Undo() {
  slots_.resize(count_);
  if (count_ == 0) return std::nullopt;
  --change_count_;
  if (change_count_ == 0) modified_ = false;
  imaging::Image image = std::move(slots_.back());
  slots_.pop_back();
  --count_;
  return image;
}

bool EditorHistory::TakeLimitNotice() {
  if (!limit_hit_ || limit_told_) return false;
  limit_told_ = true;
  return true;
}

}  // namespace ocelot::editor

// The editor's change history: the flag that the image differs from its file, the count of
// changes since the window opened, and the undo snapshots (full copies of the image taken
// just before each change, at most five, the oldest dropped first).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

#include "imaging/image.h"

namespace ocelot::editor {

inline constexpr std::size_t kMaxUndoSnapshots = 5;
// What the snapshots of one image may take together in the 32-bit process: an image whose
// five copies would pass it keeps fewer (at least one).
inline constexpr std::size_t kSnapshotByteBudget = std::size_t{640} * 1024 * 1024;

class EditorHistory {
 public:
  // How a snapshot is copied; tests pass one that runs out of memory.
  using ImageCopier = std::function<imaging::Image(const imaging::Image&)>;

  explicit EditorHistory(std::size_t byte_budget = kSnapshotByteBudget, ImageCopier copier = {});

  // Before a change: a copy of the current image becomes the newest snapshot; when the
  // snapshots are full (five, or fewer for a large image) the oldest is dropped first.
  // The snapshots kept with the new one stay within the byte budget. A copy that cannot be
  // made (no memory) drops the oldest snapshots to make room; with none left the change
  // goes on without its snapshot.
  void PushUndoSnapshot(const imaging::Image& current);
  // After a change: the snapshot pushed for it counts, the image is modified, and one more
  // change is counted.
  void CompleteChange();
  // The same two steps the other way round, for a change that is counted before its
  // snapshot is taken (the rotation): CountChangeAhead makes the image modified and counts
  // one more change; CountPushedSnapshot, after the change, makes the snapshot pushed for
  // it count. A change abandoned between them stays counted without its snapshot.
  void CountChangeAhead();
  void CountPushedSnapshot();
  // A change with no snapshot (a paste into an empty editor): modified, counted.
  void CountChangeWithoutSnapshot();
  // Takes the newest snapshot back: the image to show, or nothing when there is none. One
  // change less is counted; at none the image is no longer modified.
  std::optional<imaging::Image> Undo();

  bool CanUndo() const { return count_ > 0; }
  std::size_t SnapshotCount() const { return count_; }
  bool Modified() const { return modified_; }
  int ChangeCount() const { return change_count_; }
  // Save, Save As and Open: the image equals its file.
  void MarkSaved() { modified_ = false; }

  // True once, after the first change whose image was too large for five snapshots: the
  // window tells the user that fewer steps can be undone.
  bool TakeLimitNotice();
  // How many snapshots an image of this many pixel bytes may keep (1 to 5).
  std::size_t SnapshotLimitFor(std::size_t image_bytes) const;

 private:
  std::size_t HeldBytes() const;
  void DropOldest();

  std::size_t byte_budget_;
  ImageCopier copier_;
  std::deque<imaging::Image> slots_;  // front: the oldest
  std::size_t count_ = 0;             // valid snapshots (those whose change completed)
  bool modified_ = false;
  int change_count_ = 0;
  bool limit_hit_ = false;
  bool limit_told_ = false;
};

}  // namespace ocelot::editor

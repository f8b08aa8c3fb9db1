// What the thumbnails viewer hears from the editor it opened, kept until the editor
// closes: the entries to drop (their files were written over), whether the cells must be
// made again, and where the edited entry is. Session indexes follow the entries that
// leave the session list meanwhile, so they still name the same entries at the end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ocelot::catalog {

class EditorNoticeLog {
 public:
  explicit EditorNoticeLog(std::size_t edited_index) : edited_(edited_index) {}

  void Rebuild() { rebuild_ = true; }
  void Drop(std::size_t index);  // each entry once
  void SavedPath(std::string path) { saved_path_ = std::move(path); }
  void EntryAppended() { appended_ = true; }
  void KeepSelection(bool reselect) { reselect_ = reselect; }
  // An entry left the session list: later indexes move down one; a noted entry that left
  // is forgotten.
  void EntryRemoved(std::size_t index);

  // Highest first, so removing one does not move the others.
  std::vector<std::size_t> DropsInRemovalOrder() const;
  // The edited entry; nothing once it left the session list.
  std::optional<std::size_t> Edited() const { return edited_; }
  const std::string& SavedPathText() const { return saved_path_; }
  bool Appended() const { return appended_; }
  bool Reselect() const { return reselect_; }
  // Cells are made again after a drop, an append, or an entry that had the saved path.
  bool NeedsRebuild() const { return rebuild_ || appended_ || !drops_.empty(); }

 private:
  std::optional<std::size_t> edited_;
  std::vector<std::size_t> drops_;
  std::string saved_path_;
  bool rebuild_ = false;
  bool appended_ = false;
  bool reselect_ = true;
};

}  // namespace ocelot::catalog

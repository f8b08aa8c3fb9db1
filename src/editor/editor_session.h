// What the editor's saves do to the session list. The editor changes the session only
// through files; when its image came from the session, Save As points the entry at the
// new file, keeps a catalog's file in the list as an entry of its own, drops the entries
// whose file was written over, and in catalog mode records the new file in the target
// catalog.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/session.h"

namespace ocelot::editor {

// Where the editor's image came from, set by the opener.
struct EditorOrigin {
  bool from_session = false;     // saving updates the entry at session_index
  std::size_t session_index = 0;
  bool from_main_window = false;  // else the thumbnails viewer
  bool in_catalog = false;        // the entry's file is listed in some catalog
};

// What the thumbnails viewer that opened the editor hears of a Save As, to act on when the
// editor closes.
class ViewerNotices {
 public:
  virtual ~ViewerNotices() = default;
  virtual void RebuildThumbnails() = 0;                // its cells must be made again
  virtual void DropEntry(std::size_t index) = 0;       // an entry whose file was written over
  virtual void SavedPath(const std::string& path) = 0;  // the path the image was saved to
  virtual void EntryAppended() = 0;                    // a catalog file stayed as a new entry
  virtual void KeepSelection(bool reselect) = 0;       // false: do not reselect the edited line
};

// One Save As of the editor over the session, in the order its steps run. The caller
// checks the chosen path first (refusals, catalog conflicts), then calls BeforeWrite,
// writes the file, and calls AfterWrite and Finish; a write that fails calls Undo instead,
// which puts the session back as it was: a save that fails changes no session line. The
// thumbnails viewer hears of dropped entries, the saved path and an appended entry only
// from Finish, once the file is written.
class SessionSave {
 public:
  // catalogs_folder: where the ".alb" files are; viewer: nullptr unless the thumbnails
  // viewer opened the editor.
  SessionSave(session::Session& session, const EditorOrigin& origin, std::string catalogs_folder,
              ViewerNotices* viewer)
      : session_(session), origin_(origin), catalogs_(std::move(catalogs_folder)), viewer_(viewer) {}

  // The viewer is told to rebuild when it is open and some entry has the chosen path; then,
  // for a session image: the other entries with the chosen path are noted for removal
  // (when it is another file than the edited one), a catalog's file keeps its own entry at
  // the end, and the edited entry takes the chosen path.
  void BeforeWrite(const std::string& chosen, const std::string& edit_file_name);
  // After the file is written: the edited entry's mark (catalog in catalog mode, else disk).
  void AfterWrite(bool catalog_save_mode);
  // Opened from the main window, the noted entries leave the session; opened from the
  // viewer, it is told them (DropEntry, indexes as they are after this call), the saved
  // path and an appended entry. In catalog mode the edited entry is recorded in the target
  // catalog and, unless that catalog is the open one, leaves the session too; an image not
  // from the session is recorded under the chosen path (and listed when the target is the
  // open catalog). The viewer is then told to rebuild its thumbnails. Returns false when
  // the catalog record could not be written; the entry then stays in the session.
  bool Finish(bool catalog_save_mode, const std::string& target_catalog);
  // The write failed: the session is put back as it was before BeforeWrite.
  void Undo();

  // The entries noted for removal (session indexes before any removal).
  const std::vector<std::size_t>& RemovalList() const { return removal_; }
  // Where the edited entry is after Finish removed entries before it; nothing when it left
  // the session (saved into a catalog that is not the open one) or is not a session image.
  std::optional<std::size_t> EditedIndex() const { return edited_index_; }

 private:
  session::Session& session_;
  EditorOrigin origin_;
  std::string catalogs_;
  ViewerNotices* viewer_;
  std::string chosen_;
  std::vector<std::size_t> removal_;
  std::optional<std::size_t> edited_index_;
  bool began_ = false;   // BeforeWrite ran; Finish or Undo ends the save
  bool active_ = false;  // a session image whose entry exists
  bool told_saved_path_ = false;
  // What BeforeWrite changed, for Undo.
  bool changed_ = false;
  bool appended_ = false;
  std::size_t appended_index_ = 0;
  session::SessionImage before_;
};

}  // namespace ocelot::editor

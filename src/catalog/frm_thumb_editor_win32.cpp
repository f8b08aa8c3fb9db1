// TfrmThumb: "Image &Editor" over the one selected thumbnail, and what the viewer does
// with what the editor told it once the editor has closed.
#include <windows.h>

#include <optional>
#include <string>

#include "catalog/catalog_files.h"
#include "catalog/catalog_session.h"
#include "catalog/frm_thumb.h"
#include "common/scope_exit.h"
#include "editor/editor_commands_win32.h"
#include "output/show_image.h"
#include "settings/working_folder.h"
#include "win/wait_cursor.h"

namespace ocelot::catalog {

namespace {

// The editor's notices go into the viewer's log until the editor closes.
class EditorEar : public editor::ViewerNotices {
 public:
  explicit EditorEar(EditorNoticeLog& log) : log_(log) {}
  void RebuildThumbnails() override { log_.Rebuild(); }
  void DropEntry(std::size_t index) override { log_.Drop(index); }
  void SavedPath(const std::string& path) override { log_.SavedPath(path); }
  void EntryAppended() override { log_.EntryAppended(); }
  void KeepSelection(bool reselect) override { log_.KeepSelection(reselect); }

 private:
  EditorNoticeLog& log_;
};

}  // namespace

void TfrmThumb::ImageEditor1Click() {
  if (!editor::RequireOneViewerImage(*this, selection_.Count())) return;
  const auto index = static_cast<std::size_t>(selection_.Order().front()) - 1;
  if (index >= session_.Size()) return;
  EditorNoticeLog log(index);
  EditorEar ear(log);
  // The log follows every entry that leaves the list from now on (EntryRemoved).
  editor_log_ = &log;
  ScopeExit forget([this] { editor_log_ = nullptr; });
  const editor::ViewerEditorRun run = editor::OpenEditorFromViewer(session_, *this, index, ear);
  if (!run.editor_ran || closing_) return;
  AfterEditor(run.saved_into_catalog, run.in_catalog, log);
}

void TfrmThumb::AfterEditor(bool saved_into_catalog, bool in_catalog, const EditorNoticeLog& log) {
  win::WaitCursor wait;
  // Entries whose files the editor wrote over leave the list; the log keeps the edited
  // entry's index right meanwhile.
  for (const std::size_t i : log.DropsInRemovalOrder()) session_.RemoveAt(i);
  bool rebuild = log.NeedsRebuild();
  if (in_catalog && session_.Catalog().open) {
    ReopenOpenCatalog(session_, CatalogsFolderOf(settings::WorkingFolder()),
                      [this](const std::string& text) { Message(text, "Warning", MB_OK | MB_ICONWARNING); });
    rebuild = true;  // the catalog's entries came back at the end of the list
  }
  const std::optional<std::size_t> edited = log.Edited();
  // The edited image is the main list's current one again, unless it went into a catalog.
  if (edited && !saved_into_catalog && log.Reselect()) main_list_.SelectOnly(*edited);
  const int current = main_list_.Focused();
  if (current >= 0 && static_cast<std::size_t>(current) < session_.Size())
    output::ShowImageFile(session_, session_.At(static_cast<std::size_t>(current)).path);
  if (rebuild) {
    SetStatusPath("");
    RebuildNow();
  } else if (edited) {
    ReloadCell(*edited);  // a Save wrote its file again
    if (!log.SavedPathText().empty()) SetStatusPath(session_.At(*edited).path);
  }
}

}  // namespace ocelot::catalog

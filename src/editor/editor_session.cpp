// What the editor's saves do to the session list.
#include "editor/editor_session.h"

#include "catalog/catalog_files.h"
#include "common/text.h"
#include "output/save_rules.h"

namespace ocelot::editor {

void SessionSave::BeforeWrite(const std::string& chosen, const std::string& edit_file_name) {
  began_ = true;
  chosen_ = chosen;
  removal_.clear();
  changed_ = appended_ = told_saved_path_ = false;
  active_ = origin_.from_session && origin_.session_index < session_.Size();
  edited_index_ = active_ ? std::optional<std::size_t>(origin_.session_index) : std::nullopt;

  if (viewer_ && session_.ViewerOpen() && session_.IndexOfPath(chosen)) viewer_->RebuildThumbnails();
  if (!active_) return;

  const std::size_t edited = origin_.session_index;
  // Entries whose file the write replaces; the edited entry itself takes the new path.
  if (!EqualsIgnoreCase(chosen, edit_file_name)) {
    told_saved_path_ = true;
    for (std::size_t i = 0; i < session_.Size(); ++i)
      if (i != edited && EqualsIgnoreCase(session_.At(i).path, chosen)) removal_.push_back(i);
  }

  before_ = session_.At(edited);
  // A catalog's file stays in the session as an entry of its own.
  if (!EqualsIgnoreCase(before_.path, chosen) && catalog::IsInAnyCatalog(catalogs_, before_.path)) {
    session_.Append({session::FileNameOf(before_.path), before_.path, before_.url, session::SessionMark::Catalog});
    appended_ = true;
    appended_index_ = session_.Size() - 1;
  }
  session_.Rename(edited, chosen);
  changed_ = true;
}

void SessionSave::AfterWrite(bool catalog_save_mode) {
  if (!changed_) return;
  session_.SetMark(origin_.session_index,
                   catalog_save_mode ? session::SessionMark::Catalog : session::SessionMark::Disk);
}

bool SessionSave::Finish(bool catalog_save_mode, const std::string& target_catalog) {
  if (!began_) return true;
  began_ = false;
  bool recorded = true;
  if (changed_) {
    std::size_t edited = origin_.session_index;
    // Indexes the thumbnails viewer drops when the editor has closed.
    std::vector<std::size_t> viewer_drops;
    if (origin_.from_main_window) {
      for (const std::size_t i : output::RemovalOrder(removal_)) {
        session_.RemoveAt(i);
        if (i < edited) --edited;
      }
    } else {
      viewer_drops = removal_;
    }

    edited_index_ = edited;
    if (catalog_save_mode && !target_catalog.empty()) {
      const session::SessionImage& saved = session_.At(edited);
      recorded = catalog::AddCatalogRecord(catalogs_, target_catalog, {saved.path, saved.url}, {});
      const session::OpenCatalog& open = session_.Catalog();
      // An entry whose record could not be written stays, so the file is not lost from view.
      if (recorded && !(open.open && EqualsIgnoreCase(open.name, target_catalog))) {
        session_.RemoveAt(edited);
        edited_index_.reset();
        for (std::size_t& i : viewer_drops)
          if (i > edited) --i;
      }
    }

    if (viewer_) {
      for (const std::size_t i : viewer_drops) viewer_->DropEntry(i);
      if (told_saved_path_) viewer_->SavedPath(chosen_);
      if (appended_) viewer_->EntryAppended();
    }
  } else if (catalog_save_mode && !target_catalog.empty()) {
    // An opened or pasted image saved to a catalog is recorded there too; the open
    // catalog's images are in the list, so it joins them.
    recorded = catalog::AddCatalogRecord(catalogs_, target_catalog, {chosen_, ""}, {});
    const session::OpenCatalog& open = session_.Catalog();
    if (recorded && open.open && EqualsIgnoreCase(open.name, target_catalog) && !session_.IndexOfPath(chosen_)) {
      session_.Append({session::FileNameOf(chosen_), chosen_, "", session::SessionMark::Catalog});
      if (viewer_) viewer_->EntryAppended();
    }
  }
  if (viewer_) viewer_->RebuildThumbnails();
  changed_ = appended_ = told_saved_path_ = false;
  return recorded;
}

void SessionSave::Undo() {
  if (appended_) session_.RemoveAt(appended_index_);
  if (changed_) {
    session_.Rename(origin_.session_index, before_.path);
    session_.SetMark(origin_.session_index, before_.mark);
  }
  removal_.clear();
  began_ = changed_ = appended_ = told_saved_path_ = false;
  edited_index_ = active_ ? std::optional<std::size_t>(origin_.session_index) : std::nullopt;
}

}  // namespace ocelot::editor

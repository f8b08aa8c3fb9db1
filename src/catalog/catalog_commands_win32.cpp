// The catalog commands.
#include "catalog/catalog_commands_win32.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "catalog/catalog_filing.h"
#include "catalog/catalog_files.h"
#include "catalog/catalog_session.h"
#include "catalog/frm_cat_names.h"
#include "catalog/frm_show_cat.h"
#include "commands/command_ids.h"
#include "common/error.h"
#include "common/text.h"
#include "imaging/codec.h"
#include "settings/working_folder.h"
#include "win/system_info.h"
#include "win/wait_cursor.h"

namespace ocelot::catalog {

namespace {
// The filter is one description and one pattern list, each ended by a 0; the literal's own
// terminating 0 supplies the extra 0 that ends the list.
constexpr char kImportFilter[] =
    "All Formats (*.bmp,*.gif,*.jpg,*.pcx,*.png,*.tga,*.tif)\0*.bmp;*.gif;*.jpg;*.pcx;*.png;*.tga;*.tif\0";
// Room for many names of a multiple selection.
constexpr std::size_t kImportBufferSize = 64 * 1024;

// A drive letter followed by a colon ("C:...") or a UNC prefix counts as absolute; a bare name
// such as "a.bmp" does not.
bool IsAbsolutePath(const std::string& name) {
  return (name.size() > 1 && name[1] == ':') || name.starts_with("\\\\");
}

// What Import asks of one chosen file, each fact found only when it is asked for.
class FileFacts : public ImportFacts {
 public:
  // Holds references only: the path, session and folder strings must outlive the object, as the
  // locals of ImportImages1Click do for each pass of its loop.
  FileFacts(const std::string& path, const session::Session& session, const std::string& catalogs,
            const std::string& working, const std::string& short_working)
      : path_(path), session_(session), catalogs_(catalogs), working_(working), short_working_(short_working) {}
  // The path is checked in long form and, through the short paths of both, in short form, so a
  // short-named path into the working folder is caught too.
  bool InWorkingFolder() const override {
    return IsInWorkingFolder(path_, working_, win::ShortPathOf(path_), short_working_);
  }
  bool InAnyCatalog() const override { return IsInAnyCatalog(catalogs_, path_); }
  bool InSession() const override { return session_.IndexOfPath(path_).has_value(); }
  // Reads the whole file under the wait cursor; a codec Error and an empty image both count as
  // unreadable.
  bool Readable() const override {
    win::WaitCursor wait;
    try {
      return !imaging::ReadImageFile(path_).Empty();
    } catch (const Error&) {
      return false;
    }
  }

 private:
  const std::string& path_;
  const session::Session& session_;
  const std::string& catalogs_;
  const std::string& working_;
  const std::string& short_working_;
};
}  // namespace

// Remove and Close get the catalog_open lambda, which reads the session's catalog state each time
// it is called.
void CatalogCommands::AddTo(commands::CommandTable& table) {
  const auto catalog_open = [this] { return c_.session.Catalog().open; };
  table.Add(IDM_CATALOGOPEN, [this] { Open1Click(); });
  table.Add(IDM_CATALOGMOVE, [this] { MoveImages1Click(); });
  table.Add(IDM_CATALOGIMPORT, [this] { ImportImages1Click(); });
  table.Add(IDM_CATALOGREMOVE, [this] { RemoveImages1Click(); }, catalog_open);
  table.Add(IDM_CATALOGCLOSE, [this] { Close1Click(); }, catalog_open);
  table.Add(IDM_SAVETOCATALOG, [this] { Savetocatalog1Click(); });
}

std::string CatalogCommands::CatalogsFolder() const { return CatalogsFolderOf(settings::WorkingFolder()); }

std::optional<std::string> CatalogCommands::PickTarget() const {
  return TfrmCatNames(CatalogsFolder()).Run(c_.window.Owner());
}

// Counts the target's records afresh, shows the capacity warning itself when there is one, and
// returns whether none was needed.
bool CatalogCommands::Fits(const std::string& target, std::size_t asked) const {
  const auto message = CapacityMessage(target, CountCatalogRecords(CatalogsFolder(), target), asked);
  if (message) Warn(*message);
  return !message;
}

void CatalogCommands::Refuse(const std::string& text) const { c_.window.Message(text, "Error", MB_OK | MB_ICONERROR); }

void CatalogCommands::Warn(const std::string& text) const {
  c_.window.Message(text, "Warning", MB_OK | MB_ICONWARNING);
}

// Run at the end of Save to catalog, Move and Remove.
void CatalogCommands::ClearView() const {
  c_.session.ClearBackup();
  c_.session.ClearCurrent();
  c_.session.SetStatusText("");
}

void CatalogCommands::Open1Click() { TfrmShowCat(c_.session, CatalogsFolder()).Run(c_.window.Owner()); }

void CatalogCommands::Close1Click() { CloseOpenCatalog(c_.session, CatalogsFolder()); }

void CatalogCommands::Savetocatalog1Click() {
  session::Session& s = c_.session;
  if (s.Empty() || !c_.RequireSelection()) return;
  const auto target = PickTarget();
  if (!target) return;
  const std::string catalogs = CatalogsFolder();
  const std::size_t count = CountCatalogRecords(catalogs, *target);
  // A full catalog is reported before any per-image refusal; with asked 0 only the full-catalog
  // wording can come back, and the dereference relies on a message being returned.
  if (count >= kCatalogCapacity) {
    Warn(*CapacityMessage(*target, count, 0));
    return;
  }
  // Every selected entry whose file some catalog already holds is deselected and refused with its
  // own message; the others stay selected.
  for (const std::size_t i : c_.selection.Selected()) {
    const std::string holder = FindCatalogOf(catalogs, s.At(i).path);
    if (holder.empty()) continue;
    c_.selection.Deselect(i);
    Refuse(AlreadyInCatalogMessage(s.At(i).name, CatalogNameOf(holder)));
  }
  const std::size_t asked = c_.selection.SelectedCount();
  if (asked == 0) return;
  // Checked again with what is left: a count of 250 and 8 remaining images leave 5 free, so the
  // warning comes and nothing is saved.
  if (const auto message = CapacityMessage(*target, count, asked)) {
    Warn(*message);
    return;
  }
  // The target catalog is set only for the duration of the Save As call and emptied right after
  // it.
  s.SetTargetCatalog(*target);
  save_.SaveAs1Click(true);  // uses up the target
  s.SetTargetCatalog("");
  ClearView();
}

void CatalogCommands::MoveImages1Click() {
  session::Session& s = c_.session;
  if (s.Empty() || !c_.RequireSelection()) return;
  const std::string& working = settings::WorkingFolder();
  // Working-folder captures and paths longer than a record field are deselected with a message;
  // the move goes on with the rest.
  for (const std::size_t i : c_.selection.Selected()) {
    const std::string& path = s.At(i).path;
    if (IsInWorkingFolder(path, working)) {
      c_.selection.Deselect(i);
      Refuse(UnsavedImageMessage(path));
    } else if (path.size() > kFieldSize) {
      c_.selection.Deselect(i);
      Refuse(PathTooLongMessage(path));
    }
  }
  if (c_.selection.SelectedCount() == 0) return;
  const auto target = PickTarget();
  if (!target || !Fits(*target, c_.selection.SelectedCount())) return;
  MoveToCatalog(s, c_.selection, CatalogsFolder(), *target);
  ClearView();
}

std::vector<std::string> CatalogCommands::ShowImportDialog() const {
  // Because the buffer is zero-filled, the dialog starts with an empty file name.
  std::vector<char> buffer(kImportBufferSize, '\0');
  const std::string& start = settings::CurrentSaveFolder();
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = c_.window.Owner();
  ofn.lpstrFilter = kImportFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
              OFN_NOCHANGEDIR | OFN_ENABLESIZING;
  if (!GetOpenFileNameA(&ofn)) return {};
  // One file: its whole path. Several: the folder, then each name, each ended by a 0.
  const std::string first(buffer.data());
  // With several files, the character before nFileOffset is the 0 after the folder:
  // "C:\pics\0a.bmp\0b.bmp\0\0" has offset 8 and a 0 at buffer[7], while "C:\pics\a.bmp" has
  // offset 8 and a backslash at buffer[7]; the zero check keeps the index in range.
  if (ofn.nFileOffset == 0 || buffer[ofn.nFileOffset - 1] != '\0') return {first};
  std::vector<std::string> files;
  // The names follow one another, each after the previous one's 0, until the empty name that the
  // final 0 produces.
  for (const char* name = buffer.data() + ofn.nFileOffset; *name; name += std::strlen(name) + 1) {
    const std::string n(name);
    // A name that is already absolute is kept; any other name is joined to the folder.
    files.push_back(IsAbsolutePath(n) ? n : JoinPath(first, n));
  }
  return files;
}

void CatalogCommands::ImportImages1Click() {
  const std::vector<std::string> files = ShowImportDialog();
  if (files.empty()) return;
  const auto target = PickTarget();
  // Capacity is checked for every chosen file, including those the checks below will refuse.
  if (!target || !Fits(*target, files.size())) return;
  const std::string catalogs = CatalogsFolder();
  const std::string& working = settings::WorkingFolder();
  const std::string short_working = win::ShortPathOf(working);
  for (const std::string& path : files) {
    const FileFacts facts(path, c_.session, catalogs, working, short_working);
    // JudgeImport asks the facts lazily, so the costly image read happens only for files that pass
    // the cheaper checks.
    const ImportVerdict verdict = JudgeImport(path, facts);
    if (verdict.outcome == ImportOutcome::Import) {
      ImportIntoCatalog(c_.session, catalogs, *target, path);  // a record that cannot be written is passed over
      continue;
    }
    Refuse(verdict.message);
    if (verdict.outcome == ImportOutcome::StopHere) break;
  }
}

void CatalogCommands::RemoveImages1Click() {
  session::Session& s = c_.session;
  if (s.Empty() || !c_.RequireSelection()) return;
  // Confirmation is asked for, and a catalog changed, only when a catalog is open; when none is
  // open the view is still cleared.
  if (s.Catalog().open) {
    if (c_.window.Message("Are you sure you want to remove the selected image(s) from the \r" + s.Catalog().name +
                              " catalog?",
                          "Warning", MB_YESNO | MB_ICONWARNING) != IDYES)
      return;
    RemoveFromOpenCatalog(s, c_.selection.Selected(), CatalogsFolder());
  }
  ClearView();
}

}  // namespace ocelot::catalog

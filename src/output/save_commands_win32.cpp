// The save commands: Save As (the save dialog `imgSaveDialog` and the window's side of the
// Save As steps) and Quick Save.
#include "output/save_commands_win32.h"

#include <windows.h>

#include <vector>

#include "catalog/catalog_files.h"
#include "commands/command_ids.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/scope_exit.h"
#include "common/text.h"
#include "imaging/codec.h"
#include "imaging/convert.h"
#include "output/image_formats.h"
#include "output/jpeg_compression_dialog.h"
#include "output/message_icon_win32.h"
#include "output/note_dialogs.h"
#include "output/save_as.h"
#include "output/save_dialog_win32.h"
#include "output/save_rules.h"
#include "output/show_image.h"
#include "settings/folder_picker.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "win/system_info.h"

namespace ocelot::output {

namespace {

// Returns an owned copy of the name part of `path`, split at its last backslash or slash. The
// whole path comes back when it has no separator.
std::string FileNameOf(const std::string& path) { return std::string(FileNameOfPath(path)); }
// Returns an owned copy of the folder part of `path`, without the separator. It is empty when
// `path` has no separator.
std::string FolderOf(const std::string& path) { return std::string(FolderOfPath(path)); }

// Builds the four folders that Save As refuses as targets: the program folder with its backslash,
// the working folder, and the short form of each. A short form the system cannot give is empty and
// matches nothing in IsReservedSaveTarget.
ReservedFolders ReservedFoldersNow() {
  const std::string program = win::ProgramFolder();
  const std::string& working = settings::WorkingFolder();
  return ReservedFolders{program + "\\", win::ShortPathOf(program), working, win::ShortPathOf(working)};
}

// Maps SaveMark::Catalog to the session's Catalog mark and any other mark to Disk.
session::SessionMark MarkOf(SaveMark mark) {
  return mark == SaveMark::Catalog ? session::SessionMark::Catalog : session::SessionMark::Disk;
}

// The colour reduction of the capture format on this display, applied to a copy.
imaging::Image ReducedForSave(const imaging::Image& image) {
  // The capture format is re-read from the settings file on every save, so a change made meanwhile
  // takes effect at once.
  const settings::ImageFormat format = settings::ReadTypedSettings(settings::WorkingFolder()).capture_format;
  const auto target = ColourReductionForSave(format, ScreenColorCount(win::DisplayColourBits(), 1));
  // When no reduction applies for this format and display depth, the image is written unchanged.
  return target ? imaging::ConvertToFormat(image, *target) : image;
}

}  // namespace

// The window's side of Save As: the session, the view and the dialogs.
class SaveCommands::Host : public SaveAsHost {
 public:
  // The catalogs folder is worked out once here. A Host lives only for one SaveAs1Click, so a
  // working-folder change cannot go stale within it.
  explicit Host(SaveCommands& owner)
      : owner_(owner), s_(owner.c_.session), catalogs_(catalog::CatalogsFolderOf(settings::WorkingFolder())) {}

  std::size_t EntryCount() const override { return s_.Size(); }
  std::vector<std::size_t> SelectedEntries() const override { return owner_.c_.selection.Selected(); }
  std::string EntryPath(std::size_t i) const override { return s_.At(i).path; }
  std::string EntryUrl(std::size_t i) const override { return s_.At(i).url; }
  // The session entry's display name is the file name part of `path`.
  void AppendEntry(const std::string& path, const std::string& url, SaveMark mark) override {
    s_.Append(session::SessionImage{FileNameOf(path), path, url, MarkOf(mark)});
  }
  void ChangeEntry(std::size_t i, const std::string& path, SaveMark mark) override {
    s_.Rename(i, path);
    s_.SetMark(i, MarkOf(mark));
  }
  void RemoveEntry(std::size_t i) override { s_.RemoveAt(i); }

  imaging::Image ViewImage() const override { return s_.Current(); }
  void SetViewImage(imaging::Image image) override {
    s_.ClearBackup();  // it belonged to an image saved meanwhile
    s_.SetCurrent(std::move(image));
  }
  void ClearView() override { s_.ClearCurrent(); }
  // Clearing first means a file that fails to load leaves the view empty and returns false,
  // instead of reporting the image shown before.
  bool ShowEntryImage(std::size_t i) override {
    s_.ClearCurrent();
    ShowImageFile(s_, s_.At(i).path);
    return !s_.Current().Empty();
  }

  // Routed through the owner so the chosen type and folders persist across Save As runs; a new
  // Host is made for each run.
  std::optional<std::string> ShowSaveDialog(const std::string& file_text, int type) override {
    return owner_.ShowSaveDialog(file_text, type);
  }
  // Picks the conversion for the writer that WriterForSavePath chose. GIF gets a palette, JPEG
  // gets true colour plus the user's quality and progressive choice, and any other known format
  // gets the display's colour reduction.
  void WriteImage(const std::string& path, SaveWriter writer, const imaging::Image& image) override {
    switch (writer) {
      case SaveWriter::Gif:
        imaging::WriteImageFile(path, imaging::ToGifPalette(image));
        return;
      case SaveWriter::Jpeg: {
        const imaging::Image true_colour =
            image.Format() == imaging::PixelFormat::TrueColour ? image : imaging::ToTrueColour(image);
        // The JPEG dialog is owned by the command's window and is seeded from the working folder,
        // where the JPEG settings file is kept.
        const JpegSettings jpeg = AskJpegSettings(owner_.c_.window.Owner(), true_colour, settings::WorkingFolder());
        imaging::WriteImageFile(path, true_colour, imaging::WriteOptions{jpeg.quality, jpeg.progressive});
        return;
      }
      case SaveWriter::ByExtension:
        imaging::WriteImageFile(path, ReducedForSave(image));
        return;
      case SaveWriter::MissingExtension:
      case SaveWriter::UnknownExtension:
        break;
    }
    // Reached for a path with no extension or an unknown one. The error names the path.
    throw Error("No image format for \"" + path + "\".");
  }
  // Clearing the initial folder makes the next dialog start in save_dialog_last_folder_, the
  // folder of the file just written.
  void FileWritten(const std::string& path) override {
    settings::SetCurrentSaveFolder(FolderOf(path));
    owner_.save_dialog_initial_folder_.clear();
  }
  std::string ShortForm(const std::string& path) const override {
    // The file may not exist yet; its folder does.
    const std::string folder = win::ShortPathOf(AsStartFolder(FolderOf(path)));
    // The trailing separator is stripped before joining, so a root such as "C:\" does not give a
    // doubled backslash. An empty short folder gives an empty result.
    return folder.empty() ? std::string() : JoinPath(WithoutTrailingSeparator(folder), FileNameOf(path));
  }

  void Message(const std::string& text, const std::string& caption, MessageIcon icon, bool) override {
    // The window that runs the command owns every box: the thumbnails viewer while it is
    // open (it builds its own SaveCommands over itself), the main window otherwise.
    owner_.c_.window.Message(text, caption, MB_OK | IconFlags(icon));
  }
  // True only when the user answers Yes.
  bool Ask(const std::string& text, const std::string& caption) override {
    return owner_.c_.window.Message(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  std::vector<std::string> CollectNoteLines() override { return TfrmComments().Run(owner_.c_.window.Owner()); }
  void RemoveFile(const std::string& path) override { ocelot::RemoveFile(path); }

  std::string CatalogHolding(const std::string& path) const override {
    return catalog::CatalogNameOf(catalog::FindCatalogOf(catalogs_, path));
  }
  bool AddToCatalog(const std::string& name, const std::string& path, const std::string& url,
                    const std::vector<std::string>& note_lines) override {
    return catalog::AddCatalogRecord(catalogs_, name, catalog::CatalogRecord{path, url}, note_lines);
  }

  // Told to the viewer that runs the command; the main window has nothing to follow.
  bool ViewerOpen() const override { return s_.ViewerOpen(); }
  // The viewer is set only while the thumbnails viewer runs the command. With the main window
  // (nullptr) nothing is told.
  void ViewerEntryDropped(std::size_t i) override {
    if (owner_.viewer_) owner_.viewer_->EntryDropped(i);
  }
  void ViewerListGrown() override {
    if (owner_.viewer_) owner_.viewer_->ListGrown();
  }

 private:
  SaveCommands& owner_;
  session::Session& s_;
  std::string catalogs_;
};

// The menu's Save As is always the plain one; catalog mode is reached only by calling
// SaveAs1Click(true) directly.
void SaveCommands::AddTo(commands::CommandTable& table) {
  table.Add(IDM_SAVEAS, [this] { SaveAs1Click(false); });
  table.Add(IDM_QUICKSAVE, [this] { QuickSave1Click(); });
}

// A type outside 1..kSaveTypeCount keeps the type from the last use. On first use the start folder
// is the settings' current save folder; after a file is written it is the folder last chosen. For
// example, with a current save folder of "D:\pics", the first dialog opens there. After a save to
// "E:\x\a.bmp", FileWritten clears the initial folder, so the next dialog opens in "E:\x".
std::optional<std::string> SaveCommands::ShowSaveDialog(const std::string& file_text, int type) {
  if (type >= 1 && type <= kSaveTypeCount) save_dialog_type_ = type;
  if (SaveDialogFirstUse) {
    save_dialog_initial_folder_ = settings::CurrentSaveFolder();
    SaveDialogFirstUse = false;
  }
  const std::string start =
      save_dialog_initial_folder_.empty() ? save_dialog_last_folder_ : save_dialog_initial_folder_;
  const auto choice = ShowImageSaveDialog(c_.window.Owner(), file_text, save_dialog_type_, start);
  // Cancel resets the first-use flag, so the next use re-reads the current save folder from the
  // settings.
  if (!choice) {
    SaveDialogFirstUse = true;
    return std::nullopt;
  }
  const std::string& chosen = choice->path;
  // The type is kept as the dialog last showed it, including a change the user made in the dialog.
  save_dialog_type_ = choice->type;
  save_dialog_last_folder_ = FolderOf(chosen);
  return chosen;
}

// The ScopeExit clears the target catalog on every way out: the early return, a normal finish, or
// an exception from RunSaveAs.
void SaveCommands::SaveAs1Click(bool catalog_mode) {
  // The target catalog belongs to this one command; the next Save As is a plain one.
  ScopeExit forget_target([this] { c_.session.SetTargetCatalog(""); });
  if (catalog_mode && c_.session.TargetCatalog().empty()) return;  // a catalog mode needs its catalog
  Host host(*this);
  SaveAsContext context;
  // The context is a snapshot taken before the run; RunSaveAs reads the session's catalog state
  // from here, not live.
  context.reserved = ReservedFoldersNow();
  context.open_catalog = c_.session.Catalog().name;
  context.catalog_open = c_.session.Catalog().open;
  if (catalog_mode) context.target_catalog = c_.session.TargetCatalog();
  RunSaveAs(host, context);
}

// The main window's run relies on QuickSaveRun's defaults: the main folder rule, each copy shown
// in the view, and no progress callback.
void SaveCommands::QuickSave1Click() {
  QuickSaveRun run;
  run.entries = c_.selection.Selected();
  run.select_message = kQuickSaveSelectMessage;
  QuickSave(run);
}

void SaveCommands::QuickSave(const QuickSaveRun& run) {
  if (run.entries.empty()) {
    // A run with no message of its own falls back to the standard select message.
    c_.window.Message(run.select_message ? run.select_message : kQuickSaveSelectMessage, "Error",
                      MB_OK | MB_ICONWARNING);
    return;
  }
  const std::string& working = settings::WorkingFolder();
  // Starts from the first line of the last-save file in the working folder. When that file is
  // missing, unreadable or its first line is empty, it uses the settings' current save folder.
  const std::string start = ReadLastSaveFolder(working).value_or(settings::CurrentSaveFolder());
  const std::string title = QuickSaveTitle(start);
  const std::string start_folder = AsStartFolder(start);

  const std::optional<std::string> picked = settings::PickFolder(c_.window.Owner(), title, start_folder);
  if (!picked) return;
  const std::string& chosen = *picked;
  // The form without a trailing separator is used for the program-file test, the same-folder test
  // and the new names. `chosen` is kept as picked for the folder rule and for the last-save file.
  const std::string folder(WithoutTrailingSeparator(chosen));

  const bool holds_program = FileExists(JoinPath(folder, "ocelot.exe"));
  const bool refused = run.viewer_folder_rule ? IsReservedViewerQuickSaveFolder(chosen, working, holds_program)
                                              : IsReservedQuickSaveFolder(chosen, working, holds_program);
  if (refused) {
    c_.window.Message(kReservedFolderMessage, "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  // Recorded only after the folder passes the rule. A cancelled or refused pick leaves the
  // previous folder in place.
  WriteLastSaveFolder(working, chosen);

  session::Session& s = c_.session;
  // The view's image is captured before the loop because ShowImageFile replaces it with each copy.
  // It is put back at the end.
  const imaging::Image kept = run.show_copies ? s.Current() : imaging::Image();
  std::size_t done = 0;
  for (const std::size_t i : run.entries) {
    // The callback gets the count handled so far before each entry, and the total once at the end.
    // With 3 entries it gets (0,3), (1,3), (2,3), then (3,3). Skipped entries still count.
    if (run.progress) run.progress(done++, run.entries.size());
    // Indexes the session no longer holds are skipped.
    if (i >= s.Size()) continue;
    const std::string old_path = s.At(i).path;
    // An image already in the chosen folder is not copied onto itself.
    if (SameFolder(FolderOf(old_path), folder)) continue;
    const std::string target = NextPicName(folder, LowerExtension(old_path));
    // A copy: the original stays where it is.
    if (!CopyFileA(old_path.c_str(), target.c_str(), TRUE)) continue;
    // The session entry now names the copy, marked as on disk.
    s.Rename(i, target);
    s.SetMark(i, session::SessionMark::Disk);
    if (run.show_copies) ShowImageFile(s, target);
  }
  if (run.progress) run.progress(run.entries.size(), run.entries.size());
  // A run that does not show copies never touched the view, so there is nothing to restore.
  if (!run.show_copies) return;
  s.ClearBackup();
  s.SetCurrent(kept);
}

}  // namespace ocelot::output

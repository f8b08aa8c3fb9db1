// TfrmEditor: Open, Save, Save As, Save to catalog and the writers. Every write goes to a
// temporary file beside the target that replaces it only when complete, so a failed write
// (a read-only file, a full disk, a folder gone) leaves the old file as it was, the image
// still modified and the session list unchanged.
#include <windows.h>
#include <commdlg.h>

#include <new>
#include <string>
#include <vector>

#include "catalog/catalog_files.h"
#include "catalog/frm_cat_names.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/scope_exit.h"
#include "editor/editor_save_rules.h"
#include "editor/frm_editor.h"
#include "imaging/codec.h"
#include "imaging/convert.h"
#include "output/image_formats.h"
#include "output/jpeg_compression_dialog.h"
#include "output/save_dialog_win32.h"
#include "output/save_rules.h"
#include "output/message_icon_win32.h"
#include "settings/working_folder.h"
#include "win/system_info.h"
#include "win/wait.h"
#include "win/wait_cursor.h"

namespace ocelot::editor {

namespace {

// `OpenImgDialog`'s one filter.
constexpr char kOpenFilter[] =
    "All Formats (*.bmp,*.gif,*.jpg,*.pcx,*.png,*.tga,*.tif)\0*.bmp;*.gif;*.jpg;*.pcx;*.png;*.tga;*.tif\0";
constexpr int kSaveBaselineJpegQuality = 80;
constexpr char kNoMemoryToSave[] = "There is not enough memory to save the image.";

std::string CatalogsFolder() { return catalog::CatalogsFolderOf(settings::WorkingFolder()); }

std::string TemporaryMarker() {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(sizeof folder, folder);
  return TemporaryMarkerPath(n > 0 && n < sizeof folder ? std::string_view(folder, n) : std::string_view());
}

// A file of our own beside the target, in the same folder so that it can be renamed over it.
std::string TempPathBeside(const std::string& path) {
  const std::string folder = output::AsStartFolder(std::string(output::FolderOfPath(path)));
  char name[MAX_PATH + 1] = {};
  if (!folder.empty() && GetTempFileNameA(folder.c_str(), "ocl", 0, name)) return name;
  return path + ".ocelot-save";  // the write fails there too and says why
}

void ReplaceWithImage(const std::string& path, const imaging::Image& image, imaging::FileType type,
                      const imaging::WriteOptions& options = {}) {
  // The rename below could replace a read-only file where the system allows it (an
  // administrator under some file systems); the user made it read-only to keep it.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    throw ocelot::Error("Cannot write file \"" + path + "\": the file is read-only.");
  const std::vector<std::uint8_t> bytes = imaging::WriteImage(image, type, options);
  const std::string temp = TempPathBeside(path);
  ScopeExit drop_temp([&temp] { ocelot::RemoveFile(temp); });
  ReplaceFileContents(path, temp, bytes);
}

imaging::FileType WritableTypeOf(const std::string& path) {
  const auto type = imaging::FileTypeFromExtension(path);
  if (!type)
    throw ocelot::Error(ErrorKind::Unsupported,
                        "Ocelot cannot write an image to \"" + path + "\": its extension names no image format.");
  return *type;
}

}  // namespace

// ---- Open ----

void TfrmEditor::Open1Click() {
  char file[MAX_PATH * 2] = {};
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd();
  ofn.lpstrFilter = kOpenFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              OFN_ENABLESIZING;
  if (!GetOpenFileNameA(&ofn)) return;
  const std::string path(file);

  if (history_.Modified()) {
    const int answer = Message(kSaveChangesQuestion, kSaveChangesCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    // The image about to be replaced has no snapshot: unless it was saved, keep it.
    if (answer == IDYES && !SaveAs1Click()) return;
  }

  EditFileName.clear();
  SetEditCaption("");
  SetStatusText("");
  origin_.from_session = false;  // from now on saving leaves the session list alone

  imaging::Image image;
  {
    win::WaitCursor wait;
    try {
      image = imaging::ReadImageFile(path);
    } catch (const ocelot::Error&) {
      Message(kUnsupportedOpenMessage, "Error", MB_OK | MB_ICONWARNING);
      return;
    }
  }
  view_.SetImage(std::move(image));
  EditFileName = path;
  SetEditCaption(path);
  ShowSizeStatus();
  history_.MarkSaved();
}

// ---- Save ----

bool TfrmEditor::Save1Click() {
  if (SaveNeedsName(EditFileName, TemporaryMarker())) return SaveAs1Click();
  try {
    win::WaitCursor wait;
    SaveInPlace(EditFileName);
  } catch (const std::bad_alloc&) {
    throw ocelot::Error(ErrorKind::Limit, kNoMemoryToSave);
  }
  history_.MarkSaved();
  return true;
}

void TfrmEditor::SaveInPlace(const std::string& path) {
  const imaging::FileType type = WritableTypeOf(path);
  if (type == imaging::FileType::Gif) {
    SaveInFormat(path);
    return;
  }
  ReplaceWithImage(path, view_.Image(), type, imaging::WriteOptions{kSaveBaselineJpegQuality, false});
}

// ---- Save As ----

std::optional<std::string> TfrmEditor::AskSaveAsPath() {
  const SaveDialogStart start = SaveDialogStartFor(EditFileName, TemporaryMarker());
  if (start.type >= 1 && start.type <= output::kSaveTypeCount) save_dialog_type_ = start.type;
  std::string file_text = start.file_name;
  std::string folder = start.folder;
  const std::string catalogs = CatalogsFolder();
  for (;;) {
    const auto choice = output::ShowImageSaveDialog(hwnd(), file_text, save_dialog_type_, folder);
    if (!choice) return std::nullopt;
    save_dialog_type_ = choice->type;
    const std::string holder = catalog::FindCatalogOf(catalogs, choice->path);
    if (holder.empty()) return choice->path;
    // The same choice is offered again.
    const EditorMessage message = CatalogConflictMessage(CatalogSaveMode, choice->path, holder,
                                                         session_.Catalog().open, session_.Catalog().name);
    Message(message.text, message.caption, MB_OK | output::IconFlags(message.icon));
    file_text = std::string(output::FileNameOfPath(choice->path));
    folder = std::string(output::FolderOfPath(choice->path));
  }
}

bool TfrmEditor::SaveAs1Click() {
  if (view_.Image().Empty()) return false;
  const std::optional<std::string> chosen = AskSaveAsPath();
  if (!chosen) return false;
  if (const auto refusal = SaveAsRefusal(*chosen, win::ProgramFolder() + "\\", TemporaryMarker())) {
    Message(refusal->text, refusal->caption, MB_OK | output::IconFlags(refusal->icon));
    return false;
  }

  SessionSave save(session_, origin_, CatalogsFolder(), opening_.viewer);
  save.BeforeWrite(*chosen, EditFileName);
  // A failed write changes no session line and leaves the image modified.
  try {
    SaveInFormat(*chosen);
  } catch (const std::bad_alloc&) {
    save.Undo();
    SetEditCaption(EditFileName);
    throw ocelot::Error(ErrorKind::Limit, kNoMemoryToSave);
  } catch (...) {
    save.Undo();
    SetEditCaption(EditFileName);
    throw;
  }
  save.AfterWrite(CatalogSaveMode);
  history_.MarkSaved();
  EditFileName = *chosen;
  SetEditCaption(EditFileName);

  const bool recorded = save.Finish(CatalogSaveMode, target_catalog_);
  if (!recorded) Message(output::kCatalogWriteErrorMessage, "Error", MB_OK | MB_ICONERROR);
  if (origin_.from_session) {
    // Later saves follow the entry; one that left the session list is no longer updated.
    if (const auto index = save.EditedIndex()) {
      origin_.session_index = *index;
    } else {
      origin_.from_session = false;
    }
  }
  return true;
}

// ---- The writers ----

void TfrmEditor::SaveInFormat(const std::string& path) {
  const imaging::Image& image = view_.Image();
  if (image.Empty()) throw ocelot::Error(ErrorKind::Format, "There is no image to save.");
  const imaging::FileType type = WritableTypeOf(path);
  switch (type) {
    case imaging::FileType::Gif:
      ReplaceWithImage(path, imaging::ToGifPalette(image), type);
      return;
    case imaging::FileType::Jpeg: {
      if (image.Format() == imaging::PixelFormat::TrueColour) {
        const output::JpegSettings jpeg = output::AskJpegSettings(hwnd(), image, settings::WorkingFolder());
        ReplaceWithImage(path, image, type, imaging::WriteOptions{jpeg.quality, jpeg.progressive});
        return;
      }
      imaging::Image true_colour = imaging::ToTrueColour(image);
      const output::JpegSettings jpeg = output::AskJpegSettings(hwnd(), true_colour, settings::WorkingFolder());
      ReplaceWithImage(path, true_colour, type, imaging::WriteOptions{jpeg.quality, jpeg.progressive});
      TakeWrittenImage(std::move(true_colour));
      return;
    }
    default:
      break;
  }
  // The display's colours decide: at 256 or 16 colours the image is reduced to them.
  const auto reduction =
      output::ColourReductionForSave(std::nullopt, output::ScreenColorCount(win::DisplayColourBits(), 1));
  if (!reduction || image.Format() == *reduction) {
    ReplaceWithImage(path, image, type);
    return;
  }
  imaging::Image reduced = imaging::ConvertToFormat(image, *reduction);
  ReplaceWithImage(path, reduced, type);
  TakeWrittenImage(std::move(reduced));
}

void TfrmEditor::TakeWrittenImage(imaging::Image written) {
  // Converted only once the file holds it: a failed write leaves the image as it was.
  view_.SetImage(std::move(written));
}

// ---- Save to catalog ----

void TfrmEditor::SaveToCatalog1Click() {
  if (origin_.in_catalog) return;
  const std::string catalogs = CatalogsFolder();
  const std::optional<std::string> target = catalog::TfrmCatNames(catalogs).Run(hwnd());
  if (!target) return;
  if (CatalogIsFull(catalog::CountCatalogRecords(catalogs, *target))) {
    Message(CatalogFullMessage(*target), "Warning", MB_OK | MB_ICONWARNING);
    return;
  }
  target_catalog_ = *target;
  CatalogSaveMode = true;
  bool saved = false;
  {
    ScopeExit end_mode([this] {
      CatalogSaveMode = false;
      target_catalog_.clear();
    });
    saved = SaveAs1Click();
    win::PumpMessages();
  }
  if (!saved) return;
  // The main window's view showed the image before it went into the catalog.
  session_.ClearBackup();
  session_.ClearCurrent();
  session_.SetStatusText("");
  result_.saved_into_catalog = true;
  // The entry may have left the session list: the viewer must not reselect it.
  if (opening_.viewer) opening_.viewer->KeepSelection(false);
}

}  // namespace ocelot::editor

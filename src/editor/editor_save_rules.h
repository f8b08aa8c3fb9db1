// The rules of the editor's file commands that need no window: Image Info's text, when
// Save must ask for a name, how the save dialog starts, the refusals and the catalog
// messages of Save As, the full-catalog warning of Save to catalog, and the external
// editor's command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "output/save_as.h"

namespace ocelot::editor {

inline constexpr char kSaveChangesQuestion[] = "Save changes to the current image?";
inline constexpr char kSaveChangesCaption[] = "Save Changes";
inline constexpr char kUnsupportedOpenMessage[] =
    "The image you are attempting to open (compressed TIFF) is not supported.";
inline constexpr char kEditorCaption[] = "Ocelot Editor";
// "Ocelot Editor - <path>"; "Ocelot Editor" for an empty path.
std::string EditorCaption(std::string_view path);
// "<width> x <height> Pixels"; "" for an empty image.
std::string SizeStatusText(int width, int height);

// Image Info ("Image Infomation"): the file line when there is a file, the dimensions, and
// "Bit count: 8-bit" for a ".gif" file or "Bit Count: <bits>" otherwise.
inline constexpr char kImageInfoCaption[] = "Image Infomation";
std::string ImageInfoText(std::string_view edit_file_name, int width, int height, int bits_per_pixel);

// The temporary marker: the user's temporary folder (with its trailing backslash) followed
// by "ocelot", lower-cased. Files under it are never saved in place.
std::string TemporaryMarkerPath(std::string_view temp_folder);
// Save turns into Save As: no file yet, or the file lies under the temporary marker.
bool SaveNeedsName(std::string_view edit_file_name, std::string_view temporary_marker);

// How the save dialog starts for the editor's file: its name, its folder (none under the
// temporary marker) and the type of its extension (1-7; 0 keeps the dialog's type).
struct SaveDialogStart {
  std::string file_name;
  std::string folder;
  int type = 0;
  friend bool operator==(const SaveDialogStart&, const SaveDialogStart&) = default;
};
SaveDialogStart SaveDialogStartFor(std::string_view edit_file_name, std::string_view temporary_marker);

struct EditorMessage {
  std::string text;
  std::string caption;
  output::MessageIcon icon = output::MessageIcon::None;
  friend bool operator==(const EditorMessage&, const EditorMessage&) = default;
};

// The editor's own wording (the main window's lacks the blank before "or").
inline constexpr char kEditorMissingExtensionMessage[] =
    "Please enter the proper image extension (.bmp, .gif, .jpg, .pcx, .png, .tga, or .tif).";

// The refusal of a chosen path, or nothing when it may be written: a path in the program's
// folder (matched with its trailing backslash, so a sibling folder whose name starts the
// same is allowed) or under the temporary marker, a path without an extension, an
// extension that is not one of the seven.
std::optional<EditorMessage> SaveAsRefusal(std::string_view chosen, std::string_view program_folder,
                                           std::string_view temporary_marker);

// The message when a catalog holds the chosen path (catalog_file: the ".alb" file name
// found). Normal mode: "<name> is already in <catalog file> catalog.\rPlease use a different
// file name." ("Warning", no icon). Catalog mode: "<name> is already in catalog <catalog>.
// Please save using a different file name." ("Error", error icon), naming the open catalog
// when one is open and its file differs from the one found, else the file found.
EditorMessage CatalogConflictMessage(bool catalog_save_mode, std::string_view chosen, std::string_view catalog_file,
                                     bool catalog_open, std::string_view open_catalog_name);

// Save to catalog into a catalog of 255 records.
std::string CatalogFullMessage(std::string_view catalog);
// Whether a catalog of this many records takes no more images.
bool CatalogIsFull(std::size_t record_count);

// The external editor of "editor.dat": what the shell is asked to open and with which
// parameters. From the main window the editor's path and the image's path are each in
// double quotes; from the thumbnails viewer the editor is named by its file name only and
// the image path is bare (quoted only when it holds a blank, which would split it into
// several arguments).
inline constexpr char kExternalEditorFileName[] = "editor.dat";
enum class EditorCaller { MainWindow, ThumbnailsViewer };
struct ExternalEditorLaunch {
  std::string program;
  std::string parameters;
  friend bool operator==(const ExternalEditorLaunch&, const ExternalEditorLaunch&) = default;
};
// editor_dat_text: the whole file; nothing when its first line is empty.
std::optional<ExternalEditorLaunch> ExternalEditorLaunchFor(std::string_view editor_dat_text,
                                                            std::string_view image_path, EditorCaller caller);

}  // namespace ocelot::editor

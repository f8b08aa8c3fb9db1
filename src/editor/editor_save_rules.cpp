// The rules of the editor's file commands that need no window.
#include "editor/editor_save_rules.h"

#include "catalog/catalog_filing.h"
#include "common/text.h"
#include "output/save_rules.h"

namespace ocelot::editor {

namespace {

// The match is case-insensitive and finds the marker anywhere in the path, not only at its start.
bool ContainsMarker(std::string_view path, std::string_view temporary_marker) {
  // An empty marker (no temporary folder known) would be found in every path.
  return !temporary_marker.empty() && ToLower(path).find(ToLower(temporary_marker)) != std::string::npos;
}

// The program folder is matched with its trailing backslash, so a sibling folder whose
// name merely starts the same ("C:\Ocelot Pictures" beside "C:\Ocelot") stays allowed.
bool InProgramFolder(std::string_view path, std::string_view program_folder) {
  const std::string_view folder = output::WithoutTrailingSeparator(program_folder);
  // Without this guard an empty folder would search for "\" alone and match almost every path.
  if (folder.empty()) return false;
  // A setting of "C:\Ocelot\" is stripped to "C:\Ocelot" and then searched as "c:\ocelot\".
  return ToLower(path).find(ToLower(folder) + '\\') != std::string::npos;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::string EditorCaption(std::string_view path) {
  if (path.empty()) return kEditorCaption;
  return std::string(kEditorCaption) + " - " + std::string(path);
}

std::string SizeStatusText(int width, int height) {
  // A zero or negative dimension gives an empty status text.
  if (width <= 0 || height <= 0) return {};
  return std::to_string(width) + " x " + std::to_string(height) + " Pixels";
}

std::string ImageInfoText(std::string_view edit_file_name, int width, int height, int bits_per_pixel) {
  std::string text;
  // Lines are separated by "\r", and the name line is left out when there is no name.
  if (!edit_file_name.empty()) text += std::string(edit_file_name) + "\r";
  text += "Dimensions: " + std::to_string(width) + "x" + std::to_string(height) + " Pixels\r";
  // A ".gif" name always reports 8-bit, whatever bits_per_pixel is passed.
  if (output::LowerExtension(edit_file_name) == ".gif")
    text += "Bit count: 8-bit";
  else
    text += "Bit Count: " + std::to_string(bits_per_pixel);
  return text;
}

std::string TemporaryMarkerPath(std::string_view temp_folder) {
  // An empty temporary folder gives an empty marker, which ContainsMarker never matches.
  if (temp_folder.empty()) return {};
  std::string marker(temp_folder);
  // "C:\Temp" and "C:\Temp\" both give "c:\temp\ocelot".
  if (marker.back() != '\\') marker += '\\';
  marker += "ocelot";
  return ToLower(marker);
}

bool SaveNeedsName(std::string_view edit_file_name, std::string_view temporary_marker) {
  // An unnamed image, or one whose file lies under the temporary marker, always goes through Save
  // As.
  return edit_file_name.empty() || ContainsMarker(edit_file_name, temporary_marker);
}

SaveDialogStart SaveDialogStartFor(std::string_view edit_file_name, std::string_view temporary_marker) {
  SaveDialogStart start;
  if (edit_file_name.empty()) return start;
  start.file_name = std::string(output::FileNameOfPath(edit_file_name));
  // For a file under the marker only the name is suggested, and the folder is left empty.
  if (!ContainsMarker(edit_file_name, temporary_marker))
    start.folder = std::string(output::FolderOfPath(edit_file_name));
  start.type = output::SaveTypeOfPath(edit_file_name);
  return start;
}

std::optional<EditorMessage> SaveAsRefusal(std::string_view chosen, std::string_view program_folder,
                                           std::string_view temporary_marker) {
  // The checks run in a fixed order: the reserved folder, then a missing extension, then an
  // unsupported type. For "C:\Ocelot\a" the reserved-folder warning wins over the missing
  // extension.
  if (InProgramFolder(chosen, program_folder) || ContainsMarker(chosen, temporary_marker))
    return EditorMessage{output::kReservedFolderMessage, "Error", output::MessageIcon::Warning};
  const std::string extension = output::LowerExtension(chosen);
  if (extension.empty()) return EditorMessage{kEditorMissingExtensionMessage, "Error", output::MessageIcon::Error};
  if (output::SaveTypeOfPath(chosen) == 0)
    return EditorMessage{output::kValidFormatsMessage, "Error", output::MessageIcon::Error};
  return std::nullopt;
}

EditorMessage CatalogConflictMessage(bool catalog_save_mode, std::string_view chosen, std::string_view catalog_file,
                                     bool catalog_open, std::string_view open_catalog_name) {
  const std::string name(output::FileNameOfPath(chosen));
  if (!catalog_save_mode)
    return {name + " is already in " + std::string(catalog_file) + " catalog.\rPlease use a different file name.",
            "Warning", output::MessageIcon::None};
  // With catalog "Trips" open and catalog_file "trips.alb", the names match ignoring case, so the
  // message names "trips.alb". With a different file, it names "Trips" instead.
  const bool other_than_open =
      catalog_open && !EqualsIgnoreCase(std::string(open_catalog_name) + ".alb", catalog_file);
  const std::string_view catalog = other_than_open ? open_catalog_name : catalog_file;
  return {name + " is already in catalog " + std::string(catalog) + ". Please save using a different file name.",
          "Error", output::MessageIcon::Error};
}

std::string CatalogFullMessage(std::string_view catalog) {
  return std::string(catalog) +
         " catalog contains the maximum number of images (255).\rPlease select another catalog or create a new "
         "catalog.";
}

// A record count at or above the capacity counts as full.
bool CatalogIsFull(std::size_t record_count) { return record_count >= catalog::kCatalogCapacity; }

std::optional<ExternalEditorLaunch> ExternalEditorLaunchFor(std::string_view editor_dat_text,
                                                            std::string_view image_path, EditorCaller caller) {
  const std::vector<std::string> lines = SplitLines(editor_dat_text);
  // An empty file or an empty first line launches nothing.
  if (lines.empty() || lines.front().empty()) return std::nullopt;
  const std::string& editor = lines.front();
  // The main window quotes both the program path and the image path.
  if (caller == EditorCaller::MainWindow) return ExternalEditorLaunch{Quoted(editor), Quoted(image_path)};
  // A bare path with a blank would reach the editor as several arguments.
  const bool blank = image_path.find(' ') != std::string_view::npos;
  // The viewer passes only the program's file name. The image path is quoted only when it contains
  // a blank.
  return ExternalEditorLaunch{std::string(output::FileNameOfPath(editor)),
                              blank ? Quoted(image_path) : std::string(image_path)};
}

}  // namespace ocelot::editor

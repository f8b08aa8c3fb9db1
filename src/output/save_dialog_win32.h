// The image save dialog `imgSaveDialog` of Save As, shared by the main window and the
// editor: the seven file types, the overwrite question, and the type change that puts the
// new type's extension on the name in the file-name box.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ocelot::output {

struct SaveDialogChoice {
  std::string path;
  int type = 1;  // the file type chosen last (1-7)
};

// Shows the dialog with the text of its file-name box, the type to select (1-7) and the
// folder it starts in ("" for where it was last used); nothing on Cancel.
std::optional<SaveDialogChoice> ShowImageSaveDialog(HWND owner, const std::string& file_text, int type,
                                                    const std::string& start_folder);

// A folder as a start folder: a drive ("C:") needs its backslash to mean its root.
std::string AsStartFolder(const std::string& folder);

}  // namespace ocelot::output

// The image save dialog and its type-change hook.
#include "output/save_dialog_win32.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "output/save_rules.h"

namespace ocelot::output {

namespace {

// Switching the type puts the new type's extension on the name in the file-name box.
UINT_PTR CALLBACK SaveDialogHook(HWND child, UINT msg, WPARAM, LPARAM lp) {
  // Only the type-change notification is handled. Returning 0 leaves every message to the dialog's
  // default processing.
  if (msg != WM_NOTIFY) return 0;
  const auto* notify = reinterpret_cast<const OFNOTIFYA*>(lp);
  if (notify->hdr.code != CDN_TYPECHANGE) return 0;
  // An explorer-style hook gets its own child window; the CDM_ messages must go to the parent, the
  // dialog itself.
  HWND dialog = GetParent(child);
  char typed_name[MAX_PATH * 2] = {};
  // When the name cannot be read or is empty, the box is left alone rather than given a bare
  // extension.
  if (SendMessageA(dialog, CDM_GETSPEC, sizeof typed_name, reinterpret_cast<LPARAM>(typed_name)) <= 0 || !typed_name[0]) return 0;
  // nFilterIndex already holds the newly selected type, counted from 1 like the save types.
  const std::string name = WithTypeExtension(typed_name, static_cast<int>(notify->lpOFN->nFilterIndex));
  // The file-name box is a combo box (cmb13) in newer dialogs, an edit (edt1) in older.
  for (const int box : {cmb13, edt1})
    if (GetDlgItem(dialog, box)) SendMessageA(dialog, CDM_SETCONTROLTEXT, box, reinterpret_cast<LPARAM>(name.c_str()));
  return 0;
}

}  // namespace

// Only a bare drive gets a backslash, for example "C:" becomes "C:\". Any other text, the empty
// string included, is returned unchanged.
std::string AsStartFolder(const std::string& folder) {
  return !folder.empty() && folder.back() == ':' ? folder + "\\" : folder;
}

std::optional<SaveDialogChoice> ShowImageSaveDialog(HWND owner, const std::string& file_text, int type,
                                                    const std::string& start_folder) {
  const std::string filter = SaveDialogFilterForDialog();
  const std::string start = AsStartFolder(start_folder);
  // Text longer than 4095 characters is cut so the buffer keeps its terminating NUL.
  std::vector<char> file(4096, '\0');
  file_text.copy(file.data(), std::min(file_text.size(), file.size() - 1));

  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(type >= 1 && type <= kSaveTypeCount ? type : 1);
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  // The dialog appends "bmp" when the typed name has no extension.
  ofn.lpstrDefExt = "bmp";
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              OFN_ENABLEHOOK | OFN_ENABLESIZING;
  ofn.lpfnHook = &SaveDialogHook;
  // Cancel, or any failure of the dialog, gives no choice.
  if (!GetSaveFileNameA(&ofn)) return std::nullopt;
  return SaveDialogChoice{std::string(file.data()), static_cast<int>(ofn.nFilterIndex)};
}

}  // namespace ocelot::output

// The folder browser.
#include "settings/folder_picker.h"

#include <shlobj.h>

namespace ocelot::settings {

namespace {

// On BFFM_INITIALIZED the start-folder text pointer is sent as the selection; TRUE marks it as a
// path string. No start folder means no selection.
int CALLBACK SelectStartFolder(HWND browser, UINT msg, LPARAM, LPARAM start_folder) {
  if (msg == BFFM_INITIALIZED && start_folder) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, start_folder);
  return 0;
}

}  // namespace

std::optional<std::string> PickFolder(HWND owner, const std::string& caption, const std::string& start_folder) {
  BROWSEINFOA browse{};
  char display_name[MAX_PATH] = {};
  browse.hwndOwner = owner;
  browse.pszDisplayName = display_name;
  browse.lpszTitle = caption.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  browse.lpfn = &SelectStartFolder;
  // The pointer into start_folder stays valid because SHBrowseForFolderA returns only when the
  // browser closes.
  browse.lParam = start_folder.empty() ? 0 : reinterpret_cast<LPARAM>(start_folder.c_str());
  LPITEMIDLIST picked = SHBrowseForFolderA(&browse);
  if (!picked) return std::nullopt;
  char chosen[MAX_PATH] = {};
  // The item list is freed whether or not it converts to a path. A pick without a file-system path
  // gives nothing, the same as a cancel.
  const BOOL is_folder = SHGetPathFromIDListA(picked, chosen);
  CoTaskMemFree(picked);
  if (!is_folder || !chosen[0]) return std::nullopt;
  return std::string(chosen);
}

}  // namespace ocelot::settings

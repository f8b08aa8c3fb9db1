// "Configuration Folder Location".
#include "settings/frm_cnppath.h"

#include "common/file_io.h"
#include "common/text.h"
#include "settings/configure_resource.h"
#include "settings/configure_rules.h"
#include "settings/folder_picker.h"
#include "settings/working_folder.h"
#include "settings/working_folder_rules.h"
#include "win/message_box.h"

namespace ocelot::settings {

namespace {

// Gives an empty string when the call fails, or when the path does not fit and the call returns
// the size it would need instead.
std::string WindowsFolder() {
  char buffer[MAX_PATH] = {};
  const UINT n = GetWindowsDirectoryA(buffer, sizeof buffer);
  return n && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

// Creates the folder and names it in "OCL.INI"; false when either fails.
bool MoveConfigurationTo(const std::string& folder, const std::string& typed) {
  // The folder is checked again after creation, so it must exist before the INI entry is written.
  if (!FolderExists(folder) && !CreateFolders(folder)) return false;
  if (!FolderExists(folder)) return false;
  // The text as typed is stored, not the folder that ExpandUserName and WorkingFolderFromTyped
  // derive from it.
  return WritePrivateProfileStringA(kWorkingPathSection, kWorkingPathKey, typed.c_str(), IniPath().c_str()) != 0;
}

}  // namespace

INT_PTR TfrmCNPPath::Run(HWND owner) { return ShowModal(owner, IDD_CNPPATH); }

void TfrmCNPPath::FormCreate() {
  // The INI entry is shown when present; the current working folder is used only when the entry is
  // absent.
  SetItemText(IDC_ED_WORK_PATH, ExpandUserName(ReadIniString(kWorkingPathSection, kWorkingPathKey, WorkingFolder())));
  // Sets the OK button for the initial text directly rather than waiting for a change
  // notification.
  edWorkPathChange();
}

bool TfrmCNPPath::OnCommand(int id, int notification) {
  if (id == IDC_ED_WORK_PATH && notification == EN_CHANGE) {
    edWorkPathChange();
    return true;
  }
  if (id == IDC_BTN_CNP_BROWSE && notification == BN_CLICKED) {
    btnBrowseClick();
    return true;
  }
  return Dialog::OnCommand(id, notification);
}

void TfrmCNPPath::edWorkPathChange() {
  EnableWindow(Item(IDOK), IsBlank(ItemText(IDC_ED_WORK_PATH)) ? FALSE : TRUE);
}

void TfrmCNPPath::btnBrowseClick() {
  if (const auto chosen = PickFolder(hwnd(), "Configure Folder Location", ItemText(IDC_ED_WORK_PATH)))
    SetItemText(IDC_ED_WORK_PATH, ConfigurationFolderFor(*chosen));
}

void TfrmCNPPath::btnOKClick() {
  // Enter reaches here even while the button is disabled.
  const std::string typed = ItemText(IDC_ED_WORK_PATH);
  if (IsBlank(typed)) return;
  const std::string folder = WorkingFolderFromTyped(ExpandUserName(typed));
  // Both the typed text and the folder derived from it are checked, so neither form can point into
  // the Windows folder.
  if (IsInsideWindowsFolder(typed, WindowsFolder()) || IsInsideWindowsFolder(folder, WindowsFolder())) {
    win::ShowMessage(hwnd(), "You cannot save to same folder as Windows.", "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  // A folder holding ocelot.exe is refused as the target.
  if (FileExists(JoinPath(folder, "ocelot.exe"))) {
    win::ShowMessage(hwnd(), "You cannot save to same folder as Ocelot.", "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  // A folder that cannot be made leaves the program where it was.
  if (MoveConfigurationTo(folder, typed)) {
    SetWorkingFolder(folder);
  } else {
    win::ShowMessage(hwnd(), "Error creating folder (directory): " + folder, "Error", MB_OK | MB_ICONERROR);
  }
  // The host is told and the dialog closes whether or not the move worked; after a failure the
  // working folder stays as it was.
  host_.WorkingFolderChanged();
  End(IDOK);
}

}  // namespace ocelot::settings

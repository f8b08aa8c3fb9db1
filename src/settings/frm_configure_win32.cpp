// The "Configuration" dialog.
#include "settings/frm_configure.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <array>
#include <optional>
#include <utility>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "settings/configure_resource.h"
#include "settings/configure_rules.h"
#include "settings/folder_picker.h"
#include "settings/frm_cnppath.h"
#include "settings/settings_file.h"
#include "settings/shell.h"
#include "settings/working_folder.h"
#include "win/gdi.h"
#include "win/message_box.h"
#include "win/system_info.h"

namespace ocelot::settings {

namespace {

// Ids for the drawing timer and for the checkbox subclass; each only needs to be unique among its
// own kind in this dialog.
constexpr UINT_PTR kDrawTimer = 1;
constexpr UINT kDrawTimerMs = 200;
constexpr UINT_PTR kTrayPasswordSubclass = 1;

// Where each illustration goes: the panel it belongs to and its place there, in pixels.
struct Illustration {
  const char* resource;
  int panel;
  int x;
  int y;
};
// Offsets are measured from the top-left corner of the named group box, in dialog client pixels:
// GRAYSCALE is drawn 190 right and 27 down from its panel's corner.
constexpr std::array<Illustration, 5> kIllustrations = {{
    {"WYSIWYG", IDC_GRP_PRINT_OPTIONS, 200, 60},
    {"FULLPAGE", IDC_GRP_PRINT_OPTIONS, 460, 60},
    {"GRAYSCALE", IDC_GRP_PRINT_CAPTURE_OPTIONS, 190, 27},
    {"INVERTED", IDC_GRP_PRINT_CAPTURE_OPTIONS, 190, 52},
    {"PLUSMOUSE", IDC_GRP_PRINT_CAPTURE_OPTIONS, 190, 77},
}};

// The string is cut to the length the call reports it wrote.
std::string ExecutablePath() {
  char buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  return std::string(buffer, n);
}

// Empty when the shell folder is not known; UpdateStartupShortcut then has nothing to remove, or
// throws when a shortcut is wanted.
std::string StartupShortcutPath() {
  const std::string startup = GetShellFolder(8);
  if (startup.empty()) return {};
  return JoinPath(startup, kStartupShortcutName);
}

// HiddenListSelection maps the stored number to an index into items; with no match the list shows
// no selection (-1).
void FillHiddenList(HWND list, std::span<const char* const> items, std::int32_t stored) {
  for (const char* item : items) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  const std::optional<int> selection = HiddenListSelection(stored, items);
  SendMessageA(list, CB_SETCURSEL, selection ? *selection : -1, 0);
}

// nullopt when nothing is selected, so callers can tell "no choice" apart from a chosen item.
std::optional<std::string> SelectedText(HWND list) {
  const LRESULT i = SendMessageA(list, CB_GETCURSEL, 0, 0);
  if (i == CB_ERR) return std::nullopt;
  const LRESULT n = SendMessageA(list, CB_GETLBTEXTLEN, i, 0);
  if (n == CB_ERR) return std::nullopt;
  // The buffer has one extra character for the terminator CB_GETLBTEXT writes, and resize drops
  // it: length 5 gives a 6-byte buffer and a 5-character string.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// The whole file is read but only the first line is kept; a file with no lines gives an empty
// string.
std::string FirstLineOf(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  const auto lines = SplitLines(std::string(bytes.begin(), bytes.end()));
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace

TfrmConfigure::TfrmConfigure(SettingsHost& host, ConfigureLinks links) : host_(host), links_(std::move(links)) {}

INT_PTR TfrmConfigure::Run(HWND owner) { return ShowModal(owner, IDD_CONFIGURE); }

void TfrmConfigure::OnInit() { FormCreate(); }

void TfrmConfigure::FormCreate() {
  const std::string& folder = WorkingFolder();
  EnsureSettings(folder);
  // The settings file is ensured, then read once; every control below is set from this one record.
  const SettingsRecord r = ReadSettings(folder);

  // A flag shows checked only when its stored value is 1; any other number shows unchecked.
  SetChecked(IDC_CB_DATE_TIME, r.PrintDateTime == 1);
  SetChecked(IDC_CB_USER_NAME, r.PrintUserName == 1);
  // PrintImageSize 2 selects fit-to-page; any other value, 0 included, selects WYSIWYG, and saving
  // then writes 1.
  SetChecked(IDC_OPT_FIT_TO_PAGE, r.PrintImageSize == 2);
  SetChecked(IDC_OPT_WHAT_YOU_SEE_IS_WHAT_YOU_GET, r.PrintImageSize != 2);
  SetChecked(IDC_CB_GRAY_SCALE, r.GrayScale == 1);
  SetChecked(IDC_CB_NEGATIVE, r.Negative == 1);
  SetChecked(IDC_CB_MOUSE_CURSOR, r.IncludeMouseCursor == 1);
  SetChecked(IDC_CB_SHOW_AFTER_CAPTURE, r.ShowAfterCapture == 1);
  SetChecked(IDC_CB_TURN_OFF_SOUND, r.TurnOffSound == 1);
  SetChecked(IDC_CB_DEFAULT_PDF_VIEWER, r.OpenPdfAfterSave == 1);
  SetChecked(IDC_CB_START_MINIMIZED, r.StartMinimized == 1);
  SetChecked(IDC_CB_START_WINDOWS, r.StartWithWindows == 1);
  SetChecked(IDC_CB_CONFIRMATION, r.ConfirmUnsavedOnExit == 1);
  SetChecked(IDC_CB_SYS_TRAY_PASSWORD, r.TrayPassword == 1);
  SetChecked(IDC_CB_EDITOR, r.UseExternalEditor == 1);
  // The path edit and Browse follow the stored flag, as cbEditorClick makes them do later.
  EnableEditor(r.UseExternalEditor == 1);
  const std::string editor_file = JoinPath(folder, kEditorFileName);
  if (FileExists(editor_file)) SetItemText(IDC_EDITOR_PATH, FirstLineOf(editor_file));
  // Kept so cbSysTrayPasswordMouseUp can restore Start Minimized to off when the password is not
  // set after all.
  stored_start_minimized_ = r.StartMinimized;

  FillHiddenList(Item(IDC_CBO_HIDDEN_CAPTURE), CaptureListItems(), r.CaptureMode);
  FillHiddenList(Item(IDC_CBO_HIDDEN_OUTPUT), OutputListItems(), r.OutputMode);
  FillHiddenList(Item(IDC_CBO_HIDDEN_FORMAT), FormatListItems(), r.CaptureFormat);

  const std::string save_folder = r.DefaultSaveFolder();
  SetItemText(IDC_EDT_DEFAULT_SAVE, save_folder);
  // The default-save edit accepts at most 255 characters.
  SendMessageA(Item(IDC_EDT_DEFAULT_SAVE), EM_LIMITTEXT, 255, 0);
  SetCurrentSaveFolder(save_folder);

  // A door whose dialog is not there is closed.
  EnableWindow(Item(IDC_BTN_SHORTCUT_KEYS), links_.hotkeys ? TRUE : FALSE);
  EnableWindow(Item(IDC_BTN_EMAIL_SETTINGS), links_.email_settings ? TRUE : FALSE);
  // The subclass gets this as its reference data so TrayPasswordProc can call back into the
  // dialog; it is removed again on WM_DESTROY.
  SetWindowSubclass(Item(IDC_CB_SYS_TRAY_PASSWORD), &TfrmConfigure::TrayPasswordProc, kTrayPasswordSubclass,
                    reinterpret_cast<DWORD_PTR>(this));

  // The illustrations are first drawn from the timer, after the dialog has painted itself.
  SetTimer(hwnd(), kDrawTimer, kDrawTimerMs, nullptr);
}

INT_PTR TfrmConfigure::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      // Other timer ids are left unhandled.
      if (wp != kDrawTimer) return FALSE;
      DrawTimerTimer();
      return TRUE;
    case WM_PAINT:
      FormPaint();
      return FALSE;  // the dialog paints itself; the pictures follow
    case WM_DESTROY:
      KillTimer(hwnd(), kDrawTimer);
      // Undoes the SetWindowSubclass from FormCreate, with the same procedure and id.
      RemoveWindowSubclass(Item(IDC_CB_SYS_TRAY_PASSWORD), &TfrmConfigure::TrayPasswordProc, kTrayPasswordSubclass);
      return FALSE;
    default:
      return Dialog::HandleMessage(msg, wp, lp);
  }
}

bool TfrmConfigure::OnCommand(int id, int notification) {
  // Only button clicks are dispatched here; every other notification goes to the base class.
  if (notification != BN_CLICKED) return Dialog::OnCommand(id, notification);
  switch (id) {
    case IDC_CB_EDITOR:
      cbEditorClick();
      return true;
    case IDC_BTN_BROWSE:
      btnBrowseClick();
      return true;
    case IDC_BTN_BROWSE_DEFAULT:
      btnBrowseDefaultClick();
      return true;
    case IDC_BTN_CONFIG_FOLDER:
      btnConfigFolderClick();
      return true;
    case IDC_BTN_EMAIL_SETTINGS:
      btnEmailSettingsClick();
      return true;
    case IDC_BTN_SHORTCUT_KEYS:
      btnShortcutKeysClick();
      return true;
    case IDC_BTN_HELP:
      btnHelpClick();
      return true;
    default:
      return Dialog::OnCommand(id, notification);
  }
}

bool TfrmConfigure::Checked(int id) const { return IsDlgButtonChecked(hwnd(), id) == BST_CHECKED; }

void TfrmConfigure::SetChecked(int id, bool checked) const {
  CheckDlgButton(hwnd(), id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void TfrmConfigure::EnableEditor(bool enabled) const {
  EnableWindow(Item(IDC_EDITOR_PATH), enabled ? TRUE : FALSE);
  EnableWindow(Item(IDC_BTN_BROWSE), enabled ? TRUE : FALSE);
}

void TfrmConfigure::cbEditorClick() { EnableEditor(Checked(IDC_CB_EDITOR)); }

// Cancelling the file dialog turns the editor option off and disables its controls, even when a
// path was already shown.
void TfrmConfigure::btnBrowseClick() {
  char file[MAX_PATH] = {};
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = hwnd();
  // Filter entries are description and pattern pairs separated by \0; the literal's own terminator
  // supplies the final one of the double \0 that ends the list.
  dialog.lpstrFilter = "EXE (*.exe)\0*.exe\0COM (*.com)\0*.com\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrDefExt = "exe";
  dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (GetOpenFileNameA(&dialog)) {
    SetItemText(IDC_EDITOR_PATH, file);
  } else {
    SetChecked(IDC_CB_EDITOR, false);
    EnableEditor(false);
  }
}

void TfrmConfigure::btnBrowseDefaultClick() {
  if (const auto chosen = PickFolder(hwnd(), "Default Save Image Folder", ItemText(IDC_EDT_DEFAULT_SAVE)))
    SetItemText(IDC_EDT_DEFAULT_SAVE, *chosen);
}

// Runs after every mouse release on the box. Without a password link nothing happens; a non-left
// release or an unchecked box only re-enables Show After Capture.
void TfrmConfigure::cbSysTrayPasswordMouseUp(bool left_button) {
  if (!links_.password) return;
  if (!left_button || !Checked(IDC_CB_SYS_TRAY_PASSWORD)) {
    EnableWindow(Item(IDC_CB_SHOW_AFTER_CAPTURE), TRUE);
    return;
  }
  // After the password dialog, the password file decides: present means Start Minimized is checked
  // and the output list set; absent means the box is unchecked and Start Minimized goes back to
  // off when it was stored off.
  links_.password(hwnd());
  if (FileExists(JoinPath(WorkingFolder(), kTrayPasswordFileName))) {
    SetChecked(IDC_CB_START_MINIMIZED, true);
    SendMessageA(Item(IDC_CBO_HIDDEN_OUTPUT), CB_SETCURSEL, 1, 0);  // "Print Only"
  } else {
    SetChecked(IDC_CB_SYS_TRAY_PASSWORD, false);
    if (stored_start_minimized_ == 0) SetChecked(IDC_CB_START_MINIMIZED, false);
  }
  // On both outcomes Show After Capture is cleared and disabled.
  SetChecked(IDC_CB_SHOW_AFTER_CAPTURE, false);
  EnableWindow(Item(IDC_CB_SHOW_AFTER_CAPTURE), FALSE);
}

LRESULT CALLBACK TfrmConfigure::TrayPasswordProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
  // Only button-up messages are intercepted; every other message goes straight to the default
  // procedure.
  if (msg != WM_LBUTTONUP && msg != WM_RBUTTONUP && msg != WM_MBUTTONUP) return DefSubclassProc(hwnd, msg, wp, lp);
  // The box takes its new state first; the release is then judged on it.
  const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
  // An exception must not leave the window procedure, so it is shown as an error over the dialog
  // instead.
  try {
    reinterpret_cast<TfrmConfigure*>(self)->cbSysTrayPasswordMouseUp(msg == WM_LBUTTONUP);
  } catch (const std::exception& e) {
    win::ShowError(GetParent(hwnd), e.what());
  }
  return result;
}

void TfrmConfigure::btnConfigFolderClick() {
  // btnOKClick reads WorkingFolder() again, so a save after a move writes to the new folder.
  TfrmCNPPath dialog(host_);
  dialog.Run(hwnd());
}

void TfrmConfigure::btnEmailSettingsClick() {
  if (links_.email_settings) links_.email_settings(hwnd());
}

void TfrmConfigure::btnShortcutKeysClick() {
  if (links_.hotkeys) links_.hotkeys(hwnd());
}

void TfrmConfigure::btnHelpClick() {
  // The help file is taken from the program's folder, not from the working folder.
  const std::string help = JoinPath(win::ProgramFolder(), kHelpFileName);
  const auto rc =
      reinterpret_cast<INT_PTR>(ShellExecuteA(hwnd(), nullptr, help.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteA values of 32 or less are errors.
  if (rc <= 32) win::ShowError(hwnd(), "Cannot open the help file \"" + help + "\".");
}

// Unchecking removes the shortcut when its path is known; checking recreates it every time and
// throws when the path is unknown or creation fails.
void TfrmConfigure::UpdateStartupShortcut(bool start_with_windows) const {
  const std::string link = StartupShortcutPath();
  if (!start_with_windows) {
    if (!link.empty()) RemoveFile(link);
    return;
  }
  if (link.empty()) throw Error("The Startup folder is not known; \"Ocelot.lnk\" cannot be created.");
  ShortcutArgs args;
  args.link_path = link;
  args.target = ExecutablePath();
  args.description = "Ocelot";
  args.start_in = win::ProgramFolder();
  // The shortcut's icon is the first icon of the executable itself.
  args.icon_file = args.target;
  args.icon_index = 0;
  args.set_icon = true;
  args.show_command = SW_SHOWNORMAL;
  if (!CreateShortcut(args)) throw Error("Cannot create the shortcut \"" + link + "\".");
}

void TfrmConfigure::btnOKClick() {
  const std::string& folder = WorkingFolder();
  // Starts from the stored record, so fields this dialog does not show keep their values.
  SettingsRecord r = ReadSettings(folder);

  // Each list's number comes from HiddenListValue, given the stored value and the selected text,
  // which is nullopt when nothing is selected.
  r.CaptureMode = HiddenListValue(r.CaptureMode, SelectedText(Item(IDC_CBO_HIDDEN_CAPTURE)), CaptureListItems());
  r.OutputMode = HiddenListValue(r.OutputMode, SelectedText(Item(IDC_CBO_HIDDEN_OUTPUT)), OutputListItems());
  const std::optional<std::string> format = SelectedText(Item(IDC_CBO_HIDDEN_FORMAT));
  r.CaptureFormat = HiddenListValue(r.CaptureFormat, format, FormatListItems());
  // A missing format only warns; the save goes on.
  if (!format) win::ShowMessage(hwnd(), "Please select a Default Graphic Format.", "Warning", MB_OK | MB_ICONWARNING);

  // Saved as 1 or 2, so a stored 0 becomes 1 once saved.
  r.PrintImageSize = Checked(IDC_OPT_WHAT_YOU_SEE_IS_WHAT_YOU_GET) ? 1 : 2;
  r.GrayScale = Checked(IDC_CB_GRAY_SCALE) ? 1 : 0;
  r.Negative = Checked(IDC_CB_NEGATIVE) ? 1 : 0;
  r.StartMinimized = Checked(IDC_CB_START_MINIMIZED) ? 1 : 0;

  // The shortcut follows the box at once, even when a check below stops the save.
  const bool start_with_windows = Checked(IDC_CB_START_WINDOWS);
  r.StartWithWindows = start_with_windows ? 1 : 0;
  // A throw here ends btnOKClick before the record is written.
  UpdateStartupShortcut(start_with_windows);

  r.IncludeMouseCursor = Checked(IDC_CB_MOUSE_CURSOR) ? 1 : 0;
  r.ConfirmUnsavedOnExit = Checked(IDC_CB_CONFIRMATION) ? 1 : 0;

  // A blank path stops the save and leaves the dialog open, after the startup shortcut has already
  // been changed above.
  if (Checked(IDC_CB_EDITOR)) {
    const std::string editor = ItemText(IDC_EDITOR_PATH);
    if (IsBlank(editor)) {
      win::ShowMessage(hwnd(), "Image Editor Path cannot be blank.", "Error", MB_OK | MB_ICONERROR);
      return;
    }
    r.UseExternalEditor = 1;
    // Stored as a single line, which FormCreate reads back with FirstLineOf.
    const std::string line = JoinLines({editor});
    WriteFileBytes(JoinPath(folder, kEditorFileName), std::vector<std::uint8_t>(line.begin(), line.end()));
  } else {
    r.UseExternalEditor = 0;
  }

  // A checked box counts only when the password file exists in the working folder.
  r.TrayPassword = Checked(IDC_CB_SYS_TRAY_PASSWORD) && FileExists(JoinPath(folder, kTrayPasswordFileName)) ? 1 : 0;

  r.PrintDateTime = Checked(IDC_CB_DATE_TIME) ? 1 : 0;
  r.PrintUserName = Checked(IDC_CB_USER_NAME) ? 1 : 0;
  // Show After Capture is never saved as on while the tray password is on.
  r.ShowAfterCapture = Checked(IDC_CB_SHOW_AFTER_CAPTURE) && r.TrayPassword == 0 ? 1 : 0;
  r.TurnOffSound = Checked(IDC_CB_TURN_OFF_SOUND) ? 1 : 0;
  r.OpenPdfAfterSave = Checked(IDC_CB_DEFAULT_PDF_VIEWER) ? 1 : 0;

  const std::string save_folder_text = ItemText(IDC_EDT_DEFAULT_SAVE);
  // A reserved folder stops the save with the dialog open; the editor file written above stays as
  // written.
  if (IsReservedDefaultFolder(save_folder_text, folder)) {
    win::ShowMessage(hwnd(),
                     "This folder is reserved for program or temporary files only. Please select another folder.",
                     "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  // The value after DefaultSaveFolderToStore goes both into the record and to
  // SetCurrentSaveFolder.
  const std::string save_folder = DefaultSaveFolderToStore(save_folder_text);
  r.SetDefaultSaveFolder(save_folder);
  SetCurrentSaveFolder(save_folder);

  // The record is written once, at the end, only after every check above has passed.
  WriteSettings(folder, r);
  End(IDOK);
}

void TfrmConfigure::btnCancelClick() { End(IDCANCEL); }

// Each paint re-arms the timer, so the pictures are drawn kDrawTimerMs after the dialog's own
// painting, over it.
void TfrmConfigure::FormPaint() { SetTimer(hwnd(), kDrawTimer, kDrawTimerMs, nullptr); }

void TfrmConfigure::DrawTimerTimer() {
  // Killed on its first tick, so the pictures are drawn once per paint.
  KillTimer(hwnd(), kDrawTimer);
  win::WindowDC dc(hwnd());
  if (!dc) return;
  win::MemoryDC memory(dc.get());
  for (const Illustration& picture : kIllustrations) {
    // Bitmaps are loaded by resource name from the executable; one that does not load is skipped.
    win::ScopedBitmap bitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), picture.resource, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    if (!bitmap.get()) continue;
    BITMAP size{};
    GetObjectA(bitmap.get(), sizeof size, &size);
    RECT panel{};
    GetWindowRect(Item(picture.panel), &panel);
    // The panel's screen rectangle is turned into dialog client coordinates, both corners at once.
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&panel), 2);
    // The bitmap is selected into the memory DC as the source of the copy.
    win::SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(dc.get(), panel.left + picture.x, panel.top + picture.y, size.bmWidth, size.bmHeight, memory.get(), 0, 0,
           SRCCOPY);
  }
}

}  // namespace ocelot::settings

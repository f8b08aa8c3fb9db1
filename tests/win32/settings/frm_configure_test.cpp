// The Configuration dialog's tray-password box, driven on the dialog's own thread.
#include "settings/frm_configure.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/file_io.h"
#include "common/text.h"
#include "settings/configure_resource.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::settings;

namespace {

// No owner, and every notification is ignored; the cases read results from the saved settings
// instead.
class FakeHost : public SettingsHost {
 public:
  HWND Owner() const override { return nullptr; }
  void ReregisterHotkeys() override {}
  void ApplySettings() override {}
  void WorkingFolderChanged() override {}
};

// Runs `script` on the open dialog from a timer of the modal loop.
std::function<void(HWND)> g_script;

// EnumThreadWindows callback. Returning FALSE stops at the first visible window captioned
// "Configuration" and hands it back through `found`.
BOOL CALLBACK FindConfiguration(HWND hwnd, LPARAM found) {
  char caption[64] = {};
  GetWindowTextA(hwnd, caption, sizeof caption);
  if (std::string(caption) == "Configuration" && IsWindowVisible(hwnd)) {
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Fires inside the dialog's modal loop on this thread. Until the dialog is visible it returns and
// waits for the next tick.
void CALLBACK RunScript(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindConfiguration, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  // Killed before the script runs, so the script runs once and the timer cannot fire again from
  // inside it.
  KillTimer(nullptr, id);
  g_script(dialog);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// BM_CLICK presses and releases the left button on the box, as a click does.
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

struct Case {
  const char* name;
  // The case's "Print Only" for OutputMode 1 and its notes on what changes come from the table's
  // comments.
  bool password_set;         // what the password dialog leaves behind
  int stored_start_minimized;
  int want_tray_password, want_start_minimized, want_output_mode;
};

}  // namespace

TEST(TfrmConfigure, TrayPasswordBoxFollowsThePasswordDialog) {
  // A set password saves TrayPassword 1, StartMinimized 1 and OutputMode 1. A cancel keeps the
  // stored StartMinimized and OutputMode 6.
  const Case cases[] = {
      {"password set", true, 0, 1, 1, 1},  // locked: starts hidden, "Print Only"
      {"cancelled", false, 0, 0, 0, 6},    // nothing changes but the box
      {"cancelled, stored minimized", false, 1, 0, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder per case, so no password file carries over between cases.
    TempFolder work;
    SetWorkingFolder(work.path());
    SettingsRecord r = SettingsRecord::Defaults();
    // Values other than what the dialog saves, so the saved record shows what the dialog changed.
    r.OutputMode = 6;
    r.ShowAfterCapture = 1;
    r.StartMinimized = c.stored_start_minimized;
    WriteSettings(work.path(), r);

    int password_runs = 0;
    ConfigureLinks links;
    // Runs where the password dialog would. Writing iconpw.dat is what a set password leaves
    // behind; leaving it absent is a cancel.
    links.password = [&](HWND) {
      ++password_runs;
      if (c.password_set) WriteFileBytes(JoinPath(work.path(), "iconpw.dat"), std::vector<std::uint8_t>{'x'});
    };
    // All but box_checked_after start at the opposite of what every case expects, so a script that
    // never ran fails.
    bool show_disabled_after = false, show_checked_after = true, box_checked_after = false;
    bool show_enabled_after_uncheck = false;
    g_script = [&](HWND dialog) {
      // Checking the box runs the password link at once.
      Click(dialog, IDC_CB_SYS_TRAY_PASSWORD);
      box_checked_after = Checked(dialog, IDC_CB_SYS_TRAY_PASSWORD);
      show_checked_after = Checked(dialog, IDC_CB_SHOW_AFTER_CAPTURE);
      // Whatever the link did, "Show Image After Capture" ends unchecked and disabled.
      show_disabled_after = !IsWindowEnabled(GetDlgItem(dialog, IDC_CB_SHOW_AFTER_CAPTURE));
      if (box_checked_after) {
        // Unchecking runs no dialog and gives "Show Image After Capture" back.
        Click(dialog, IDC_CB_SYS_TRAY_PASSWORD);
        show_enabled_after_uncheck = IsWindowEnabled(GetDlgItem(dialog, IDC_CB_SHOW_AFTER_CAPTURE)) != FALSE;
        Click(dialog, IDC_CB_SYS_TRAY_PASSWORD);  // and on again, the dialog runs again
      }
      Click(dialog, IDOK);
    };
    FakeHost host;
    // Set before Run so it ticks in the modal loop. With no window, the callback runs on this
    // thread.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &RunScript);
    TfrmConfigure dialog(host, links);
    EXPECT_EQ(dialog.Run(nullptr), IDOK);
    // The timer is also killed when the dialog never showed.
    KillTimer(nullptr, timer);

    EXPECT_EQ(box_checked_after, c.password_set);
    EXPECT_FALSE(show_checked_after);
    EXPECT_TRUE(show_disabled_after);
    if (c.password_set) {
      EXPECT_TRUE(show_enabled_after_uncheck);
      // The first and third clicks run the link; the uncheck between them does not.
      EXPECT_EQ(password_runs, 2);
    } else {
      EXPECT_EQ(password_runs, 1);
    }
    const SettingsRecord saved = ReadSettings(work.path());
    EXPECT_EQ(saved.TrayPassword, c.want_tray_password);
    EXPECT_EQ(saved.StartMinimized, c.want_start_minimized);
    EXPECT_EQ(saved.OutputMode, c.want_output_mode);
    // Saved off in every case, although it was stored on.
    EXPECT_EQ(saved.ShowAfterCapture, 0);
  }
}

TEST(TfrmConfigure, WithoutAPasswordDialogTheBoxRunsNothingAndTheDoorsAreClosed) {
  TempFolder work;
  SetWorkingFolder(work.path());
  WriteDefaultSettings(work.path());
  bool hotkeys_enabled = true, email_enabled = true, show_enabled = false;
  g_script = [&](HWND dialog) {
    // With no links given, the buttons that would open other dialogs are disabled.
    hotkeys_enabled = IsWindowEnabled(GetDlgItem(dialog, IDC_BTN_SHORTCUT_KEYS)) != FALSE;
    email_enabled = IsWindowEnabled(GetDlgItem(dialog, IDC_BTN_EMAIL_SETTINGS)) != FALSE;
    Click(dialog, IDC_CB_SYS_TRAY_PASSWORD);
    // With nothing to run, the box leaves "Show Image After Capture" enabled.
    show_enabled = IsWindowEnabled(GetDlgItem(dialog, IDC_CB_SHOW_AFTER_CAPTURE)) != FALSE;
    Click(dialog, IDCANCEL);
  };
  FakeHost host;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &RunScript);
  TfrmConfigure dialog(host, ConfigureLinks{});
  EXPECT_EQ(dialog.Run(nullptr), IDCANCEL);
  KillTimer(nullptr, timer);
  EXPECT_FALSE(hotkeys_enabled);
  EXPECT_FALSE(email_enabled);
  EXPECT_TRUE(show_enabled);
}

TEST(TfrmConfigure, ShowAfterCaptureIsStoredOffWhileTheTrayIsLocked) {
  TempFolder work;
  SetWorkingFolder(work.path());
  SettingsRecord r = SettingsRecord::Defaults();
  r.TrayPassword = 1;
  WriteSettings(work.path(), r);
  // TrayPassword 1 with a password file: the tray starts locked.
  WriteFileBytes(JoinPath(work.path(), "iconpw.dat"), std::vector<std::uint8_t>{'x'});
  bool checked = false;
  g_script = [&](HWND dialog) {
    Click(dialog, IDC_CB_SHOW_AFTER_CAPTURE);
    // The box can still be checked on screen, even though it is stored off.
    checked = Checked(dialog, IDC_CB_SHOW_AFTER_CAPTURE);
    Click(dialog, IDOK);
  };
  FakeHost host;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &RunScript);
  TfrmConfigure dialog(host, ConfigureLinks{});
  EXPECT_EQ(dialog.Run(nullptr), IDOK);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(checked);
  const SettingsRecord saved = ReadSettings(work.path());
  EXPECT_EQ(saved.TrayPassword, 1);
  EXPECT_EQ(saved.ShowAfterCapture, 0);
}

// The Hotkeys dialog driven from a second thread as a user would: key lists chosen with
// their change notice, boxes clicked, "&Save" and "&Cancel" pressed.
#include "settings/frm_hot_keys.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "capture/hotkey_registration.h"
#include "settings/hotkey_values.h"
#include "settings/hotkeys_resource.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "documents_folder_override.h"
#include "temp_folder.h"

namespace ocelot::settings {
namespace {

using namespace std::chrono_literals;

// Registers the capture hotkeys on a window of its own, as the main window does.
class RegisteringHost : public SettingsHost {
 public:
  // A hidden STATIC popup. The capture hotkeys are registered against it, and its messages are
  // never read.
  RegisteringHost() {
    window_ = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
  }
  // The hotkeys are unregistered before the window they belong to goes.
  ~RegisteringHost() override {
    capture::UnregisterCaptureHotkeys(window_);
    DestroyWindow(window_);
  }
  HWND Owner() const override { return nullptr; }
  // Counts the registrations and records FULLSCREEN as stored at that moment, which shows whether
  // rows were written before registering.
  void ReregisterHotkeys() override {
    ++reregistered;
    fullscreen_at_reregister = ReadIniString(kCaptureSection, "FULLSCREEN", "(none)");
    refused_ = capture::RegisterCaptureHotkeys(window_, WorkingFolder());
  }
  // The refusals of the last registration, which the dialog shows beside their rows.
  std::vector<int> RefusedHotkeys() const override { return refused_; }
  void ApplySettings() override {}
  void WorkingFolderChanged() override {}

  int reregistered = 0;
  std::string fullscreen_at_reregister;

 private:
  HWND window_ = nullptr;
  std::vector<int> refused_;
};

// What the driving thread sees of the open dialog; every call is a message to it.
class HotkeysDialogView {
 public:
  explicit HotkeysDialogView(HWND dialog) : dialog_(dialog) {}
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  // CB_ERR when nothing is selected.
  int Selection(int list) const { return static_cast<int>(SendMessageA(Item(list), CB_GETCURSEL, 0, 0)); }
  int Count(int list) const { return static_cast<int>(SendMessageA(Item(list), CB_GETCOUNT, 0, 0)); }
  // CB_GETLBTEXT takes no length, so each entry must fit in 63 characters.
  std::string Entry(int list, int index) const {
    char text[64] = {};
    SendMessageA(Item(list), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // A user's choice: the selection moves and the dialog hears of it.
  void Choose(int list, const std::string& entry) const {
    // Searching from -1 covers the whole list, without regard to case. An entry that is absent
    // gives CB_ERR, and CB_SETCURSEL then clears the selection.
    const LRESULT index = SendMessageA(Item(list), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageA(Item(list), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notice a user's choice would raise is sent by
    // hand.
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(list)));
  }
  bool Checked(int box) const { return SendMessageA(Item(box), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
  void Click(int id) const { SendMessageA(Item(id), BM_CLICK, 0, 0); }
  std::string Text(int id) const {
    char text[128] = {};
    GetWindowTextA(Item(id), text, sizeof text);
    return text;
  }

 private:
  HWND dialog_;
};

HWND WaitHotkeysDialog() {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    // "#32770" is the dialog class. The process check skips a Hotkeys window of another program,
    // and the visibility check waits until it is shown.
    HWND w = FindWindowA("#32770", "Hotkeys");
    DWORD pid = 0;
    if (w) GetWindowThreadProcessId(w, &pid);
    if (w && pid == GetCurrentProcessId() && IsWindowVisible(w)) return w;
    std::this_thread::sleep_for(20ms);  // polling for the window, not waiting a fixed time
  }
  return nullptr;
}

class HotkeysDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Defaults first, so HotkeysEnabled and the other fields start known.
    WriteDefaultSettings(working.path());
    SetWorkingFolder(working.path());
    // The INI file must land in the overridden documents folder, so no case writes outside its
    // temporary folders.
    ASSERT_EQ(IniPath(), docs.path() + "\\OCL.INI");
  }
  void SetEnabled(int value) {
    ChangeSettings(working.path(), [&](SettingsRecord& r) { r.HotkeysEnabled = value; });
  }
  int Enabled() { return ReadSettings(working.path()).HotkeysEnabled; }
  // "(none)" marks a key that was never stored.
  std::string Stored(const char* key) { return ReadIniString(kCaptureSection, key, "(none)"); }

  // Opens the dialog; `drive` runs on another thread while it is open and must close it.
  // Returns what Run returned.
  INT_PTR RunDialog(const std::function<void(const HotkeysDialogView&)>& drive) {
    // The driver runs on a second thread while the dialog runs modally here. Each SendMessageA it
    // makes waits until the dialog's thread has handled it.
    auto driver = std::async(std::launch::async, [&] {
      HWND dialog = WaitHotkeysDialog();
      // The drive never runs if no dialog appeared in ten seconds.
      if (!dialog) return false;
      drive(HotkeysDialogView(dialog));
      // Should the drive have left it open, the test ends rather than hangs.
      if (IsWindow(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return true;
    });
    TfrmHotKeys dialog(host);
    const INT_PTR result = dialog.Run(nullptr);
    // get() waits for the driver and rethrows anything it threw.
    EXPECT_TRUE(driver.get()) << "the dialog did not show";
    return result;
  }

  TempFolder docs;
  TempFolder working;
  // Built from docs.path(), so docs must be declared, and constructed, before it.
  DocumentsFolderOverride override_docs{docs.path()};
  RegisteringHost host;
};

TEST_F(HotkeysDialog, Open_StoredValues_ShownInTheRows) {
  SetEnabled(1);
  // The fields are Ctrl, Alt, Shift, then the key, so this is Ctrl+Alt+Q.
  WriteIniString(kCaptureSection, "FULLSCREEN", "1,1,0,q");    // key names without regard to case
  WriteIniString(kCaptureSection, "ACTIVEWINDOW", "0,0,0,0");  // Print Screen
  WriteIniString(kCaptureSection, "CIRCLE", "0,0,1,PgUp");     // a name the list does not hold
  struct Seen {
    int entries = 0;
    std::string first, thirteenth, last;
    bool enabled_box = false;
    std::string fs_key;
    // The booleans start at the opposite of what is expected, so a drive that never ran fails.
    bool fs_ctrl = false, fs_alt = true, fs_shift = true, fs_boxes_enabled = false;
    int aw_selection = 0;
    bool aw_boxes_enabled = true;
    int gck_selection = 0;
    int circle_selection = 0;
    bool circle_shift = false, circle_boxes_enabled = false;
    int zc_selection = 0;
  } seen;
  const INT_PTR result = RunDialog([&](const HotkeysDialogView& d) {
    // 39 = Print Screen, F1..F12, and A..Z. F12 is index 12 and Z is index 38.
    seen.entries = d.Count(IDC_CBO_KEYS_WS);
    seen.first = d.Entry(IDC_CBO_KEYS_WS, 0);
    seen.thirteenth = d.Entry(IDC_CBO_KEYS_WS, 12);
    seen.last = d.Entry(IDC_CBO_KEYS_WS, 38);
    seen.enabled_box = d.Checked(IDC_CB_HOTKEYS);
    seen.fs_key = d.Entry(IDC_CBO_KEYS_FS, d.Selection(IDC_CBO_KEYS_FS));
    seen.fs_ctrl = d.Checked(IDC_CB_CONTROL_FS);
    seen.fs_alt = d.Checked(IDC_CB_ALT_FS);
    seen.fs_shift = d.Checked(IDC_CB_SHIFT_FS);
    // A row with a key other than Print Screen enables its modifier boxes.
    seen.fs_boxes_enabled = d.Enabled(IDC_CB_CONTROL_FS) && d.Enabled(IDC_CB_ALT_FS) && d.Enabled(IDC_CB_SHIFT_FS);
    seen.aw_selection = d.Selection(IDC_CBO_KEYS_AW);
    // Print Screen takes no modifiers, so all three boxes are disabled and the list shows empty.
    seen.aw_boxes_enabled = d.Enabled(IDC_CB_CONTROL_AW) || d.Enabled(IDC_CB_ALT_AW) || d.Enabled(IDC_CB_SHIFT_AW);
    seen.gck_selection = d.Selection(IDC_CBO_KEYS_GCK);
    seen.circle_selection = d.Selection(IDC_CBO_KEYS_CIRCLE);
    seen.circle_shift = d.Checked(IDC_CB_SHIFT_CIRCLE);
    // An unknown key still shows its stored modifiers, and leaves them enabled.
    seen.circle_boxes_enabled = d.Enabled(IDC_CB_SHIFT_CIRCLE);
    seen.zc_selection = d.Selection(IDC_CBO_KEYS_ZC);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(seen.entries, 39);
  EXPECT_EQ(seen.first, "PRTSCR");
  EXPECT_EQ(seen.thirteenth, "F12");
  EXPECT_EQ(seen.last, "Z");
  EXPECT_TRUE(seen.enabled_box);
  EXPECT_EQ(seen.fs_key, "Q");
  EXPECT_TRUE(seen.fs_ctrl);
  EXPECT_TRUE(seen.fs_alt);
  EXPECT_FALSE(seen.fs_shift);
  EXPECT_TRUE(seen.fs_boxes_enabled);
  EXPECT_EQ(seen.aw_selection, CB_ERR);  // shows empty
  EXPECT_FALSE(seen.aw_boxes_enabled);
  EXPECT_EQ(seen.gck_selection, CB_ERR);  // a missing key reads as "0,0,0,0"
  EXPECT_EQ(seen.circle_selection, CB_ERR);
  EXPECT_TRUE(seen.circle_shift);
  EXPECT_TRUE(seen.circle_boxes_enabled);
  EXPECT_EQ(seen.zc_selection, CB_ERR);
  // Cancel stores no row and registers nothing again.
  EXPECT_EQ(Stored("FULLSCREEN"), "1,1,0,q");
  EXPECT_EQ(Stored("GLOBALHOTKEYS"), "(none)");
  EXPECT_EQ(host.reregistered, 0);
}

TEST_F(HotkeysDialog, Save_ChangedRows_EveryRowWrittenThenRegistered) {
  SetEnabled(1);
  WriteIniString(kCaptureSection, "ZOOMCAPTURE", "0,1,0,Z");
  struct Seen {
    bool prtscr_ctrl = true, prtscr_boxes_enabled = true, fs_boxes_enabled = false;
  } seen;
  const INT_PTR result = RunDialog([&](const HotkeysDialogView& d) {
    d.Choose(IDC_CBO_KEYS_FS, "F5");
    // FULLSCREEN was never stored, so it read as "0,0,0,0". These clicks turn Ctrl and Shift on,
    // giving "1,0,1,F5".
    d.Click(IDC_CB_CONTROL_FS);
    d.Click(IDC_CB_SHIFT_FS);
    seen.fs_boxes_enabled = d.Enabled(IDC_CB_CONTROL_FS);
    // A row set to a key and then back to Print Screen loses its modifiers.
    d.Choose(IDC_CBO_KEYS_GCK, "G");
    d.Click(IDC_CB_CONTROL_GCK);
    d.Choose(IDC_CBO_KEYS_GCK, "PRTSCR");
    seen.prtscr_ctrl = d.Checked(IDC_CB_CONTROL_GCK);
    seen.prtscr_boxes_enabled = d.Enabled(IDC_CB_CONTROL_GCK) || d.Enabled(IDC_CB_ALT_GCK) || d.Enabled(IDC_CB_SHIFT_GCK);
    d.Click(IDC_BTN_SAVE);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(seen.fs_boxes_enabled);
  EXPECT_FALSE(seen.prtscr_ctrl);
  EXPECT_FALSE(seen.prtscr_boxes_enabled);
  EXPECT_EQ(Stored("FULLSCREEN"), "1,0,1,F5");
  // Print Screen is stored with no modifiers, even though Ctrl was set on G.
  EXPECT_EQ(Stored("GLOBALHOTKEYS"), "0,0,0,0");
  EXPECT_EQ(Stored("ZOOMCAPTURE"), "0,1,0,Z");  // unchanged rows are written as they show
  // Every slot now has a value, including the rows never touched.
  for (const auto& slot : kHotkeySlots) EXPECT_NE(Stored(slot.ini_key), "(none)") << slot.ini_key;
  // Saving leaves the enable flag as it was.
  EXPECT_EQ(Enabled(), 1);
  // Registered once, from the values just stored.
  EXPECT_EQ(host.reregistered, 1);
  EXPECT_EQ(host.fullscreen_at_reregister, "1,0,1,F5");
}

TEST_F(HotkeysDialog, EnableHotkeysClick_ThenCancel_StoredAtOnce) {
  SetEnabled(1);
  struct Seen {
    int after_first = -1, after_second = -1;
  } seen;
  const INT_PTR result = RunDialog([&](const HotkeysDialogView& d) {
    // Each click stores HotkeysEnabled at once and registers again. Three clicks give 0, 1, 0 and
    // three registrations, and Cancel undoes none of them.
    d.Click(IDC_CB_HOTKEYS);
    seen.after_first = Enabled();
    d.Click(IDC_CB_HOTKEYS);
    seen.after_second = Enabled();
    d.Click(IDC_CB_HOTKEYS);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(seen.after_first, 0);
  EXPECT_EQ(seen.after_second, 1);
  EXPECT_EQ(Enabled(), 0);
  EXPECT_EQ(host.reregistered, 3);
  // No row was stored, since only Save stores rows.
  EXPECT_EQ(Stored("FULLSCREEN"), "(none)");
}

TEST_F(HotkeysDialog, CombinationHeldElsewhere_ShownTakenBesideItsRow) {
  HWND holder = CreateWindowExA(0, "STATIC", "holder", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  // Another window holds Ctrl+Shift+F5, the combination FULLSCREEN is about to ask for.
  ASSERT_TRUE(RegisterHotKey(holder, 1, MOD_CONTROL | MOD_SHIFT, VK_F5));
  // With hotkeys off, the start-up registration refuses nothing, so the label is empty when the
  // dialog opens.
  SetEnabled(0);
  WriteIniString(kCaptureSection, "FULLSCREEN", "1,0,1,F5");
  WriteIniString(kCaptureSection, "ACTIVEWINDOW", "1,0,1,F6");
  host.ReregisterHotkeys();  // as the main window did at start-up
  struct Seen {
    std::string at_open, after_enable, aw_after_enable, after_disable;
  } seen;
  RunDialog([&](const HotkeysDialogView& d) {
    seen.at_open = d.Text(IDC_LBL_TAKEN_FS);
    d.Click(IDC_CB_HOTKEYS);  // on: registers again, the held one is refused
    seen.after_enable = d.Text(IDC_LBL_TAKEN_FS);
    // Ctrl+Shift+F6 is free, so only the held row is marked.
    seen.aw_after_enable = d.Text(IDC_LBL_TAKEN_AW);
    d.Click(IDC_CB_HOTKEYS);  // off: nothing is tried
    seen.after_disable = d.Text(IDC_LBL_TAKEN_FS);
    // On again, so the last registration's refusal is still what the dialog reports when reopened.
    d.Click(IDC_CB_HOTKEYS);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(seen.at_open, "");
  EXPECT_EQ(seen.after_enable, kHotkeyTakenText);
  EXPECT_EQ(seen.aw_after_enable, "");
  EXPECT_EQ(seen.after_disable, "");

  // Reopened, the last registration's report is shown at once.
  std::string reopened;
  RunDialog([&](const HotkeysDialogView& d) {
    reopened = d.Text(IDC_LBL_TAKEN_FS);
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(reopened, kHotkeyTakenText);
  // The held combination is released, and its window destroyed, only after both dialogs are done.
  UnregisterHotKey(holder, 1);
  DestroyWindow(holder);
}

}  // namespace
}  // namespace ocelot::settings

// The Hotkeys dialog end to end: reached through "&Setup" > "&Ocelot" > "Hot&keys", its
// rows stored in "OCL.INI" and registered at once, "Enable Hotkeys" stored on its click,
// and a combination another program holds shown as taken.
#include <gtest/gtest.h>

#include <string>

#include "common/file_io.h"
#include "driver/dialog_controls.h"
#include "driver/main_window.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "imaging/codec.h"
#include "settings/configure_resource.h"
#include "settings/hotkeys_resource.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using settings::SettingsRecord;

namespace {
struct HotkeysSession {
  explicit HotkeysSession(const std::string& name) : s(name) {
    EXPECT_TRUE(CreateFolders(s.docs.DefaultWorkingFolder()));
    SettingsRecord r = SettingsRecord::Defaults();
    r.OutputMode = 2;    // "Capture Only"
    r.CaptureMode = 1;   // "Active Window": a Full Screen capture is the hotkey's doing
    r.TurnOffSound = 1;
    r.HotkeysEnabled = 1;
    settings::WriteSettings(folder(), r);
  }
  std::string folder() const { return s.docs.DefaultWorkingFolder(); }
  void WriteIni(const char* key, const char* value) const {
    WritePrivateProfileStringA("CAPTURE", key, value, s.docs.IniPath().c_str());
  }
  std::string Ini(const char* key) const {
    char text[64] = {};
    GetPrivateProfileStringA("CAPTURE", key, "(none)", text, sizeof text, s.docs.IniPath().c_str());
    return text;
  }
  int HotkeysEnabled() const { return settings::ReadSettings(folder()).HotkeysEnabled; }

  // The main window, started and shown.
  HWND Start() {
    if (!s.Start()) return nullptr;
    HWND main = s.WaitStarted();
    if (!main || !WaitFor([&] { return IsVisible(main); })) return nullptr;
    return main;
  }
  // "&Setup" > "&Ocelot", then a real click on "Hot&keys"; the open Hotkeys dialog.
  HWND OpenHotkeys() {
    if (!s.Pick({"&Setup", "&Ocelot"})) return nullptr;
    configure = s.app.WaitWindow("#32770", "Configuration");
    if (!configure || !WaitFor([&] { return IsVisible(configure); })) return nullptr;
    if (!WaitFor([&] { return IsControlEnabled(configure, IDC_BTN_SHORTCUT_KEYS); }, 5s)) return nullptr;
    ClickControl(configure, IDC_BTN_SHORTCUT_KEYS);
    HWND hotkeys = s.app.WaitWindow("#32770", "Hotkeys");
    if (!hotkeys || !WaitFor([&] { return IsVisible(hotkeys); })) return nullptr;
    return hotkeys;
  }
  // A real click on the button, then waits until the dialog is gone.
  bool CloseWith(HWND dialog, int button) {
    ClickControl(dialog, button);
    return WaitFor([&] { return !IsWindow(dialog); });
  }

  OcelotSession s;
  HWND configure = nullptr;
};

// One stand-in program holding a combination, ended with the test.
struct HotkeyHolder {
  explicit HotkeyHolder(const std::string& combination) {
    held = process.Start(ProgramFolder() + "\\hotkey_holder.exe", combination) &&
           WaitFor([&] { return IsVisible(process.WaitWindow("OcelotHotkeyHolder", nullptr, 10s)); });
  }
  OcelotProcess process;
  bool held = false;
};

}  // namespace

TEST(Hotkeys, CtrlShiftF5Saved_StoredAndCapturesFullScreen) {
  HotkeysSession t(TestName());
  ASSERT_TRUE(t.Start());
  HWND hotkeys = t.OpenHotkeys();
  ASSERT_TRUE(hotkeys);
  // The row was stored as Print Screen: the list shows empty, its boxes are off.
  EXPECT_EQ(ComboSelection(hotkeys, IDC_CBO_KEYS_FS), "");
  EXPECT_FALSE(IsControlEnabled(hotkeys, IDC_CB_CONTROL_FS));
  ASSERT_TRUE(ChooseComboEntry(hotkeys, IDC_CBO_KEYS_FS, "F5"));
  ASSERT_TRUE(WaitFor([&] { return IsControlEnabled(hotkeys, IDC_CB_CONTROL_FS); }, 5s)) << "the row did not react";
  ClickControl(hotkeys, IDC_CB_CONTROL_FS);
  ClickControl(hotkeys, IDC_CB_SHIFT_FS);
  ASSERT_TRUE(WaitFor([&] { return IsChecked(hotkeys, IDC_CB_CONTROL_FS) && IsChecked(hotkeys, IDC_CB_SHIFT_FS); }, 5s));
  EXPECT_FALSE(IsChecked(hotkeys, IDC_CB_ALT_FS));
  ASSERT_TRUE(t.CloseWith(hotkeys, IDC_BTN_SAVE));

  EXPECT_EQ(t.Ini("FULLSCREEN"), "1,0,1,F5");
  EXPECT_EQ(t.Ini("GLOBALHOTKEYS"), "0,0,0,0");
  EXPECT_EQ(t.Ini("WEBSCROLLER"), "0,0,0,0");
  ASSERT_TRUE(t.CloseWith(t.configure, IDCANCEL));

  HWND main = t.s.MainWindow();
  ASSERT_TRUE(main);
  PressKey(VK_F5, {VK_CONTROL, VK_SHIFT});
  ASSERT_TRUE(WaitFor([&] { return ListLines(main).size() == 1; }, 20s)) << "no capture";
  // The whole screen, although the selected mode is Active Window.
  const std::string pic = t.folder() + "\\pic1.bmp";
  ASSERT_TRUE(WaitFor([&] { return FileExists(pic); }));
  const auto image = imaging::ReadImageFile(pic);
  EXPECT_EQ(image.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(image.Height(), GetSystemMetrics(SM_CYSCREEN));
}

TEST(Hotkeys, PrintScreenChosen_ModifiersUncheckedAndDisabled) {
  HotkeysSession t(TestName());
  t.WriteIni("ACTIVEWINDOW", "1,1,0,q");
  ASSERT_TRUE(t.Start());
  HWND hotkeys = t.OpenHotkeys();
  ASSERT_TRUE(hotkeys);
  EXPECT_EQ(ComboSelection(hotkeys, IDC_CBO_KEYS_AW), "Q");
  EXPECT_TRUE(IsChecked(hotkeys, IDC_CB_CONTROL_AW));
  EXPECT_TRUE(IsChecked(hotkeys, IDC_CB_ALT_AW));
  EXPECT_TRUE(IsControlEnabled(hotkeys, IDC_CB_SHIFT_AW));

  ASSERT_TRUE(ChooseComboEntry(hotkeys, IDC_CBO_KEYS_AW, "PRTSCR"));
  ASSERT_TRUE(WaitFor([&] { return !IsControlEnabled(hotkeys, IDC_CB_CONTROL_AW); }, 5s)) << "the row did not react";
  for (int box : {IDC_CB_CONTROL_AW, IDC_CB_ALT_AW, IDC_CB_SHIFT_AW}) {
    EXPECT_FALSE(IsChecked(hotkeys, box)) << box;
    EXPECT_FALSE(IsControlEnabled(hotkeys, box)) << box;
  }
  ASSERT_TRUE(t.CloseWith(hotkeys, IDC_BTN_SAVE));
  EXPECT_EQ(t.Ini("ACTIVEWINDOW"), "0,0,0,0");
  ASSERT_TRUE(t.CloseWith(t.configure, IDCANCEL));

  // Reopened, the row shows empty with its boxes off.
  hotkeys = t.OpenHotkeys();
  ASSERT_TRUE(hotkeys);
  EXPECT_EQ(ComboSelection(hotkeys, IDC_CBO_KEYS_AW), "");
  EXPECT_FALSE(IsControlEnabled(hotkeys, IDC_CB_CONTROL_AW));
  ASSERT_TRUE(t.CloseWith(hotkeys, IDCANCEL));
  ASSERT_TRUE(t.CloseWith(t.configure, IDCANCEL));
}

TEST(Hotkeys, CombinationHeldByAnotherProgram_ShownTaken) {
  HotkeyHolder holder("Ctrl+Shift+F7");
  ASSERT_TRUE(holder.held);
  HotkeysSession t(TestName());
  t.WriteIni("FULLSCREEN", "1,0,1,F7");
  t.WriteIni("ACTIVEWINDOW", "1,0,1,F8");
  ASSERT_TRUE(t.Start());
  HWND hotkeys = t.OpenHotkeys();
  ASSERT_TRUE(hotkeys);
  EXPECT_EQ(ControlText(hotkeys, IDC_LBL_TAKEN_FS), "Taken by another program");
  EXPECT_EQ(ControlText(hotkeys, IDC_LBL_TAKEN_AW), "");
  EXPECT_EQ(ControlText(hotkeys, IDC_LBL_TAKEN_GCK), "");

  // Once the other program lets go, "Enable Hotkeys" off and on registers it.
  holder.process.Kill();
  ASSERT_TRUE(holder.process.WaitExit());
  ClickControl(hotkeys, IDC_CB_HOTKEYS);
  ASSERT_TRUE(WaitFor([&] { return !IsChecked(hotkeys, IDC_CB_HOTKEYS); }, 5s));
  ClickControl(hotkeys, IDC_CB_HOTKEYS);
  ASSERT_TRUE(WaitFor([&] { return IsChecked(hotkeys, IDC_CB_HOTKEYS); }, 5s));
  EXPECT_TRUE(WaitFor([&] { return ControlText(hotkeys, IDC_LBL_TAKEN_FS).empty(); }, 5s));
  ASSERT_TRUE(t.CloseWith(hotkeys, IDCANCEL));
  ASSERT_TRUE(t.CloseWith(t.configure, IDCANCEL));
  EXPECT_EQ(t.Ini("FULLSCREEN"), "1,0,1,F7");  // the text stays as it was stored
}

TEST(Hotkeys, EnableHotkeysUntickedThenCancel_StoredOff) {
  HotkeysSession t(TestName());
  ASSERT_TRUE(t.Start());
  HWND hotkeys = t.OpenHotkeys();
  ASSERT_TRUE(hotkeys);
  ASSERT_TRUE(IsChecked(hotkeys, IDC_CB_HOTKEYS));
  ClickControl(hotkeys, IDC_CB_HOTKEYS);
  ASSERT_TRUE(WaitFor([&] { return !IsChecked(hotkeys, IDC_CB_HOTKEYS); }, 5s));
  EXPECT_TRUE(WaitFor([&] { return t.HotkeysEnabled() == 0; }, 5s)) << "not stored on the click";
  ASSERT_TRUE(t.CloseWith(hotkeys, IDCANCEL));
  EXPECT_EQ(t.HotkeysEnabled(), 0);
  EXPECT_EQ(t.Ini("FULLSCREEN"), "(none)");  // Cancel stores no row
  ASSERT_TRUE(t.CloseWith(t.configure, IDCANCEL));
  EXPECT_EQ(t.HotkeysEnabled(), 0);
}

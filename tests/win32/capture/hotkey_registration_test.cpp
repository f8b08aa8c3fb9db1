/*
 * Tests RegisterCaptureHotkeys and UnregisterCaptureHotkeys against real system hotkey
 * registration on a hidden popup window. HotkeysEnabled comes from the record in a temporary
 * working folder, and the key strings come from OCL.INI in a temporary documents folder that
 * DocumentsFolderOverride makes the INI location. A registration is checked by injecting the key
 * and waiting for WM_HOTKEY, or by unregistering the id, which succeeds only if it was registered.
 * Print Screen, id 101, is expected even with hotkeys disabled, without an INI file, and before a
 * missing record throws.
 */
#include "capture/hotkey_registration.h"

#include <gtest/gtest.h>

#include <vector>

#include "capture/hotkeys.h"
#include "settings/hotkey_values.h"
#include "common/error.h"
#include "common/file_io.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "documents_folder_override.h"
#include "temp_folder.h"
#include "win/wait.h"

namespace ocelot::capture {
namespace {


class HotkeyRegistration : public ::testing::Test {
 protected:
  // The record must exist because registration reads HotkeysEnabled from it. The assert confirms
  // that IniPath points into the temporary documents folder, so the INI writes land there.
  void SetUp() override {
    window = CreateWindowExA(0, "STATIC", "hotkeys", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(window);
    settings::WriteDefaultSettings(working.path());
    ASSERT_EQ(settings::IniPath(), docs.path() + "\\OCL.INI");
  }
  // Releases whatever the window still holds before the window goes away.
  void TearDown() override {
    UnregisterCaptureHotkeys(window);
    DestroyWindow(window);
  }
  void SetEnabled(int value) {
    settings::ChangeSettings(working.path(), [&](settings::SettingsRecord& r) { r.HotkeysEnabled = value; });
  }
  // Whether the id is registered on the window: removing it succeeds only then. The id is
  // registered again afterwards by the caller when needed.
  bool Registered(int id) { return UnregisterHotKey(window, id) != FALSE; }

  // The WM_HOTKEY the window gets for the key press, or 0.
  int HotkeyIdFor(WORD vk, std::initializer_list<WORD> modifiers) {
    // Presses the modifiers in order, the key down and up, then releases the modifiers in reverse,
    // all in one SendInput batch. It then polls this window's queue for WM_HOTKEY for up to 2
    // seconds in 20 ms steps; wParam is the registered id.
    std::vector<INPUT> in;
    auto key = [&](WORD k, bool up) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = k;
      i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(k, MAPVK_VK_TO_VSC));
      i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      in.push_back(i);
    };
    for (WORD m : modifiers) key(m, false);
    key(vk, false);
    key(vk, true);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) key(*it, true);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    for (int waited = 0; waited < 2000; waited += 20) {
      MSG msg;
      if (PeekMessageA(&msg, window, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) return static_cast<int>(msg.wParam);
      Sleep(20);
    }
    return 0;
  }

  TempFolder docs;
  TempFolder working;
  // Declared after docs, and members are built in declaration order, so docs.path() already exists
  // here.
  DocumentsFolderOverride override_docs{docs.path()};
  HWND window = nullptr;
};

// Values are three modifier flags then a key name: "1,0,1,F9" comes as Ctrl+Shift+F9 and a
// lowercase q as Q. The values with key 0, with Home and with no key field are expected to leave
// the listed ids free.
TEST_F(HotkeyRegistration, Register_IniValues_OnlyRealKeysRegistered) {
  SetEnabled(1);
  settings::WriteIniString(settings::kCaptureSection, "FULLSCREEN", "1,0,1,F9");
  settings::WriteIniString(settings::kCaptureSection, "ACTIVEWINDOW", "0,0,0,q");
  settings::WriteIniString(settings::kCaptureSection, "UDRECTANGLE", "0,0,0,0");
  settings::WriteIniString(settings::kCaptureSection, "CIRCLE", "1,1,1,0");
  settings::WriteIniString(settings::kCaptureSection, "REPEATCIRCLE", "0,0,0,Home");
  settings::WriteIniString(settings::kCaptureSection, "ZOOMCAPTURE", "1,0,1");
  RegisterCaptureHotkeys(window, working.path());

  EXPECT_EQ(HotkeyIdFor(VK_F9, {VK_CONTROL, VK_SHIFT}), 107);
  EXPECT_EQ(HotkeyIdFor('Q', {}), 108);
  EXPECT_EQ(HotkeyIdFor(VK_SNAPSHOT, {}), 101);

  // Registered removes the id, so these checks come after the key presses.
  EXPECT_TRUE(Registered(101));
  EXPECT_TRUE(Registered(107));
  EXPECT_TRUE(Registered(108));
  for (int id : {111, 113, 114, 115, 119, 109, 110, 112, 116}) EXPECT_FALSE(Registered(id)) << id;
}

// With hotkeys disabled the FULLSCREEN value is ignored and only Print Screen is taken.
TEST_F(HotkeyRegistration, Register_HotkeysDisabled_OnlyPrintScreen) {
  SetEnabled(0);
  settings::WriteIniString(settings::kCaptureSection, "FULLSCREEN", "1,0,1,F9");
  RegisterCaptureHotkeys(window, working.path());
  EXPECT_EQ(HotkeyIdFor(VK_SNAPSHOT, {}), 101);
  EXPECT_TRUE(Registered(101));
  EXPECT_FALSE(Registered(107));
}

// Without an INI file no slot of kHotkeySlots is registered.
TEST_F(HotkeyRegistration, Register_NoIniFile_OnlyPrintScreen) {
  SetEnabled(1);
  ASSERT_FALSE(FileExists(settings::IniPath()));
  RegisterCaptureHotkeys(window, working.path());
  EXPECT_TRUE(Registered(101));
  for (const auto& slot : settings::kHotkeySlots) EXPECT_FALSE(Registered(slot.id)) << slot.ini_key;
}

// The second call drops F7 and takes F8 for the same id.
TEST_F(HotkeyRegistration, RegisterTwice_ChangedValue_FollowsNewValue) {
  SetEnabled(1);
  settings::WriteIniString(settings::kCaptureSection, "FULLSCREEN", "0,0,0,F7");
  RegisterCaptureHotkeys(window, working.path());
  settings::WriteIniString(settings::kCaptureSection, "FULLSCREEN", "0,0,0,F8");
  RegisterCaptureHotkeys(window, working.path());
  EXPECT_EQ(HotkeyIdFor(VK_F8, {}), 107);
}

// After unregistering, even Print Screen is released.
TEST_F(HotkeyRegistration, Unregister_AfterRegister_NoneLeft) {
  SetEnabled(1);
  settings::WriteIniString(settings::kCaptureSection, "GLOBALHOTKEYS", "1,0,0,G");
  settings::WriteIniString(settings::kCaptureSection, "WEBSCROLLER", "0,1,0,W");
  RegisterCaptureHotkeys(window, working.path());
  UnregisterCaptureHotkeys(window);
  for (int id : {101, 119, 116, 107}) EXPECT_FALSE(Registered(id)) << id;
}

// Another window holds Ctrl+Shift+F5. The call returns the ids it could not register, 107 and 116
// (lowercase f5 counts as F5), while 113 on F6 still registers and key 0 is not tried.
TEST_F(HotkeyRegistration, Register_CombinationHeldElsewhere_ReportedAndOthersRegistered) {
  HWND holder = CreateWindowExA(0, "STATIC", "holder", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(holder);
  ASSERT_TRUE(RegisterHotKey(holder, 1, MOD_CONTROL | MOD_SHIFT, VK_F5));
  SetEnabled(1);
  settings::WriteIniString(settings::kCaptureSection, "FULLSCREEN", "1,0,1,F5");    // held
  settings::WriteIniString(settings::kCaptureSection, "CIRCLE", "1,0,1,F6");        // free
  settings::WriteIniString(settings::kCaptureSection, "WEBSCROLLER", "1,0,1,f5");   // held too
  settings::WriteIniString(settings::kCaptureSection, "UDRECTANGLE", "1,0,1,0");    // never tried

  EXPECT_EQ(RegisterCaptureHotkeys(window, working.path()), (std::vector<int>{107, 116}));
  EXPECT_EQ(HotkeyIdFor(VK_F6, {VK_CONTROL, VK_SHIFT}), 113);

  // Once the other window lets it go, the next registration takes it and reports nothing.
  UnregisterHotKey(holder, 1);
  DestroyWindow(holder);
  // Clearing WEBSCROLLER leaves only FULLSCREEN wanting F5, so the empty result shows that it got
  // it.
  settings::WriteIniString(settings::kCaptureSection, "WEBSCROLLER", "0,0,0,0");
  EXPECT_EQ(RegisterCaptureHotkeys(window, working.path()), std::vector<int>{});
  EXPECT_EQ(HotkeyIdFor(VK_F5, {VK_CONTROL, VK_SHIFT}), 107);
}

// Registering again keys the window already holds is not reported as a failure.
TEST_F(HotkeyRegistration, Register_OwnEarlierRegistrations_NotReported) {
  SetEnabled(1);
  settings::WriteIniString(settings::kCaptureSection, "FULLSCREEN", "0,0,0,F7");
  EXPECT_EQ(RegisterCaptureHotkeys(window, working.path()), std::vector<int>{});
  EXPECT_EQ(RegisterCaptureHotkeys(window, working.path()), std::vector<int>{});
}

// A folder without a record: Print Screen is registered before the read throws Error.
TEST_F(HotkeyRegistration, Register_NoSettingsRecord_PrintScreenThenError) {
  TempFolder empty;
  EXPECT_THROW(RegisterCaptureHotkeys(window, empty.path()), Error);
  EXPECT_TRUE(Registered(101));
}

}  // namespace
}  // namespace ocelot::capture

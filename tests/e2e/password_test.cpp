// The tray password lock, seen from outside: the "Ocelot Password" prompt that guards the
// tray's "&Restore Ocelot", its double click and "E&xit".
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/text.h"
#include "driver/dialog_controls.h"
#include "driver/file_dialog.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "settings/password_resource.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using ocelot::settings::SettingsRecord;

namespace {
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A program whose tray is locked, started hidden, with the password file the
// administrator deployed (none when `password_file` is null).
struct LockedTray {
  explicit LockedTray(const char* password_file) : s(TestName()) {
    const std::string folder = s.docs.DefaultWorkingFolder();
    EXPECT_TRUE(CreateFolders(folder));
    SettingsRecord r = SettingsRecord::Defaults();
    r.StartMinimized = 1;
    r.TrayPassword = 1;
    settings::WriteSettings(folder, r);
    if (password_file) {
      const std::string text = password_file;
      WriteFileBytes(folder + "\\iconpw.dat", std::vector<std::uint8_t>(text.begin(), text.end()));
    }
  }
  HWND Start() {
    if (!s.Start()) return nullptr;
    return s.WaitStarted();
  }
  HWND WaitPrompt() { return WaitDialog(s.app, "Ocelot Password"); }
  // Types into the prompt and presses "Ok"; returns the message box it answers with.
  std::optional<MessageBoxInfo> Enter(HWND prompt, const std::string& password) {
    EXPECT_TRUE(TypeInto(prompt, IDC_ED_PASSWORD, password));
    EXPECT_TRUE(ClickControl(prompt, IDOK));
    std::optional<MessageBoxInfo> box;
    WaitFor([&] { return !IsWindow(prompt) || (box = WaitMessageBoxOnly(s.app, 0ms)).has_value(); });
    return box;
  }
  void ExpectRefused(HWND prompt, const std::string& password, const char* caption, const char* text) {
    auto box = Enter(prompt, password);
    ASSERT_TRUE(box.has_value()) << "no message for \"" << password << "\"";
    EXPECT_EQ(box->caption, caption);
    EXPECT_EQ(box->text, text);
    EXPECT_EQ(box->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(MessageBoxHasIcon(box->hwnd));
    ASSERT_TRUE(PressButton(*box, "OK"));
    ASSERT_TRUE(WaitClosed(box->hwnd));
    EXPECT_TRUE(IsVisible(prompt)) << "a refused password closed the prompt";
  }

  OcelotSession s;
};
}  // namespace

TEST(Password, RestoreAsksForThePasswordAndTakesItInCapitals) {
  LockedTray t("secret\r\n");
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(t.s.PickTrayMenu({"&Restore Ocelot"}));
  HWND prompt = t.WaitPrompt();
  ASSERT_NE(prompt, nullptr);

  // On top of every window, in the middle of the desktop, the typing masked.
  EXPECT_TRUE(GetWindowLongA(prompt, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT r;
  GetWindowRect(prompt, &r);
  EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
  EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 2);
  EXPECT_EQ(SendMessageA(GetDlgItem(prompt, IDC_ED_PASSWORD), EM_GETPASSWORDCHAR, 0, 0), '*');
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == prompt; }, 5s)) << "the prompt did not come to the front";

  t.ExpectRefused(prompt, "", "Warning", "Your password cannot be blank.");
  t.ExpectRefused(prompt, "secrets", "Error", "Incorrect password! Please try again.");
  EXPECT_FALSE(IsVisible(main));

  ASSERT_FALSE(t.Enter(prompt, "SECRET").has_value()) << "the right password was refused";
  EXPECT_TRUE(WaitClosed(prompt));
  EXPECT_TRUE(WaitFor([&] { return IsVisible(main); }, 5s));
}

TEST(Password, TrayExitCancelledKeepsRunningAndTheRightPasswordEnds) {
  LockedTray t("MiXed\r\n");  // written by hand, not by the program: compared without case all the same
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(t.s.PickTrayMenu({"E&xit"}));
  HWND prompt = t.WaitPrompt();
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(ClickControl(prompt, IDCANCEL));
  EXPECT_TRUE(WaitClosed(prompt));
  EXPECT_FALSE(t.s.app.WaitExit(1s)) << "a cancelled prompt ended the program";
  EXPECT_FALSE(IsVisible(main));

  ASSERT_TRUE(t.s.PickTrayMenu({"E&xit"}));
  prompt = t.WaitPrompt();
  ASSERT_NE(prompt, nullptr);
  ASSERT_FALSE(t.Enter(prompt, "mixed").has_value());
  EXPECT_TRUE(t.s.app.WaitExit(10s)) << "the right password did not let the program end";
}

TEST(Password, MissingPasswordFileIsReportedAndTheWindowStaysHidden) {
  LockedTray t(nullptr);
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(t.s.DoubleClickTrayIcon());
  HWND prompt = t.WaitPrompt();
  ASSERT_NE(prompt, nullptr);
  t.ExpectRefused(prompt, "anything", "Error", "Password file is missing. Please contact your Netword Administrator.");
  ASSERT_TRUE(ClickControl(prompt, IDCANCEL));
  EXPECT_TRUE(WaitClosed(prompt));
  EXPECT_FALSE(WaitFor([&] { return IsVisible(main); }, 2s));
  EXPECT_TRUE(t.s.app.Running());
}

TEST(Password, ClosingThePromptByItsCloseBoxIsACancel) {
  LockedTray t("secret\r\n");
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(t.s.DoubleClickTrayIcon());
  HWND prompt = t.WaitPrompt();
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(TypeInto(prompt, IDC_ED_PASSWORD, "secret"));
  ASSERT_TRUE(ClickCloseBox(prompt));
  EXPECT_TRUE(WaitClosed(prompt));
  EXPECT_FALSE(WaitFor([&] { return IsVisible(main); }, 2s));
}

// The tray password lock, seen from outside: "Password Protection" reached from the
// Configuration dialog, and the "Ocelot Password" prompt that guards the tray's
// "&Restore Ocelot", its double click and "E&xit".
#include <gtest/gtest.h>

#include <functional>

#include "common/file_io.h"
#include "common/text.h"
#include "driver/dialog_controls.h"
#include "driver/typing.h"
#include "driver/file_dialog.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "settings/configure_resource.h"
#include "settings/password_resource.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using ocelot::settings::SettingsRecord;

namespace {
// A program whose tray is locked, started hidden, with the password file the
// administrator deployed (none when `password_file` is null).
struct LockedTray {
  // Everything the program finds at start is written here, before Start runs: defaults with
  // StartMinimized and TrayPassword set to 1, saved in the default working folder, plus the
  // password file when one is given.
  explicit LockedTray(const char* password_file) : s(TestName()) {
    const std::string folder = s.docs.DefaultWorkingFolder();
    EXPECT_TRUE(CreateFolders(folder));
    SettingsRecord r = SettingsRecord::Defaults();
    r.StartMinimized = 1;
    r.TrayPassword = 1;
    settings::WriteSettings(folder, r);
    if (password_file) {
      // The file gets the text's bytes exactly, with no terminator added, so the caller's own line
      // end ("secret\r\n") is part of the file.
      const std::string text = password_file;
      WriteFileBytes(folder + "\\iconpw.dat", std::vector<std::uint8_t>(text.begin(), text.end()));
    }
  }
  // Null when the process does not start; otherwise whatever WaitStarted gives, which each test
  // asserts is not null.
  HWND Start() {
    if (!s.Start()) return nullptr;
    return s.WaitStarted();
  }
  HWND WaitPrompt() { return WaitDialog(s.app, "Ocelot Password"); }
  // Types into the prompt and presses "Ok"; returns the message box it answers with.
  std::optional<MessageBoxInfo> Enter(HWND prompt, const std::string& password) {
    EXPECT_TRUE(TypeInto(prompt, IDC_ED_PASSWORD, password));
    EXPECT_TRUE(ClickWhenReady(prompt, IDOK));
    std::optional<MessageBoxInfo> box;
    // Polls until the prompt window is gone or a message box shows. Each round checks for a box
    // with a 0ms wait. An empty result therefore means the prompt closed without answering, which
    // the tests read as the password being taken.
    WaitFor([&] { return !IsWindow(prompt) || (box = WaitMessageBoxOnly(s.app, 0ms)).has_value(); });
    return box;
  }
  // Each refusal must be a box with the given caption and text, a single "OK" button and an icon.
  // Once dismissed, the same prompt must still be up, so a test can try several passwords on one
  // prompt.
  void ExpectRefused(HWND prompt, const std::string& password, const char* caption, const char* text) {
    auto box = Enter(prompt, password);
    // The ASSERT macros here leave only this helper, not the calling test, so the caller carries
    // on after a failed check.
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

// The file holds lowercase "secret" while "SECRET" is typed and accepted, so the comparison
// ignores case. "secrets" is refused, so a word that merely starts with the stored one does not
// pass.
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
  // Integer centres must lie within 2 pixels of the screen's. On a 1024-wide screen the prompt's
  // centre x must fall between 510 and 514.
  EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
  EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 2);
  // EM_GETPASSWORDCHAR returns the masking character, which must be '*'.
  EXPECT_EQ(SendMessageA(GetDlgItem(prompt, IDC_ED_PASSWORD), EM_GETPASSWORDCHAR, 0, 0), '*');
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == prompt; }, 5s)) << "the prompt did not come to the front";

  // An empty entry gets a "Warning" box, while a wrong one gets an "Error" box, so blankness is
  // reported under its own caption.
  t.ExpectRefused(prompt, "", "Warning", "Your password cannot be blank.");
  t.ExpectRefused(prompt, "secrets", "Error", "Incorrect password! Please try again.");
  // Two refused attempts must not have brought the main window out of hiding.
  EXPECT_FALSE(IsVisible(main));

  // No box and a closed prompt means the password was accepted; the main window then has up to 5s
  // to appear.
  ASSERT_FALSE(t.Enter(prompt, "SECRET").has_value()) << "the right password was refused";
  EXPECT_TRUE(WaitClosed(prompt));
  EXPECT_TRUE(WaitFor([&] { return IsVisible(main); }, 5s));
}

TEST(Password, TrayExitCancelledKeepsRunningAndTheRightPasswordEnds) {
  // The file is written in mixed case and the typed "mixed" is accepted, so neither side's case
  // matters.
  LockedTray t("MiXed\r\n");  // written by hand, not by the program: compared without case all the same
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(t.s.PickTrayMenu({"E&xit"}));
  HWND prompt = t.WaitPrompt();
  ASSERT_NE(prompt, nullptr);
  // Cancel must close the prompt without ending the program. WaitExit(1s) returning false means it
  // was still running a second later.
  ASSERT_TRUE(ClickWhenReady(prompt, IDCANCEL));
  EXPECT_TRUE(WaitClosed(prompt));
  EXPECT_FALSE(t.s.app.WaitExit(1s)) << "a cancelled prompt ended the program";
  EXPECT_FALSE(IsVisible(main));

  ASSERT_TRUE(t.s.PickTrayMenu({"E&xit"}));
  prompt = t.WaitPrompt();
  ASSERT_NE(prompt, nullptr);
  ASSERT_FALSE(t.Enter(prompt, "mixed").has_value());
  // Only after the right password does the exit go ahead; up to 10s are allowed for the process to
  // end.
  EXPECT_TRUE(t.s.app.WaitExit(10s)) << "the right password did not let the program end";
}

TEST(Password, MissingPasswordFileIsReportedAndTheWindowStaysHidden) {
  // Null means no iconpw.dat is written at all, unlike an empty file.
  LockedTray t(nullptr);
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(t.s.DoubleClickTrayIcon());
  HWND prompt = t.WaitPrompt();
  ASSERT_NE(prompt, nullptr);
  // With no password file, even a non-blank entry is refused with the missing-file error, and the
  // prompt stays open.
  t.ExpectRefused(prompt, "anything", "Error", "Password file is missing. Please contact your Netword Administrator.");
  ASSERT_TRUE(ClickWhenReady(prompt, IDCANCEL));
  EXPECT_TRUE(WaitClosed(prompt));
  // WaitFor must time out: the window has to stay hidden for the full 2s.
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
  // The correct password is typed but never confirmed. Closing by the close box must act as Cancel
  // and leave the window hidden.
  ASSERT_TRUE(ClickCloseBox(prompt));
  EXPECT_TRUE(WaitClosed(prompt));
  EXPECT_FALSE(WaitFor([&] { return IsVisible(main); }, 2s));
}

namespace {
// A shown program and its Configuration dialog, opened from "&Setup" > "&Ocelot".
struct ConfigureSession {
  // change edits the default record before it is written, so each test states only the settings it
  // needs.
  explicit ConfigureSession(const std::function<void(SettingsRecord&)>& change, const char* password_file = nullptr)
      : s(TestName()) {
    folder = s.docs.DefaultWorkingFolder();
    EXPECT_TRUE(CreateFolders(folder));
    SettingsRecord r = SettingsRecord::Defaults();
    change(r);
    settings::WriteSettings(folder, r);
    if (password_file) {
      const std::string text = password_file;
      WriteFileBytes(folder + "\\iconpw.dat", std::vector<std::uint8_t>(text.begin(), text.end()));
    }
  }
  // Null unless the main window both appears and becomes visible.
  HWND StartShown() {
    if (!s.Start()) return nullptr;
    HWND main = s.WaitStarted();
    if (!main || !WaitFor([&] { return IsVisible(main); })) return nullptr;
    return main;
  }
  HWND OpenConfiguration() {
    if (!s.Pick({"&Setup", "&Ocelot"})) return nullptr;
    return WaitDialog(s.app, "Configuration");
  }
  // Ticks "Password Protect the System Tray" with a real click: "Password Protection" opens.
  HWND TickTrayPassword(HWND configuration) {
    // The box must start unticked; only a tick is expected to open "Password Protection".
    EXPECT_FALSE(IsChecked(configuration, IDC_CB_SYS_TRAY_PASSWORD));
    if (!ClickWhenReady(configuration, IDC_CB_SYS_TRAY_PASSWORD)) return nullptr;
    return WaitDialog(s.app, "Password Protection");
  }
  std::string PasswordFile() const {
    const std::string path = folder + "\\iconpw.dat";
    if (!FileExists(path)) return "<none>";
    const auto bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }
  // Fills the three edits (null: left as they are) and presses "&Save"; returns the message
  // box it answers with, nothing when the dialog closed.
  std::optional<MessageBoxInfo> Save(HWND dialog, const char* old_pw, const char* new_pw, const char* confirm) {
    // Null leaves that edit alone. An empty string is still typed, which is how a blank entry is
    // tested.
    if (old_pw) {
      EXPECT_TRUE(TypeInto(dialog, IDC_ED_OLD_PASSWORD, old_pw));
    }
    if (new_pw) {
      EXPECT_TRUE(TypeInto(dialog, IDC_ED_NEW_PASSWORD, new_pw));
    }
    if (confirm) {
      EXPECT_TRUE(TypeInto(dialog, IDC_ED_CONFIRM_PW, confirm));
    }
    EXPECT_TRUE(ClickWhenReady(dialog, IDOK));
    std::optional<MessageBoxInfo> box;
    // Same wait as LockedTray::Enter: an empty result means the dialog closed without a message.
    WaitFor([&] { return !IsWindow(dialog) || (box = WaitMessageBoxOnly(s.app, 0ms)).has_value(); });
    return box;
  }
  // Whether the box carries an icon varies by message. In these tests blank-password errors have
  // one, while mismatches and wrong old passwords do not.
  void ExpectRefused(const std::optional<MessageBoxInfo>& box, const char* text, bool icon) {
    ASSERT_TRUE(box.has_value()) << "no message, expected \"" << text << "\"";
    EXPECT_EQ(box->caption, "Error");
    EXPECT_EQ(box->text, text);
    EXPECT_EQ(box->buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(MessageBoxHasIcon(box->hwnd), icon);
    ASSERT_TRUE(PressButton(*box, "OK"));
    ASSERT_TRUE(WaitClosed(box->hwnd));
  }
  bool EditEmpty(HWND dialog, int id) const {
    // WM_GETTEXTLENGTH returning 0 means the edit holds no text.
    return SendMessageA(GetDlgItem(dialog, id), WM_GETTEXTLENGTH, 0, 0) == 0;
  }

  OcelotSession s;
  std::string folder;
};
}  // namespace

TEST(Password, TickingTheTrayBoxSetsAPasswordThatLocksTheTray) {
  ConfigureSession c([](SettingsRecord& r) {
    // OutputMode starts at 3 so the test can see it forced to 1 once the tray is locked.
    r.OutputMode = 3;  // "File"
    r.ShowAfterCapture = 1;
  });
  HWND main = c.StartShown();
  ASSERT_NE(main, nullptr);
  HWND cfg = c.OpenConfiguration();
  ASSERT_NE(cfg, nullptr);

  // Cancelled first: nothing is set and the box goes off again.
  HWND pw = c.TickTrayPassword(cfg);
  ASSERT_NE(pw, nullptr);
  // With no password file there is no old password to ask for, so both the old-password edit and
  // its label are disabled.
  EXPECT_FALSE(IsControlEnabled(pw, IDC_ED_OLD_PASSWORD)) << "no password file: nothing old to ask";
  EXPECT_FALSE(IsControlEnabled(pw, IDC_LBL_OLD_PASSWORD));
  EXPECT_EQ(ControlText(pw, IDC_LBL_PW_INFO),
            "This security feature is designed for administrators to prevent users from accessing Ocelot via the "
            "Systray.");
  EXPECT_EQ(ControlText(pw, IDC_LBL_PW_WARNING), "WARNING: Do not forget your password.");
  ASSERT_TRUE(ClickWhenReady(pw, IDCANCEL));
  ASSERT_TRUE(WaitClosed(pw));
  EXPECT_FALSE(IsChecked(cfg, IDC_CB_SYS_TRAY_PASSWORD));
  EXPECT_FALSE(IsChecked(cfg, IDC_CB_START_MINIMIZED));
  // Cancelling unticks the box, leaves Start Minimized off and writes no file.
  EXPECT_EQ(c.PasswordFile(), "<none>");

  pw = c.TickTrayPassword(cfg);
  ASSERT_NE(pw, nullptr);
  c.ExpectRefused(c.Save(pw, nullptr, "", ""), "Password cannot be blank.", true);
  c.ExpectRefused(c.Save(pw, nullptr, "Tiger", "Tigers"), "New password does not match. Please re-enter new password.",
                  false);
  // A mismatch empties both the new and the confirm edits before the next try.
  EXPECT_TRUE(c.EditEmpty(pw, IDC_ED_NEW_PASSWORD));
  EXPECT_TRUE(c.EditEmpty(pw, IDC_ED_CONFIRM_PW));
  // Twenty spaces count as blank, just like an empty edit.
  c.ExpectRefused(c.Save(pw, nullptr, "                    ", "                    "), "Password cannot be blank.",
                  true);
  // "Tiger" and "tIGER" count as a match, and the stored form is lowercase with CR LF:
  // "tiger\r\n".
  ASSERT_FALSE(c.Save(pw, nullptr, "Tiger", "tIGER").has_value());
  ASSERT_TRUE(WaitClosed(pw));
  EXPECT_EQ(c.PasswordFile(), "tiger\r\n");

  // A locked program starts hidden and shows no captures.
  EXPECT_TRUE(IsChecked(cfg, IDC_CB_SYS_TRAY_PASSWORD));
  // Locking the tray also ticks Start Minimized and turns Show After Capture off and disables it.
  EXPECT_TRUE(IsChecked(cfg, IDC_CB_START_MINIMIZED));
  EXPECT_FALSE(IsChecked(cfg, IDC_CB_SHOW_AFTER_CAPTURE));
  EXPECT_FALSE(IsControlEnabled(cfg, IDC_CB_SHOW_AFTER_CAPTURE));
  ASSERT_TRUE(ClickWhenReady(cfg, IDOK));
  ASSERT_TRUE(WaitClosed(cfg));
  // The record is read back only after Configuration's OK closes it; by then OutputMode is 1
  // instead of 3.
  const SettingsRecord r = settings::ReadSettings(c.folder);
  EXPECT_EQ(r.OutputMode, 1);  // "Print Only"
  EXPECT_EQ(r.StartMinimized, 1);
  EXPECT_EQ(r.ShowAfterCapture, 0);
  EXPECT_EQ(r.TrayPassword, 1);

  // The close box only hides the window, since the tray menu is used right after to bring it back.
  ASSERT_TRUE(ClickCloseBox(main));
  ASSERT_TRUE(WaitFor([&] { return !IsVisible(main); }));
  ASSERT_TRUE(c.s.PickTrayMenu({"&Restore Ocelot"}));
  HWND prompt = WaitDialog(c.s.app, "Ocelot Password");
  ASSERT_NE(prompt, nullptr);
  // The stored "tiger" unlocks with "TIGER", so the new password is compared without case from the
  // first use.
  ASSERT_TRUE(TypeInto(prompt, IDC_ED_PASSWORD, "TIGER"));
  ASSERT_TRUE(ClickWhenReady(prompt, IDOK));
  EXPECT_TRUE(WaitClosed(prompt));
  EXPECT_TRUE(WaitFor([&] { return IsVisible(main); }, 5s));
}

TEST(Password, ChangingThePasswordAsksForTheOldOne) {
  ConfigureSession c([](SettingsRecord&) {}, "secret\r\n");
  ASSERT_NE(c.StartShown(), nullptr);
  HWND cfg = c.OpenConfiguration();
  ASSERT_NE(cfg, nullptr);
  HWND pw = c.TickTrayPassword(cfg);
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(IsControlEnabled(pw, IDC_ED_OLD_PASSWORD));
  // A wrong old password empties all three edits and leaves the file as it was.
  c.ExpectRefused(c.Save(pw, "guess", "new1", "new1"), "Incorrect old password. Please re-enter old password.", false);
  for (int id : {IDC_ED_OLD_PASSWORD, IDC_ED_NEW_PASSWORD, IDC_ED_CONFIRM_PW}) EXPECT_TRUE(c.EditEmpty(pw, id)) << id;
  EXPECT_EQ(c.PasswordFile(), "secret\r\n");
  // "SeCrEt" matches the stored "secret", so the old password is also compared without case. The
  // new one is stored lowercased.
  ASSERT_FALSE(c.Save(pw, "SeCrEt", "New1", "new1").has_value());
  ASSERT_TRUE(WaitClosed(pw));
  EXPECT_EQ(c.PasswordFile(), "new1\r\n");
  EXPECT_TRUE(IsChecked(cfg, IDC_CB_SYS_TRAY_PASSWORD));
}

TEST(Password, ThePlaceholderWordTakesAnyOldPassword) {
  ConfigureSession c([](SettingsRecord&) {}, "quillpen\r\n");
  ASSERT_NE(c.StartShown(), nullptr);
  HWND cfg = c.OpenConfiguration();
  ASSERT_NE(cfg, nullptr);
  HWND pw = c.TickTrayPassword(cfg);
  ASSERT_NE(pw, nullptr);
  // The file holds "quillpen", yet the old password "whatever", which does not match it, is
  // accepted. "Fresh" is stored as "fresh\r\n".
  ASSERT_FALSE(c.Save(pw, "whatever", "Fresh", "Fresh").has_value());
  ASSERT_TRUE(WaitClosed(pw));
  EXPECT_EQ(c.PasswordFile(), "fresh\r\n");
}

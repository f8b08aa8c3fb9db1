// "Message Settings" through the Configuration dialog's "&Email Settings": the recipients
// and subject kept in "email.ini" of the documents folder's "Ocelot".
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/text.h"
#include "driver/dialog_controls.h"
#include "driver/typing.h"
#include "driver/file_dialog.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "settings/configure_resource.h"
#include "settings/message_settings_resource.h"

using namespace ocelot;
using namespace ocelot::e2e;

namespace {
struct MessageSettingsSession {
  MessageSettingsSession() : s(TestName()) {}
  // The file sits in the default working folder under the documents path, not in whatever working
  // folder the settings name; the second test depends on this.
  std::string Ini() const { return s.docs.DefaultWorkingFolder() + "\\email.ini"; }
  std::string Value(const char* section, const char* key) const {
    char buf[512] = {};
    GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, Ini().c_str());
    return buf;
  }
  // Returns null if the process cannot start, no main window appears, or the main window never
  // becomes visible.
  HWND Start() {
    if (!s.Start()) return nullptr;
    HWND main = s.WaitStarted();
    if (!main || !WaitFor([&] { return IsVisible(main); })) return nullptr;
    return main;
  }
  // "&Setup" > "&Ocelot", then "&Email Settings".
  HWND Open() {
    // The Configuration dialog is opened once and kept. Later calls only press "&Email Settings"
    // again, because the dialog stays up after "Message Settings" closes.
    if (!configuration) {
      if (!s.Pick({"&Setup", "&Ocelot"})) return nullptr;
      configuration = WaitDialog(s.app, "Configuration");
      if (!configuration) return nullptr;
    }
    // The button must be enabled before it is clicked; null means the dialog could not be reached.
    if (!IsControlEnabled(configuration, IDC_BTN_EMAIL_SETTINGS) || !ClickWhenReady(configuration, IDC_BTN_EMAIL_SETTINGS))
      return nullptr;
    return WaitDialog(s.app, "Message Settings");
  }
  // Types both fields (null: left as they are), presses "&Save" and answers the message.
  std::optional<MessageBoxInfo> Save(HWND dialog, const char* to, const char* subject) {
    // Failures are recorded with EXPECT rather than ASSERT because ASSERT cannot be used in a
    // function that returns a value. The caller checks the returned box instead.
    if (to) {
      EXPECT_TRUE(TypeInto(dialog, IDC_EDT_TO, to));
    }
    if (subject) {
      EXPECT_TRUE(TypeInto(dialog, IDC_EDT_SUBJECT, subject));
    }
    EXPECT_TRUE(ClickWhenReady(dialog, IDOK));
    // Waits up to 5 s for the only message box. Without one, nullopt is returned and nothing is
    // pressed.
    auto box = WaitMessageBoxOnly(s.app, 5s);
    if (box) {
      EXPECT_TRUE(MessageBoxHasIcon(box->hwnd));
      EXPECT_TRUE(PressButton(*box, "OK"));
      EXPECT_TRUE(WaitClosed(box->hwnd));
    }
    return box;
  }

  OcelotSession s;
  // Null until the first Open finds the Configuration dialog.
  HWND configuration = nullptr;
};
}  // namespace

TEST(MessageSettings, QuotedNamesStayWholeAndShowBackJoinedByCommas) {
  MessageSettingsSession m;
  ASSERT_NE(m.Start(), nullptr);
  HWND dialog = m.Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, IDC_EDT_TO), "");
  EXPECT_EQ(ControlText(dialog, IDC_EDT_SUBJECT), "");

  // A To field of spaces only is rejected: the error keeps the dialog open, and no file is
  // created.
  auto box = m.Save(dialog, "   ", nullptr);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Error");
  EXPECT_EQ(box->text, "To field cannot be blank.");
  ASSERT_TRUE(IsVisible(dialog));
  EXPECT_FALSE(FileExists(m.Ini()));

  // The quoted name and the address after it become separate entries: TO1 loses its quotes and TO2
  // keeps its angle brackets. The subject is stored trimmed of its spaces.
  box = m.Save(dialog, "\"Jane Doe\" <jane@x.org>, bob@y.org", "  Weekly shots  ");
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Settings");
  EXPECT_EQ(box->text, "Email settings have been saved.");
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_EQ(m.Value("Recipients", "TO1"), "Jane Doe");
  EXPECT_EQ(m.Value("Recipients", "TO2"), "<jane@x.org>");
  EXPECT_EQ(m.Value("Recipients", "TO3"), "bob@y.org");
  EXPECT_EQ(m.Value("Recipients", "TO4"), "<none>");
  EXPECT_EQ(m.Value("Subject", "Line"), "Weekly shots");

  dialog = m.Open();
  ASSERT_NE(dialog, nullptr);
  // Read back, the entries are joined by bare commas, and the quotes are put back around the name.
  EXPECT_EQ(ControlText(dialog, IDC_EDT_TO), "\"Jane Doe\",<jane@x.org>,bob@y.org");
  EXPECT_EQ(ControlText(dialog, IDC_EDT_SUBJECT), "Weekly shots");

  // A shorter list leaves the longer one's keys, and they show again; a blank subject is
  // stored empty.
  box = m.Save(dialog, "\"Doe, Jane\",solo@x.org", "   ");
  ASSERT_TRUE(box.has_value());
  ASSERT_TRUE(WaitClosed(dialog));
  // The quotes keep "Doe, Jane" as one entry despite its comma. TO3 survives from the three-entry
  // save before.
  EXPECT_EQ(m.Value("Recipients", "TO1"), "Doe, Jane");
  EXPECT_EQ(m.Value("Recipients", "TO2"), "solo@x.org");
  EXPECT_EQ(m.Value("Recipients", "TO3"), "bob@y.org");
  EXPECT_EQ(m.Value("Subject", "Line"), "");
  dialog = m.Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, IDC_EDT_TO), "\"Doe, Jane\",solo@x.org,bob@y.org");
  EXPECT_EQ(ControlText(dialog, IDC_EDT_SUBJECT), "");

  // "&Cancel" stores nothing.
  ASSERT_TRUE(TypeInto(dialog, IDC_EDT_TO, "other@x.org"));
  // Text typed before Cancel must not reach the file.
  ASSERT_TRUE(ClickWhenReady(dialog, IDCANCEL));
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_EQ(m.Value("Recipients", "TO1"), "Doe, Jane");
}

TEST(MessageSettings, EmailIniStaysInTheDocumentsFolderWhateverTheWorkingFolder) {
  MessageSettingsSession m;
  // A second working folder inside the documents path, which the settings will point to.
  const std::string elsewhere = m.s.docs.Path() + "\\Elsewhere";
  // The folder must exist before the settings ini can be written into it.
  ASSERT_TRUE(CreateFolders(m.s.docs.DefaultWorkingFolder()));
  // Makes the program's working folder "Elsewhere" before it starts.
  WritePrivateProfileStringA("WORKINGPATH", "PATH", elsewhere.c_str(), m.s.docs.IniPath().c_str());
  ASSERT_NE(m.Start(), nullptr);
  HWND dialog = m.Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(m.Save(dialog, "a@x.org", "Hi").has_value());
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_EQ(m.Value("Recipients", "TO1"), "a@x.org");
  // Saving still went to the documents folder's email.ini, and nothing was written into the
  // configured folder.
  EXPECT_FALSE(FileExists(elsewhere + "\\email.ini"));
}

TEST(MessageSettings, AnOddFileOpensWithWhatItHolds) {
  MessageSettingsSession m;
  ASSERT_TRUE(CreateFolders(m.s.docs.DefaultWorkingFolder()));
  // No "Subject" section, a line that is no entry, an overlong value and no last line end.
  const std::string text = "[Recipients]\r\njunk\r\nTO1=a@x.org\r\nTO2=" + std::string(3000, 'x');
  // Written as raw bytes, so the file holds exactly these lines, with no line end after the last
  // one.
  WriteFileBytes(m.Ini(), std::vector<std::uint8_t>(text.begin(), text.end()));
  ASSERT_NE(m.Start(), nullptr);
  HWND dialog = m.Open();
  ASSERT_NE(dialog, nullptr);
  const int length = static_cast<int>(SendMessageA(GetDlgItem(dialog, IDC_EDT_TO), WM_GETTEXTLENGTH, 0, 0));
  EXPECT_EQ(length, 8 + 3000);
  // Only the start is compared: TO1, the joining comma, and the first of the long value.
  EXPECT_EQ(ControlText(dialog, IDC_EDT_TO).substr(0, 10), "a@x.org,xx");
  // With no "Subject" section, the subject opens empty.
  EXPECT_EQ(ControlText(dialog, IDC_EDT_SUBJECT), "");
  ASSERT_TRUE(ClickWhenReady(dialog, IDCANCEL));
  EXPECT_TRUE(WaitClosed(dialog));
}

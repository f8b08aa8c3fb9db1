// The Configuration dialog, Configuration Folder Location and About Ocelot, through the
// real menu and real clicks.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "common/file_io.h"
#include "common/text.h"
#include "driver/dialog_controls.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "imaging/codec.h"
#include "settings/configure_resource.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using settings::SettingsRecord;

namespace {
// The Startup folder, where the program looks for it.
std::string StartupFolder() {
  char buf[MAX_PATH] = {};
  DWORD size = sizeof buf;
  // Reads the per-user Shell Folders value named Startup into a buffer whose size is given in
  // bytes; any failure, including a value longer than MAX_PATH, gives an empty string, which the
  // shortcut test refuses before building the link path.
  if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                   "Startup", RRF_RT_REG_SZ, nullptr, buf, &size) != ERROR_SUCCESS)
    return {};
  return buf;
}

// The three fields read from a shortcut file: the stored target path, its description text and its
// working folder ("Start in"). The shortcut test compares them with the program's executable,
// "Ocelot" and the program folder.
struct LinkFacts {
  std::string target;
  std::string description;
  std::string start_in;
};
// Initialises COM for this call only, creates a shell link object, loads the file through its
// IPersistFile interface and copies the three fields out. Any failed step (COM start, object
// creation, interface query, or Load on a missing or unreadable file) leaves the result as
// nullopt. Interfaces are released in reverse order, and CoUninitialize always follows a
// successful CoInitialize.
std::optional<LinkFacts> ReadShortcut(const std::string& path) {
  if (FAILED(CoInitialize(nullptr))) return std::nullopt;
  std::optional<LinkFacts> facts;
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      wchar_t wide[MAX_PATH] = {};
      // IPersistFile::Load takes a wide path, so the ANSI path is converted with the active code
      // page; paths longer than MAX_PATH are cut at the buffer.
      MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
      if (SUCCEEDED(file->Load(wide, STGM_READ))) {
        // The buffers start zeroed, so a getter that writes nothing yields an empty string rather
        // than stale bytes.
        char target[MAX_PATH] = {}, description[MAX_PATH] = {}, start_in[MAX_PATH] = {};
        // SLGP_RAWPATH asks for the path as it was stored, without expanding environment
        // variables, so it can be compared directly with the executable path.
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetDescription(description, MAX_PATH);
        link->GetWorkingDirectory(start_in, MAX_PATH);
        facts = LinkFacts{target, description, start_in};
      }
      file->Release();
    }
    link->Release();
  }
  CoUninitialize();
  return facts;
}

// A started program whose working folder holds the record the test prepared.
class ConfigureSession {
 public:
  // Creates the working folder and writes a default record, altered by the optional callback,
  // before the program is started. The program therefore reads the test's settings at startup, so
  // a session must be built before Start is called. A failed folder creation is reported but does
  // not stop the test.
  explicit ConfigureSession(const std::string& name, void (*prepare)(SettingsRecord&) = nullptr) : s(name) {
    EXPECT_TRUE(CreateFolders(Work()));
    SettingsRecord r = SettingsRecord::Defaults();
    if (prepare) prepare(r);
    settings::WriteSettings(Work(), r);
  }
  std::string Work() const { return s.docs.DefaultWorkingFolder(); }
  // Reads the record back from disk on every call, so it shows only what the program has actually
  // saved, not what the dialog currently shows.
  SettingsRecord Record() const { return settings::ReadSettings(Work()); }

  // Returns nullptr only if the launch fails. The visibility wait's result is not checked, so a
  // window that never shows is still returned.
  HWND Start() {
    if (!s.Start()) return nullptr;
    main = s.WaitStarted();
    WaitFor([&] { return IsVisible(main); });
    return main;
  }
  // "&Setup" > "&Ocelot": the dialog once it is on the screen.
  HWND OpenConfiguration() {
    // Returns nullptr if the menu pick fails; otherwise it waits for a window captioned
    // "Configuration" in the program's process.
    if (!s.Pick({"&Setup", "&Ocelot"})) return nullptr;
    return WaitDialog(s.app, "Configuration");
  }
  // "&Save" or "&Cancel", and the dialog gone.
  bool Close(HWND dialog, int button) { return ClickControl(dialog, button) && WaitClosed(dialog); }

  OcelotSession s;
  // Main window handle, set by Start; nullptr until then.
  HWND main = nullptr;
};

// The box the program shows now, answered with OK.
::testing::AssertionResult ExpectBox(const OcelotProcess& app, const std::string& caption, const std::string& text) {
  // The box is always answered with OK, even when caption or text differ, so a wrong box cannot
  // block later steps. On a mismatch the failure is returned without waiting for the box to close.
  const auto box = WaitMessageBoxOnly(app);
  if (!box) return ::testing::AssertionFailure() << "no message box for \"" << text << "\"";
  const bool right = box->caption == caption && box->text == text;
  PressButton(*box, "OK");
  if (!right) return ::testing::AssertionFailure() << "box \"" << box->caption << "\": \"" << box->text << "\"";
  WaitClosed(box->hwnd);
  return ::testing::AssertionSuccess();
}

}  // namespace

// The record starts with "D:\Shots"; an edit holding only spaces counts as blank and is saved as
// "C:\".
TEST(Configure, SaveWithABlankDefaultFolderStoresCapitalCRoot) {
  ConfigureSession c(TestName(), [](SettingsRecord& r) { r.SetDefaultSaveFolder("D:\\Shots"); });
  ASSERT_NE(c.Start(), nullptr);
  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, IDC_EDT_DEFAULT_SAVE), "D:\\Shots");
  SetControlText(dialog, IDC_EDT_DEFAULT_SAVE, "   ");
  ASSERT_TRUE(c.Close(dialog, IDOK));
  EXPECT_EQ(c.Record().DefaultSaveFolder(), "C:\\");
}

// Every field set here is kept unchanged through the dialog's Save, including an output mode that
// the dialog's own list cannot show.
TEST(Configure, SaveCarriesTheHiddenSettingsThroughAndStoresTheBoxes) {
  ConfigureSession c(TestName(), [](SettingsRecord& r) {
    r.OutputMode = 6;  // "MS PowerPoint": not in the dialog's list
    r.CaptureMode = 12;
    r.CaptureFormat = 4;
    r.ReservedField = 7;
    r.HotkeysEnabled = 1;
  });
  ASSERT_NE(c.Start(), nullptr);
  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsChecked(dialog, IDC_OPT_WHAT_YOU_SEE_IS_WHAT_YOU_GET));
  EXPECT_TRUE(IsChecked(dialog, IDC_CB_CONFIRMATION));
  // The tray password box without a password file: "Password Protection" cancelled leaves
  // it off (stored 0) and "Show Image After Capture" disabled, until another release on the
  // box (here the right button) enables it again.
  ASSERT_TRUE(ClickControl(dialog, IDC_CB_SYS_TRAY_PASSWORD));
  HWND password = WaitDialog(c.s.app, "Password Protection");
  ASSERT_NE(password, nullptr);
  ASSERT_TRUE(ClickControl(password, IDCANCEL));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(password); }));
  EXPECT_FALSE(IsChecked(dialog, IDC_CB_SYS_TRAY_PASSWORD));
  EXPECT_FALSE(IsControlEnabled(dialog, IDC_CB_SHOW_AFTER_CAPTURE));
  // Waits until the Configuration dialog accepts input again after the password dialog closes,
  // before the right click below is sent to it.
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(dialog) != FALSE; }));
  RECT box;
  // The click point is 8 pixels in from the box's left edge at its vertical centre, in the screen
  // coordinates GetWindowRect gives.
  GetWindowRect(GetDlgItem(dialog, IDC_CB_SYS_TRAY_PASSWORD), &box);
  RightClickAt(POINT{box.left + 8, (box.top + box.bottom) / 2});
  ASSERT_TRUE(WaitFor([&] { return IsControlEnabled(dialog, IDC_CB_SHOW_AFTER_CAPTURE); }, 5s));
  // Choosing "Fit to page" is what stores PrintImageSize as 2, checked below.
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_OPT_FIT_TO_PAGE, true));
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_GRAY_SCALE, true));
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_SHOW_AFTER_CAPTURE, true));
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_TURN_OFF_SOUND, true));
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_DATE_TIME, true));
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_CONFIRMATION, false));
  ASSERT_TRUE(c.Close(dialog, IDOK));

  const SettingsRecord r = c.Record();
  // These five values were never shown in the dialog and must come back exactly as prepared.
  EXPECT_EQ(r.OutputMode, 6);
  EXPECT_EQ(r.CaptureMode, 12);
  EXPECT_EQ(r.CaptureFormat, 4);
  EXPECT_EQ(r.ReservedField, 7);
  EXPECT_EQ(r.HotkeysEnabled, 1);
  EXPECT_EQ(r.PrintImageSize, 2);
  EXPECT_EQ(r.GrayScale, 1);
  EXPECT_EQ(r.ShowAfterCapture, 1);
  EXPECT_EQ(r.TurnOffSound, 1);
  EXPECT_EQ(r.PrintDateTime, 1);
  EXPECT_EQ(r.ConfirmUnsavedOnExit, 0);
  // The password prompt was cancelled, so the tray password stays 0. Negative was never touched
  // and stays 0.
  EXPECT_EQ(r.TrayPassword, 0);
  EXPECT_EQ(r.Negative, 0);

  // Cancel stores nothing.
  dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  // The reopened dialog reflects the saved record. The Negative tick below is then discarded by
  // Cancel, leaving the stored value at 0.
  EXPECT_TRUE(IsChecked(dialog, IDC_OPT_FIT_TO_PAGE));
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_NEGATIVE, true));
  ASSERT_TRUE(c.Close(dialog, IDCANCEL));
  EXPECT_EQ(c.Record().Negative, 0);
}

TEST(Configure, StartWithWindowsMakesTheStartupShortcutAndUntickingRemovesItEvenWhenTheSaveStops) {
  const std::string startup = StartupFolder();
  ASSERT_FALSE(startup.empty());
  // Any leftover shortcut is removed first, so the checks below prove that this run created it.
  const std::string link = startup + "\\Ocelot.lnk";
  RemoveFile(link);
  ConfigureSession c(TestName());
  ASSERT_NE(c.Start(), nullptr);

  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_START_WINDOWS, true));
  ASSERT_TRUE(c.Close(dialog, IDOK));
  EXPECT_EQ(c.Record().StartWithWindows, 1);
  const auto facts = ReadShortcut(link);
  ASSERT_TRUE(facts.has_value());
  // Paths are compared without regard to case. The target must be the running executable and
  // "Start in" must be the program folder.
  EXPECT_TRUE(EqualsIgnoreCase(facts->target, c.s.Exe())) << facts->target;
  EXPECT_EQ(facts->description, "Ocelot");
  EXPECT_TRUE(EqualsIgnoreCase(facts->start_in, ProgramFolder())) << facts->start_in;

  // Unticked, then the save stops at the blank editor path: the shortcut is gone anyway,
  // the record keeps its value and the dialog stays open.
  dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsChecked(dialog, IDC_CB_START_WINDOWS));
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_START_WINDOWS, false));
  // The editor path edit is disabled while "use editor" is unticked; ticking the box enables both
  // the edit and its browse button.
  EXPECT_FALSE(IsControlEnabled(dialog, IDC_EDITOR_PATH));
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_EDITOR, true));
  EXPECT_TRUE(IsControlEnabled(dialog, IDC_EDITOR_PATH));
  EXPECT_TRUE(IsControlEnabled(dialog, IDC_BTN_BROWSE));
  // OK with the editor box ticked and an empty path is refused with an error box. The Startup
  // shortcut has already been removed by then, while the record still holds the previous values.
  ASSERT_TRUE(ClickControl(dialog, IDOK));
  EXPECT_TRUE(ExpectBox(c.s.app, "Error", "Image Editor Path cannot be blank."));
  EXPECT_TRUE(IsVisible(dialog));
  EXPECT_FALSE(FileExists(link));
  EXPECT_EQ(c.Record().StartWithWindows, 1);
  EXPECT_EQ(c.Record().UseExternalEditor, 0);

  // With a path the save goes through and "editor.dat" holds it.
  SetControlText(dialog, IDC_EDITOR_PATH, "C:\\Tools\\paint.exe");
  ASSERT_TRUE(c.Close(dialog, IDOK));
  EXPECT_EQ(c.Record().StartWithWindows, 0);
  EXPECT_EQ(c.Record().UseExternalEditor, 1);
  const auto editor = ReadFileBytes(c.Work() + "\\editor.dat");
  // editor.dat holds the path followed by CR LF.
  EXPECT_EQ(std::string(editor.begin(), editor.end()), "C:\\Tools\\paint.exe\r\n");
  RemoveFile(link);
}

TEST(Configure, ADefaultFolderThatHoldsTheWorkingFolderIsRefused) {
  ConfigureSession c(TestName());
  ASSERT_NE(c.Start(), nullptr);
  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  // The documents folder contains the working folder, so choosing it as the default save folder is
  // refused. Negative is ticked so that a refused save can be seen to store nothing.
  SetControlText(dialog, IDC_EDT_DEFAULT_SAVE, c.s.docs.Path());  // the working folder's parent
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_NEGATIVE, true));
  ASSERT_TRUE(ClickControl(dialog, IDOK));
  EXPECT_TRUE(ExpectBox(c.s.app, "Error",
                        "This folder is reserved for program or temporary files only. Please select another folder."));
  EXPECT_TRUE(IsVisible(dialog));
  EXPECT_EQ(c.Record().Negative, 0);  // nothing stored

  // A drive root is accepted whatever drive the working folder is on.
  SetControlText(dialog, IDC_EDT_DEFAULT_SAVE, ToLower(c.Work().substr(0, 3)));
  // The first three characters of the working folder make its drive root, e.g. "C:\Docs\Ocelot"
  // gives "c:\" after ToLower. It is stored exactly as typed, in lower case.
  ASSERT_TRUE(c.Close(dialog, IDOK));
  EXPECT_EQ(c.Record().DefaultSaveFolder(), ToLower(c.Work().substr(0, 3)));
  EXPECT_EQ(c.Record().Negative, 1);
}

TEST(Configure, ConfigurationFolderRefusesWindowsAndProgramFoldersAndMovesToANewOne) {
  ConfigureSession c(TestName());
  // A folder whose path names no "Ocelot" (the test's documents folder does).
  const std::string parent = "C:\\cfg-e2e-elsewhere";
  // A configuration file left from an earlier run is deleted, so its existence later proves that
  // this move wrote it.
  RemoveFile(parent + "\\Ocelot\\ocelot.cfg");
  // "MyOcelotFiles" contains "Ocelot" as part of a name, which is enough for it to be taken
  // unchanged.
  const std::string named = parent + "\\MyOcelotFiles";
  ASSERT_TRUE(CreateFolders(named));
  HWND main = c.Start();
  ASSERT_NE(main, nullptr);
  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ClickControl(dialog, IDC_BTN_CONFIG_FOLDER));
  HWND folder = WaitDialog(c.s.app, "Configuration Folder Location");
  ASSERT_NE(folder, nullptr);
  // The location dialog opens holding the current working folder, with OK enabled.
  EXPECT_EQ(ControlText(folder, IDC_ED_WORK_PATH), c.Work());
  EXPECT_TRUE(IsControlEnabled(folder, IDOK));
  SetControlText(folder, IDC_ED_WORK_PATH, "  ");
  // Disabling OK for a whitespace-only path happens after the text changes, so the test polls for
  // up to 5 seconds.
  EXPECT_TRUE(WaitFor([&] { return !IsControlEnabled(folder, IDOK); }, 5s));

  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  // A new folder inside the Windows folder is refused, and the refusal happens before anything is
  // created.
  const std::string inside_windows = std::string(windows) + "\\OcelotData";
  SetControlText(folder, IDC_ED_WORK_PATH, inside_windows);
  ASSERT_TRUE(ClickControl(folder, IDOK));
  EXPECT_TRUE(ExpectBox(c.s.app, "Error", "You cannot save to same folder as Windows."));
  EXPECT_FALSE(FolderExists(inside_windows));

  SetControlText(folder, IDC_ED_WORK_PATH, ProgramFolder());
  ASSERT_TRUE(ClickControl(folder, IDOK));
  EXPECT_TRUE(ExpectBox(c.s.app, "Error", "You cannot save to same folder as Ocelot."));
  // After refusing the program folder, the location dialog stays open for another choice.
  EXPECT_TRUE(IsVisible(folder));

  // "&Browse": a folder with "Ocelot" in its path is taken as it is...
  ASSERT_TRUE(ClickControl(folder, IDC_BTN_CNP_BROWSE));
  HWND browser = WaitFolderBrowser(c.s.app);
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(ChooseFolder(browser, c.s.app.Pid(), named));
  ASSERT_TRUE(WaitFor([&] { return EqualsIgnoreCase(ControlText(folder, IDC_ED_WORK_PATH), named); }))
      << ControlText(folder, IDC_ED_WORK_PATH);
  // ...one without gets an "Ocelot" folder inside it.
  ASSERT_TRUE(ClickControl(folder, IDC_BTN_CNP_BROWSE));
  browser = WaitFolderBrowser(c.s.app);
  ASSERT_NE(browser, nullptr);
  ASSERT_TRUE(ChooseFolder(browser, c.s.app.Pid(), parent));
  // The parent folder's path has no "Ocelot" in it, so the browse result becomes parent +
  // "\Ocelot".
  const std::string moved = parent + "\\Ocelot";
  ASSERT_TRUE(WaitFor([&] { return EqualsIgnoreCase(ControlText(folder, IDC_ED_WORK_PATH), moved); }))
      << ControlText(folder, IDC_ED_WORK_PATH);
  ASSERT_TRUE(ClickControl(folder, IDOK));
  ASSERT_TRUE(WaitClosed(folder));
  // OK moves the configuration at once: the ini file's WORKINGPATH/PATH names the new folder,
  // which now holds ocelot.cfg and a Catalogs folder.
  EXPECT_TRUE(EqualsIgnoreCase(IniValue(c.s.docs.IniPath(), "WORKINGPATH", "PATH"), moved));
  EXPECT_TRUE(FileExists(moved + "\\ocelot.cfg"));
  EXPECT_TRUE(FolderExists(moved + "\\Catalogs"));
  // Cancelling the Configuration dialog does not undo the folder move, which the capture below
  // depends on.
  ASSERT_TRUE(c.Close(dialog, IDCANCEL));

  // The next capture lands in the new folder.
  ChooseListEntry(main, kOutputModeId, 2);  // "Capture Only"
  // Waiting for output mode 2 to appear in the new folder's record shows that settings are now
  // written there.
  ASSERT_TRUE(WaitFor([&] { return settings::ReadSettings(moved).OutputMode == 2; }));
  PressKey(VK_SNAPSHOT);
  // The capture counts only once pic1.bmp exists and decodes with a nonzero width. An exception
  // from reading a file still being written counts as not ready, and the wait allows up to 15
  // seconds.
  EXPECT_TRUE(WaitFor([&] {
    try {
      return FileExists(moved + "\\pic1.bmp") && imaging::ReadImageFile(moved + "\\pic1.bmp").Width() > 0;
    } catch (const std::exception&) {
      return false;
    }
  }, 15s));
  EXPECT_FALSE(FileExists(c.Work() + "\\pic1.bmp"));
  // The program is stopped before its folder tree is removed; the error_code overload of
  // remove_all reports failures instead of throwing.
  c.s.app.Kill();
  std::error_code ec;
  std::filesystem::remove_all(parent, ec);
}

TEST(Configure, AboutShowsTheProgramsFileVersion) {
  ConfigureSession c(TestName());
  ASSERT_NE(c.Start(), nullptr);
  ASSERT_TRUE(c.s.Pick({"&Help", "&About"}));
  HWND about = WaitDialog(c.s.app, "About Ocelot");
  ASSERT_NE(about, nullptr);
  // The project's version, four numbers, a zero minor shown as "00".
  std::vector<std::string> parts;
  std::stringstream version(OCELOT_E2E_PROJECT_VERSION);
  for (std::string part; std::getline(version, part, '.');) parts.push_back(part);
  while (parts.size() < 4) parts.push_back("0");
  if (parts[1] == "0") parts[1] = "00";
  EXPECT_EQ(ControlText(about, IDC_LBL_ABOUT_VERSION),
            "Ocelot Summit v:" + parts[0] + "." + parts[1] + "." + parts[2] + "." + parts[3]);
  EXPECT_EQ(ControlText(about, IDC_LBL_ABOUT_NAME), "Ocelot");
  ASSERT_TRUE(ClickControl(about, IDOK));
  EXPECT_TRUE(WaitClosed(about));
}

TEST(Configure, SelectPutsTheChosenProgramInTheEditorPathAndCancellingUnticksTheBox) {
  ConfigureSession c(TestName());
  ASSERT_NE(c.Start(), nullptr);
  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  // Browse stays disabled until the editor box is ticked.
  EXPECT_FALSE(IsControlEnabled(dialog, IDC_BTN_BROWSE));
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_EDITOR, true));

  ASSERT_TRUE(ClickControl(dialog, IDC_BTN_BROWSE));
  HWND files = WaitFileDialog(c.s.app);
  ASSERT_NE(files, nullptr);
  // Choosing the program's own executable in the file dialog puts that path into the editor path
  // edit.
  SaveFileDialogAs(files, c.s.Exe());
  ASSERT_TRUE(WaitFor([&] { return EqualsIgnoreCase(ControlText(dialog, IDC_EDITOR_PATH), c.s.Exe()); }))
      << ControlText(dialog, IDC_EDITOR_PATH);
  EXPECT_TRUE(IsChecked(dialog, IDC_CB_EDITOR));

  ASSERT_TRUE(ClickControl(dialog, IDC_BTN_BROWSE));
  files = WaitFileDialog(c.s.app);
  ASSERT_NE(files, nullptr);
  // Cancelling the file dialog unticks the editor box and disables both its edit and its browse
  // button. A save afterwards stores 0 and writes no editor.dat.
  CancelFileDialog(files);
  ASSERT_TRUE(WaitFor([&] { return !IsChecked(dialog, IDC_CB_EDITOR); }));
  EXPECT_FALSE(IsControlEnabled(dialog, IDC_EDITOR_PATH));
  EXPECT_FALSE(IsControlEnabled(dialog, IDC_BTN_BROWSE));
  ASSERT_TRUE(c.Close(dialog, IDOK));
  EXPECT_EQ(c.Record().UseExternalEditor, 0);
  EXPECT_FALSE(FileExists(c.Work() + "\\editor.dat"));
}

TEST(Configure, BrowseOfTheDefaultFolderPutsThePickedFolderInTheEdit) {
  ConfigureSession c(TestName());
  const std::string shots = "C:\\cfg-e2e-shots";
  ASSERT_TRUE(CreateFolders(shots));
  ASSERT_NE(c.Start(), nullptr);
  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ClickControl(dialog, IDC_BTN_BROWSE_DEFAULT));
  HWND browser = WaitFolderBrowser(c.s.app);
  ASSERT_NE(browser, nullptr);
  const auto texts = StaticTexts(browser);
  // The folder browser's static texts must include the title "Default Save Image Folder".
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Default Save Image Folder"), texts.end());
  ASSERT_TRUE(ChooseFolder(browser, c.s.app.Pid(), shots));
  ASSERT_TRUE(WaitFor([&] { return EqualsIgnoreCase(ControlText(dialog, IDC_EDT_DEFAULT_SAVE), shots); }));
  ASSERT_TRUE(c.Close(dialog, IDOK));
  EXPECT_TRUE(EqualsIgnoreCase(c.Record().DefaultSaveFolder(), shots));
  c.s.app.Kill();
  // RemoveDirectoryA deletes only an empty folder, and the test put nothing in this one.
  RemoveDirectoryA(shots.c_str());
}

TEST(Configure, TheHelpButtonSaysSoWhenTheHelpFileIsMissing) {
  // The test only runs when no help file sits beside the program, since otherwise Help would open
  // it instead of showing an error.
  if (FileExists(ProgramFolder() + "\\ochelp.chm")) GTEST_SKIP() << "the help file is built beside the program";
  ConfigureSession c(TestName());
  ASSERT_NE(c.Start(), nullptr);
  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ClickControl(dialog, IDC_BTN_HELP));
  const auto box = WaitMessageBoxOnly(c.s.app);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Error");
  // The error box names the missing help file, and the Configuration dialog stays open after the
  // box is dismissed.
  EXPECT_NE(box->text.find("ochelp.chm"), std::string::npos) << box->text;
  PressButton(*box, "OK");
  ASSERT_TRUE(WaitClosed(box->hwnd));
  EXPECT_TRUE(IsVisible(dialog));
  ASSERT_TRUE(c.Close(dialog, IDCANCEL));
}

TEST(Configure, AConfigurationFolderThatCannotBeMadeLeavesTheProgramOnTheOldFolder) {
  // Output mode 2 is preset so that the Print Screen capture at the end writes pic1.bmp straight
  // into the working folder.
  ConfigureSession c(TestName(), [](SettingsRecord& r) { r.OutputMode = 2; });  // "Capture Only"
  ASSERT_NE(c.Start(), nullptr);
  const std::string ini_before = IniValue(c.s.docs.IniPath(), "WORKINGPATH", "PATH");
  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ClickControl(dialog, IDC_BTN_CONFIG_FOLDER));
  HWND folder = WaitDialog(c.s.app, "Configuration Folder Location");
  ASSERT_NE(folder, nullptr);
  const std::string unreachable = "Q:\\nowhere\\Ocelot";  // a drive the machine does not have
  SetControlText(folder, IDC_ED_WORK_PATH, unreachable);
  ASSERT_TRUE(ClickControl(folder, IDOK));
  // The error box names the path that could not be created. The location dialog still closes, and
  // the ini file keeps its old working path.
  EXPECT_TRUE(ExpectBox(c.s.app, "Error", "Error creating folder (directory): " + unreachable));
  ASSERT_TRUE(WaitClosed(folder));
  EXPECT_EQ(IniValue(c.s.docs.IniPath(), "WORKINGPATH", "PATH"), ini_before);
  ASSERT_TRUE(c.Close(dialog, IDCANCEL));

  PressKey(VK_SNAPSHOT);
  EXPECT_TRUE(WaitFor([&] {
    try {
      // The capture lands in the old working folder, which shows the program is still using it.
      return FileExists(c.Work() + "\\pic1.bmp") && imaging::ReadImageFile(c.Work() + "\\pic1.bmp").Width() > 0;
    } catch (const std::exception&) {
      return false;
    }
  }, 15s));
}

TEST(Configure, AStoredFormatOutsideTheListIsWarnedAboutAndKept) {
  // Format 9 lies outside the dialog's format list. Saving shows a warning but still closes the
  // dialog, keeping 9 and storing the ticked user-name box.
  ConfigureSession c(TestName(), [](SettingsRecord& r) { r.CaptureFormat = 9; });
  ASSERT_NE(c.Start(), nullptr);
  HWND dialog = c.OpenConfiguration();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_USER_NAME, true));
  ASSERT_TRUE(ClickControl(dialog, IDOK));
  EXPECT_TRUE(ExpectBox(c.s.app, "Warning", "Please select a Default Graphic Format."));
  ASSERT_TRUE(WaitClosed(dialog));  // the save goes on
  EXPECT_EQ(c.Record().CaptureFormat, 9);
  EXPECT_EQ(c.Record().PrintUserName, 1);
}

// Image catalogs: the catalog manager, the catalog picker and the catalog commands of the
// main window, driven through the real dialogs, buttons and menu items.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "catalog/catalog_resource.h"
#include "commands/command_ids.h"
#include "common/file_io.h"
#include "common/text.h"
#include "driver/dialog_controls.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/toolbar.h"
#include "driver/typing.h"
#include "imaging/codec.h"
#include "settings/settings_file.h"
#include "win/input_box_resource.h"

using namespace ocelot;
using namespace ocelot::e2e;
using settings::SettingsRecord;

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr int kNoteMemoId = 402;  // the memo of the new-note dialog
constexpr char kCharactersMessage[] = "Please use only A through Z, 0 through 9, hyphen, space.";
const std::vector<std::string> kCatalogMenu = {"&File", "Image &Catalogs"};

struct Record {
  std::string path;
  std::string url;
  bool operator==(const Record&) const = default;
};

// The ".alb" layout: per record a length byte and 255 characters of path, then the same
// for the web address.
Bytes EncodeRecords(const std::vector<Record>& records) {
  Bytes out;
  for (const auto& r : records) {
    Bytes rec(512, 0);
    rec[0] = static_cast<std::uint8_t>(r.path.size());
    std::copy(r.path.begin(), r.path.end(), rec.begin() + 1);
    rec[256] = static_cast<std::uint8_t>(r.url.size());
    std::copy(r.url.begin(), r.url.end(), rec.begin() + 257);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

std::vector<Record> DecodeRecords(const Bytes& bytes) {
  std::vector<Record> out;
  for (std::size_t at = 0; at + 512 <= bytes.size(); at += 512) {
    const auto* rec = bytes.data() + at;
    out.push_back({std::string(reinterpret_cast<const char*>(rec + 1), rec[0]),
                   std::string(reinterpret_cast<const char*>(rec + 257), rec[256])});
  }
  return out;
}

// A session with its Catalogs folder and a folder "out" beside the working folder for
// images saved elsewhere (the current save folder).
class CatalogSession {
 public:
  explicit CatalogSession(const std::string& name) : s(name) {
    EXPECT_TRUE(CreateFolders(Catalogs()));
    EXPECT_TRUE(CreateFolders(Out()));
    SettingsRecord r = SettingsRecord::Defaults();
    r.SetDefaultSaveFolder(Out());
    r.TurnOffSound = 1;
    settings::WriteSettings(Work(), r);
  }
  std::string Work() const { return s.docs.DefaultWorkingFolder(); }
  std::string Work(const std::string& file) const { return Work() + "\\" + file; }
  std::string Catalogs() const { return Work("Catalogs"); }
  std::string CatalogFile(const std::string& name) const { return Catalogs() + "\\" + name + ".alb"; }
  std::string Out() const { return s.docs.Path() + "\\out"; }
  std::string Out(const std::string& file) const { return Out() + "\\" + file; }

  std::string Image(const std::string& path) const {
    imaging::WriteImageFile(path, Gradient(24, 16));
    return path;
  }
  void WriteCatalog(const std::string& name, const std::vector<Record>& records) const {
    WriteFileBytes(CatalogFile(name), EncodeRecords(records));
  }
  std::vector<Record> Records(const std::string& name) const { return DecodeRecords(ReadFileBytes(CatalogFile(name))); }

  HWND Start() {
    if (!s.Start()) return nullptr;
    main = s.MainWindow();
    WaitFor([&] { return IsVisible(main); });
    return main;
  }
  std::string CatalogStatus() const { return StatusPartText(main, s.app.Pid(), 1); }
  int LineOf(const std::string& name) const {
    const auto lines = ListLines(main);
    const auto it = std::find(lines.begin(), lines.end(), name);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
  ::testing::AssertionResult PickCatalogMenu(const std::string& item) const {
    return s.Pick({kCatalogMenu[0], kCatalogMenu[1], item});
  }
  std::optional<MenuItem> CatalogMenuItem(const std::string& item) const {
    return MenuBarItem(main, {kCatalogMenu[0], kCatalogMenu[1], item});
  }

  // The manager (with lbCatalogs) or the picker (with lbCatNames): both are "Image Catalogs".
  HWND WaitCatalogDialog(int list_id, Duration timeout = 15s) const {
    HWND found = nullptr;
    WaitFor([&] {
      for (HWND w : TopLevelWindows(s.app.Pid(), "#32770", "Image Catalogs"))
        if (IsVisible(w) && GetDlgItem(w, list_id)) found = w;
      return found != nullptr;
    }, timeout);
    return found;
  }
  std::optional<MessageBoxInfo> Box() const { return WaitMessageBoxOnly(s.app); }
  // The next message box must say this; it is answered with the button.
  ::testing::AssertionResult Expect(const std::string& caption, const std::string& text,
                                    const std::string& button = "OK") const {
    const auto box = Box();
    if (!box) return ::testing::AssertionFailure() << "no message box for: " << text;
    if (box->caption != caption || box->text != text)
      return ::testing::AssertionFailure() << "box \"" << box->caption << "\": " << box->text;
    if (!PressButton(*box, button) || !WaitClosed(box->hwnd))
      return ::testing::AssertionFailure() << "no button " << button;
    return ::testing::AssertionSuccess();
  }
  // Once the program has handled a message sent after the last click, its answer to it
  // is complete.
  void Settle(HWND window) const {
    DWORD_PTR r = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &r);
  }

  OcelotSession s;
  HWND main = nullptr;
};

std::vector<std::string> ListBoxLines(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::string> out;
  const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // Read as wide text: the system converts it across processes.
    wchar_t wide[256] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
    char buf[512] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, buf, sizeof buf, nullptr, nullptr);
    out.emplace_back(buf);
  }
  return out;
}

// A real click (or double click) on the line of a dialog's list box that shows the text.
bool ClickListLine(HWND dialog, int id, const std::string& text, bool twice = false) {
  HWND list = GetDlgItem(dialog, id);
  const auto lines = ListBoxLines(dialog, id);
  const auto it = std::find(lines.begin(), lines.end(), text);
  if (it == lines.end()) return false;
  const auto line = static_cast<WPARAM>(it - lines.begin());
  RECT r{};
  if (SendMessageA(list, LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&r)) == LB_ERR) return false;
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
  const POINT p{r.left + 12, (r.top + r.bottom) / 2};
  // A dialog whose message box has just closed takes clicks a moment later.
  if (!WaitFor([&] { return IsWindowEnabled(dialog) != FALSE; }, 5s)) return false;
  if (twice) {
    DoubleClickAt(p);
    return true;
  }
  ClickAt(p);
  return WaitFor([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == static_cast<LRESULT>(line); }, 5s);
}

HWND WaitInputBox(const CatalogSession& w) { return WaitDialog(w.s.app, "Create New Catalog"); }

// File > Image Catalogs > Open, a click on the catalog's line and "Open": the manager
// (which then closes), or nullptr when a step failed.
HWND OpenFromManager(const CatalogSession& w, const std::string& name) {
  if (!w.PickCatalogMenu("&Open")) return nullptr;
  HWND manager = w.WaitCatalogDialog(IDC_LB_CATALOGS);
  if (!manager || !ClickListLine(manager, IDC_LB_CATALOGS, name) || !ClickWhenReady(manager, IDC_BTN_OPEN))
    return nullptr;
  return manager;
}

}  // namespace

TEST(Catalog, ManagerCreatesRenamesDeletesAndOpensCatalogs) {
  CatalogSession w(TestName());
  const std::string t1 = w.Image(w.Out("t1.bmp"));
  w.WriteCatalog("Trips", {{t1, ""}});
  // A file the listing skips (not plainly archived) that a rename must not replace.
  const Bytes hidden = EncodeRecords({{w.Out("secret.bmp"), ""}});
  WriteFileBytes(w.CatalogFile("Hidden"), hidden);
  SetFileAttributesA(w.CatalogFile("Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
  ASSERT_NE(w.Start(), nullptr);

  // Remove and Close wait for an open catalog.
  ASSERT_TRUE(w.CatalogMenuItem("Clo&se").has_value());
  EXPECT_FALSE(w.CatalogMenuItem("Clo&se")->enabled);
  EXPECT_FALSE(w.CatalogMenuItem("&Remove Image(s)")->enabled);
  EXPECT_TRUE(w.CatalogMenuItem("&Open")->enabled);

  ASSERT_TRUE(ClickToolbarButton(w.main, w.s.app.Pid(), IDM_CATALOGOPEN));
  HWND manager = w.WaitCatalogDialog(IDC_LB_CATALOGS);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(ListBoxLines(manager, IDC_LB_CATALOGS), (std::vector<std::string>{"Trips"}));
  for (int id : {IDC_BTN_OPEN, IDC_BTN_DELETE, IDC_BTN_RENAME}) EXPECT_TRUE(IsControlEnabled(manager, id)) << id;

  // Create: each refusal shows its message and asks again with the answer kept.
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_CREATE));
  HWND ask = WaitInputBox(w);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ControlText(ask, IDC_LBL_INPUT_PROMPT), "Catalog Name");
  const struct {
    std::string typed;
    std::string message;
  } refused[] = {
      {"Bad.Name", kCharactersMessage},
      {" trips ", "The catalog trips already exists. Please use another name."},
      {std::string(51, 'x'), "Please keep the name under 50 characters."},
  };
  for (const auto& r : refused) {
    SetControlText(ask, IDC_ED_INPUT, r.typed);
    ASSERT_TRUE(ClickWhenReady(ask, IDOK));
    ASSERT_TRUE(w.Expect("Error", r.message)) << r.typed;
    ask = WaitInputBox(w);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ControlText(ask, IDC_ED_INPUT), r.typed);
  }
  SetControlText(ask, IDC_ED_INPUT, "Holidays 2004");
  ASSERT_TRUE(ClickWhenReady(ask, IDOK));
  ASSERT_TRUE(WaitFor([&] { return ListBoxLines(manager, IDC_LB_CATALOGS).size() == 2; }));
  EXPECT_EQ(ListBoxLines(manager, IDC_LB_CATALOGS), (std::vector<std::string>{"Trips", "Holidays 2004"}));
  EXPECT_TRUE(FileExists(w.CatalogFile("Holidays 2004")));
  EXPECT_TRUE(ReadFileBytes(w.CatalogFile("Holidays 2004")).empty());

  // Rename, no catalog open: another listed name is refused in this branch's words.
  ASSERT_TRUE(ClickListLine(manager, IDC_LB_CATALOGS, "Holidays 2004"));
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_RENAME));
  HWND rename = WaitDialog(w.s.app, "Rename Catalog");
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(ControlText(rename, IDC_ED_CAT_NAME), "Holidays 2004");
  SetControlText(rename, IDC_ED_CAT_NAME, "trips");
  ASSERT_TRUE(ClickWhenReady(rename, IDOK));
  ASSERT_TRUE(w.Expect("Error", "The catalog trips already exists, please choose another name."));
  // Onto a file that is there but not listed: nothing changes and neither file is lost.
  rename = WaitDialog(w.s.app, "Rename Catalog");
  ASSERT_NE(rename, nullptr);
  SetControlText(rename, IDC_ED_CAT_NAME, "Hidden");
  ASSERT_TRUE(ClickWhenReady(rename, IDOK));
  ASSERT_TRUE(WaitClosed(rename));
  w.Settle(manager);
  EXPECT_EQ(ReadFileBytes(w.CatalogFile("Hidden")), hidden);
  EXPECT_TRUE(FileExists(w.CatalogFile("Holidays 2004")));
  EXPECT_EQ(ListBoxLines(manager, IDC_LB_CATALOGS), (std::vector<std::string>{"Trips", "Holidays 2004"}));
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_RENAME));
  rename = WaitDialog(w.s.app, "Rename Catalog");
  ASSERT_NE(rename, nullptr);
  SetControlText(rename, IDC_ED_CAT_NAME, "Summer");
  ASSERT_TRUE(ClickWhenReady(rename, IDOK));
  ASSERT_TRUE(WaitFor([&] { return FileExists(w.CatalogFile("Summer")); }));
  EXPECT_FALSE(FileExists(w.CatalogFile("Holidays 2004")));
  EXPECT_EQ(ListBoxLines(manager, IDC_LB_CATALOGS), (std::vector<std::string>{"Trips", "Summer"}));

  // Delete asks first; No keeps the catalog.
  ASSERT_TRUE(ClickListLine(manager, IDC_LB_CATALOGS, "Summer"));
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_DELETE));
  ASSERT_TRUE(w.Expect("Warning", "Are you sure you want to delete Summer?", "No"));
  w.Settle(manager);
  EXPECT_TRUE(FileExists(w.CatalogFile("Summer")));
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_DELETE));
  ASSERT_TRUE(w.Expect("Warning", "Are you sure you want to delete Summer?", "Yes"));
  ASSERT_TRUE(WaitFor([&] { return !FileExists(w.CatalogFile("Summer")); }));
  EXPECT_EQ(ListBoxLines(manager, IDC_LB_CATALOGS), (std::vector<std::string>{"Trips"}));

  // A double click opens the catalog: its image joins the list and the status bar names it.
  ASSERT_TRUE(ClickListLine(manager, IDC_LB_CATALOGS, "Trips", true));
  ASSERT_TRUE(WaitClosed(manager));
  ASSERT_TRUE(WaitFor([&] { return ListLines(w.main) == std::vector<std::string>{"t1.bmp"}; }));
  EXPECT_EQ(w.CatalogStatus(), "Catalog: Trips");
  EXPECT_TRUE(w.CatalogMenuItem("Clo&se")->enabled);

  // The open catalog cannot be deleted; renamed, it stays open under its new name.
  ASSERT_TRUE(w.PickCatalogMenu("&Open"));
  manager = w.WaitCatalogDialog(IDC_LB_CATALOGS);
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(ClickListLine(manager, IDC_LB_CATALOGS, "Trips"));
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_DELETE));
  ASSERT_TRUE(
      w.Expect("Error", "The catalog Trips is currently open. You must close it before it can be deleted."));
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_RENAME));
  rename = WaitDialog(w.s.app, "Rename Catalog");
  ASSERT_NE(rename, nullptr);
  ASSERT_TRUE(ClickWhenReady(rename, IDOK));  // its own name, while it is open
  ASSERT_TRUE(w.Expect("Error", "The catalog Trips already exists. Please use another name."));
  rename = WaitDialog(w.s.app, "Rename Catalog");
  ASSERT_NE(rename, nullptr);
  SetControlText(rename, IDC_ED_CAT_NAME, "Journeys");
  ASSERT_TRUE(ClickWhenReady(rename, IDOK));
  ASSERT_TRUE(WaitFor([&] { return w.CatalogStatus() == "Catalog: Journeys"; }));
  EXPECT_EQ(w.Records("Journeys"), (std::vector<Record>{{t1, ""}}));
  EXPECT_FALSE(FileExists(w.CatalogFile("Trips")));
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_EXIT));
  ASSERT_TRUE(WaitClosed(manager));

  // Close takes the catalog's lines out and clears the status text.
  ASSERT_TRUE(w.PickCatalogMenu("Clo&se"));
  ASSERT_TRUE(WaitFor([&] { return ListLines(w.main).empty(); }));
  EXPECT_EQ(w.CatalogStatus(), "");
  EXPECT_FALSE(w.CatalogMenuItem("Clo&se")->enabled);
  EXPECT_TRUE(FileExists(t1));
}

TEST(Catalog, CatalogWhoseFilesAreGone_WarnsAndKeepsTheOpenOne_RemoveAsksAndRemoves) {
  CatalogSession w(TestName());
  const std::string a = w.Image(w.Out("a.bmp")), b = w.Image(w.Out("b.bmp"));
  w.Image(w.Work("pic1.bmp"));
  // Trips ends in a torn record, as a copy cut short leaves it.
  Bytes trips = EncodeRecords({{a, "http://example.test/a"}, {b, ""}});
  trips.insert(trips.end(), 100, 'x');
  WriteFileBytes(w.CatalogFile("Trips"), trips);
  w.WriteCatalog("Lost", {{w.Out("gone1.bmp"), ""}, {w.Out("gone2.bmp"), ""}});
  ASSERT_NE(w.Start(), nullptr);

  ASSERT_TRUE(w.PickCatalogMenu("&Open"));
  HWND manager = w.WaitCatalogDialog(IDC_LB_CATALOGS);
  ASSERT_NE(manager, nullptr);
  // Open without a choice first.
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_OPEN));
  ASSERT_TRUE(w.Expect("Error", "Please select a catalog"));
  ASSERT_TRUE(ClickListLine(manager, IDC_LB_CATALOGS, "Trips"));
  ASSERT_TRUE(ClickWhenReady(manager, IDC_BTN_OPEN));
  ASSERT_TRUE(WaitClosed(manager));
  ASSERT_TRUE(WaitFor([&] { return ListLines(w.main) == std::vector<std::string>{"pic1.bmp", "a.bmp", "b.bmp"}; }));

  manager = OpenFromManager(w, "Lost");
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(w.Expect("Warning", "There are no images in the catalog Lost."));
  ASSERT_TRUE(WaitClosed(manager));
  w.Settle(w.main);
  EXPECT_EQ(w.CatalogStatus(), "Catalog: Trips");
  EXPECT_EQ(ListLines(w.main), (std::vector<std::string>{"pic1.bmp", "a.bmp", "b.bmp"}));
  EXPECT_TRUE(ReadFileBytes(w.CatalogFile("Lost")).empty());  // the missing files left it

  // Remove asks; No keeps everything, Yes takes the image out of the catalog and the list.
  SelectLines(w.main, {w.LineOf("a.bmp")});
  ASSERT_TRUE(w.PickCatalogMenu("&Remove Image(s)"));
  ASSERT_TRUE(w.Expect("Warning", "Are you sure you want to remove the selected image(s) from the \rTrips catalog?",
                       "No"));
  w.Settle(w.main);
  EXPECT_EQ(w.Records("Trips").size(), 2u);
  SelectLines(w.main, {w.LineOf("a.bmp"), w.LineOf("pic1.bmp")});
  ASSERT_TRUE(w.PickCatalogMenu("&Remove Image(s)"));
  ASSERT_TRUE(w.Expect("Warning", "Are you sure you want to remove the selected image(s) from the \rTrips catalog?",
                       "Yes"));
  ASSERT_TRUE(WaitFor([&] { return ListLines(w.main) == std::vector<std::string>{"pic1.bmp", "b.bmp"}; }));
  EXPECT_EQ(w.Records("Trips"), (std::vector<Record>{{b, ""}}));
  EXPECT_TRUE(FileExists(a));

  ASSERT_TRUE(w.PickCatalogMenu("Clo&se"));
  ASSERT_TRUE(WaitFor([&] { return ListLines(w.main) == std::vector<std::string>{"pic1.bmp"}; }));
  EXPECT_EQ(w.CatalogStatus(), "");
}

TEST(Catalog, SaveToCatalog_CreatesTheFirstCatalogRecordsTheImageAndAsksForItsNote) {
  OcelotProcess browser;
  ASSERT_TRUE(browser.Start(ProgramFolder() + "\\fake_browser.exe"));
  HWND browser_window = browser.WaitWindow("IEFrame", nullptr, 10s);
  ASSERT_NE(browser_window, nullptr);

  CatalogSession w(TestName());
  SettingsRecord r = settings::ReadSettings(w.Work());
  r.OutputMode = 2;
  r.CaptureMode = 1;
  r.StartMinimized = 1;
  settings::WriteSettings(w.Work(), r);
  ASSERT_TRUE(w.s.Start());
  w.main = w.s.WaitStarted();
  ASSERT_NE(w.main, nullptr);
  // Two captures of the web page: both carry its address.
  for (const char* expected : {"pic1.bmp", "pic2.bmp"}) {
    SetForegroundWindow(browser_window);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == browser_window; }, 5s));
    PressKey(VK_SNAPSHOT);
    ASSERT_TRUE(WaitFor([&] { return w.LineOf(expected) >= 0; }, 15s)) << expected;
  }
  ASSERT_TRUE(w.s.PickTrayMenu({"&Restore Ocelot"}));
  ASSERT_TRUE(WaitFor([&] { return IsVisible(w.main); }, 5s));

  // No catalog yet: the picker first asks for one, with its own wording of a bad name.
  SelectLines(w.main, {w.LineOf("pic1.bmp")});
  ASSERT_TRUE(w.s.Pick({"&File", "&Save to catalog"}));
  HWND ask = WaitInputBox(w);
  ASSERT_NE(ask, nullptr);
  SetControlText(ask, IDC_ED_INPUT, "web:finds");
  ASSERT_TRUE(ClickWhenReady(ask, IDOK));
  ASSERT_TRUE(w.Expect("Error", "Please use only A to Z and 0 to 9 for catalog name."));
  ask = WaitInputBox(w);
  ASSERT_NE(ask, nullptr);
  SetControlText(ask, IDC_ED_INPUT, "Web Finds");
  ASSERT_TRUE(ClickWhenReady(ask, IDOK));
  HWND picker = w.WaitCatalogDialog(IDC_LB_CAT_NAMES);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(ListBoxLines(picker, IDC_LB_CAT_NAMES), (std::vector<std::string>{"Web Finds"}));
  ASSERT_TRUE(ClickListLine(picker, IDC_LB_CAT_NAMES, "Web Finds"));
  ASSERT_TRUE(ClickWhenReady(picker, IDOK));

  HWND save = WaitFileDialog(w.s.app);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(FileDialogName(save), "pic1.bmp");
  SaveFileDialogAs(save, w.Out("web.bmp"));
  ASSERT_TRUE(w.Expect("Notes",
                       "web.bmp is linked to a URL and is being recorded in Web Finds.\rWould you like to add a note?",
                       "Yes"));
  HWND note = nullptr;
  WaitFor([&] {
    for (HWND win : TopLevelWindows(w.s.app.Pid(), "#32770", "Note"))
      if (GetDlgItem(win, kNoteMemoId) && IsVisible(win)) note = win;
    return note != nullptr;
  });
  ASSERT_NE(note, nullptr);
  SetControlText(note, kNoteMemoId, "from the test page");
  ASSERT_TRUE(ClickWhenReady(note, IDOK));
  ASSERT_TRUE(WaitFor([&] { return FileExists(w.CatalogFile("Web Finds")) && w.Records("Web Finds").size() == 1; }));
  EXPECT_EQ(w.Records("Web Finds"), (std::vector<Record>{{w.Out("web.bmp"), "http://example.test/page.html"}}));
  EXPECT_EQ(ReadFileBytes(w.CatalogFile("Web Finds")).size(), 512u);
  EXPECT_TRUE(WaitFor([&] { return FileExists(w.Out("webbmp.txt")); }));
  // Recorded in a catalog that is not open: the line leaves the session.
  ASSERT_TRUE(WaitFor([&] { return ListLines(w.main) == std::vector<std::string>{"pic2.bmp"}; }));

  // An image a catalog holds is deselected with its message; the other one goes on.
  HWND manager = OpenFromManager(w, "Web Finds");
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(WaitFor([&] { return w.LineOf("web.bmp") >= 0; }));
  SelectLines(w.main, {w.LineOf("pic2.bmp"), w.LineOf("web.bmp")});
  ASSERT_TRUE(w.s.Pick({"&File", "&Save to catalog"}));
  picker = w.WaitCatalogDialog(IDC_LB_CAT_NAMES);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(ClickWhenReady(picker, IDOK));  // nothing chosen yet
  ASSERT_TRUE(w.Expect("Error", "Please select a catalog."));
  ASSERT_TRUE(ClickListLine(picker, IDC_LB_CAT_NAMES, "Web Finds"));
  ASSERT_TRUE(ClickWhenReady(picker, IDOK));
  ASSERT_TRUE(w.Expect("Error",
                       "web.bmp is already in catalog Web Finds. Use \"Move Image(s)\"\rto move images saved in one "
                       "catalog to another catalog."));
  save = WaitFileDialog(w.s.app);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(FileDialogName(save), "pic2.bmp");
  CancelFileDialog(save);
  ASSERT_TRUE(WaitClosed(save));
  w.Settle(w.main);
  EXPECT_EQ(w.Records("Web Finds").size(), 1u);
  EXPECT_EQ(SelectedLines(w.main), (std::vector<int>{w.LineOf("pic2.bmp")}));
}

TEST(Catalog, Move_UnsavedImagesRefusedAndATargetWithTooFewPlacesMovesNothing) {
  CatalogSession w(TestName());
  std::vector<Record> full;
  for (int i = 0; i < 253; ++i) full.push_back({w.Out("big" + std::to_string(i) + ".bmp"), ""});
  w.WriteCatalog("Big", full);
  const std::string a = w.Image(w.Out("a.bmp")), b = w.Image(w.Out("b.bmp")), c = w.Image(w.Out("c.bmp"));
  w.WriteCatalog("Source", {{a, "http://example.test/a"}, {b, ""}, {c, ""}});
  w.Image(w.Work("pic1.bmp"));
  ASSERT_NE(w.Start(), nullptr);
  HWND manager = OpenFromManager(w, "Source");
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListLines(w.main).size() == 4; }));

  // The capture in the working folder is refused first; the three others ask for 3 places.
  SelectLines(w.main, {w.LineOf("pic1.bmp"), w.LineOf("a.bmp"), w.LineOf("b.bmp"), w.LineOf("c.bmp")});
  ASSERT_TRUE(w.PickCatalogMenu("&Move Image(s)"));
  ASSERT_TRUE(w.Expect("Error", w.Work("pic1.bmp") + " is an unsaved image.\rPlease use \"Save to catalog.\""));
  HWND picker = w.WaitCatalogDialog(IDC_LB_CAT_NAMES);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(ClickListLine(picker, IDC_LB_CAT_NAMES, "Big"));
  ASSERT_TRUE(ClickWhenReady(picker, IDOK));
  ASSERT_TRUE(w.Expect("Warning",
                       "Big catalog can hold only 2 more images. You selected\r3 images. Please reselect your images."));
  w.Settle(w.main);
  EXPECT_EQ(w.Records("Big").size(), 253u);
  EXPECT_EQ(w.Records("Source").size(), 3u);
  EXPECT_EQ(ListLines(w.main).size(), 4u);

  // Two fit: they leave Source for Big (not open), and the list.
  SelectLines(w.main, {w.LineOf("a.bmp"), w.LineOf("b.bmp")});
  ASSERT_TRUE(w.PickCatalogMenu("&Move Image(s)"));
  picker = w.WaitCatalogDialog(IDC_LB_CAT_NAMES);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(ClickListLine(picker, IDC_LB_CAT_NAMES, "Big", true));  // a double click chooses too
  ASSERT_TRUE(WaitFor([&] { return ListLines(w.main) == std::vector<std::string>{"pic1.bmp", "c.bmp"}; }));
  const auto big = w.Records("Big");
  ASSERT_EQ(big.size(), 255u);
  EXPECT_EQ(big[253], (Record{a, "http://example.test/a"}));
  EXPECT_EQ(big[254], (Record{b, ""}));
  EXPECT_EQ(w.Records("Source"), (std::vector<Record>{{c, ""}}));

  // A full catalog takes nothing more.
  SelectLines(w.main, {w.LineOf("c.bmp")});
  ASSERT_TRUE(w.PickCatalogMenu("&Move Image(s)"));
  picker = w.WaitCatalogDialog(IDC_LB_CAT_NAMES);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(ClickListLine(picker, IDC_LB_CAT_NAMES, "Big"));
  ASSERT_TRUE(ClickWhenReady(picker, IDOK));
  ASSERT_TRUE(w.Expect("Warning",
                       "Big catalog contains the maximum number of images (255).\rPlease select another catalog or "
                       "create a new catalog."));
  w.Settle(w.main);
  EXPECT_EQ(w.Records("Source"), (std::vector<Record>{{c, ""}}));
}

TEST(Catalog, Import_StopsAtAFileOfTheWorkingFolderKeepingTheEarlierOnes) {
  CatalogSession w(TestName());
  const std::string kept = w.Image(w.Out("kept.bmp"));
  w.WriteCatalog("Trips", {{kept, ""}});
  const std::string first = w.Image(w.Out("first.bmp"));
  const std::string later = w.Image(w.Out("later.bmp"));
  WriteFileBytes(w.Out("broken.bmp"), Bytes{'B', 'M', 1, 2, 3});
  w.Image(w.Work("pic1.bmp"));
  ASSERT_NE(w.Start(), nullptr);
  HWND manager = OpenFromManager(w, "Trips");
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListLines(w.main) == std::vector<std::string>{"pic1.bmp", "kept.bmp"}; }));

  ASSERT_TRUE(w.PickCatalogMenu("&Import Image(s)"));
  HWND open = WaitFileDialog(w.s.app);
  ASSERT_NE(open, nullptr);
  // From the documents folder: three files of "out" and, third, the capture in the
  // working folder.
  SaveFileDialogAs(open, w.s.docs.Path());
  ASSERT_TRUE(WaitFor([&] { return FileDialogName(open).empty(); }, 5s));
  SaveFileDialogAs(open, "\"out\\first.bmp\" \"out\\broken.bmp\" \"Ocelot\\pic1.bmp\" \"out\\later.bmp\"");
  HWND picker = w.WaitCatalogDialog(IDC_LB_CAT_NAMES);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(ClickListLine(picker, IDC_LB_CAT_NAMES, "Trips"));
  ASSERT_TRUE(ClickWhenReady(picker, IDOK));
  ASSERT_TRUE(w.Expect("Error", "broken.bmp is not an image Ocelot can read and cannot be imported."));
  ASSERT_TRUE(w.Expect("Error", "You cannot import images from the Ocelot temp folder"));
  w.Settle(w.main);
  EXPECT_EQ(w.Records("Trips"), (std::vector<Record>{{kept, ""}, {first, ""}}));
  // Trips is open: the imported image joins the list.
  EXPECT_EQ(ListLines(w.main), (std::vector<std::string>{"pic1.bmp", "kept.bmp", "first.bmp"}));
  EXPECT_TRUE(FileExists(later));
}

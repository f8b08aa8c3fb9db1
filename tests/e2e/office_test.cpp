// Pasting into MS Word and MS PowerPoint end to end, against office_standin.exe: a local
// COM server under their class identifiers that logs what it is asked and saves the
// clipboard's picture at each paste. The tests register its type library (which lets COM
// carry the application interfaces between processes) and, where COM is to start it, its
// LocalServer32, in the test prefix's registry; everything is removed afterwards.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_ids.h"
#include "common/error.h"
#include "common/file_io.h"
#include "driver/clipboard_data.h"
#include "driver/editor_session.h"
#include "driver/editor_window.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/thumbs_viewer.h"
#include "driver/toolbar.h"
#include "imaging/codec.h"
#include "standins/office_standin_ids.h"

using namespace ocelot;
using namespace ocelot::e2e;

namespace {

// Keys are written under HKEY_LOCAL_MACHINE's Software\Classes, the machine-wide part of
// HKEY_CLASSES_ROOT that COM reads.
constexpr char kClasses[] = "Software\\Classes\\";
// Written as each interface's ProxyStubClsid32, so COM marshals the dispinterfaces with its
// standard dispatch marshaler described by the registered type library.
constexpr char kPSDispatch[] = "{00020420-0000-0000-C000-000000000046}";
// The view's empty background; ViewEmpty treats any other colour as image.
constexpr COLORREF kViewBackground = RGB(128, 128, 128);
// Control id of the editor's toolbar, found with FindControl.
constexpr int kEditorToolbarId = 10100;

// Expect compares whole texts, so these must match the program's boxes exactly, including the '\r'
// breaks.
const char kWordQuestion[] =
    "MS Word is not currently running. Do you want\rto insert this image in a new session of MS Word?";
const char kPowerPointQuestion[] =
    "MS PowerPoint is not currently running. Do you want\rto insert this image in a new session of MS PowerPoint?";
const char kWordFailure[] =
    "You cannot use this function because MS Word 97 or MS Word 2000\ris not installed on your PC.";
const char kPowerPointFailure[] =
    "You must have PowerPoint installed on your PC and a slide open in a\rPowerPoint presentation in order to paste "
    "this image into a slide.";
const char kOtherWordFailure[] = "MS Word 97 or MS Word 2000 is not installed\ror you have an old version MS Word.";

// Each char is widened by value, so this only holds for paths in 7-bit ASCII.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Creates the key and any missing parent keys, then writes a REG_SZ value. A null name writes the
// key's default value. The size counts the terminating null, and the key is closed even when the
// write fails.
bool SetValue(const std::string& key, const char* name, const std::string& value) {
  HKEY k = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, (kClasses + key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr))
    return false;
  const LONG r = RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1));
  RegCloseKey(k);
  return r == ERROR_SUCCESS;
}

// Removes the key with all its subkeys. The result is ignored, so deleting a key that is absent
// does nothing.
void DeleteKey(const std::string& key) { RegDeleteTreeA(HKEY_LOCAL_MACHINE, (kClasses + key).c_str()); }

// The type library: the two application interfaces as dispinterfaces over IDispatch, all
// the marshaler of a dispinterface needs to know.
bool WriteTypeLibrary(const std::string& path) {
  ICreateTypeLib2* lib = nullptr;
  // Nothing has been created yet, so an early return needs no clean-up.
  if (FAILED(CreateTypeLib2(SYS_WIN32, Wide(path).c_str(), &lib))) return false;
  bool ok = SUCCEEDED(lib->SetGuid(kStandInTypeLibrary)) && SUCCEEDED(lib->SetVersion(1, 0)) &&
            SUCCEEDED(lib->SetName(const_cast<LPOLESTR>(L"OcelotOfficeStandIn")));
  ITypeLib* stdole = nullptr;
  ITypeInfo* dispatch = nullptr;
  // IDispatch's type info from stdole2.tlb becomes the base every dispinterface is built on.
  ok = ok && SUCCEEDED(LoadTypeLib(L"stdole2.tlb", &stdole)) &&
       SUCCEEDED(stdole->GetTypeInfoOfGuid(IID_IDispatch, &dispatch));
  const struct {
    const wchar_t* name;
    const IID* iid;
  } interfaces[] = {{L"WordApplication", &kStandInWordApplication},
                    {L"PowerPointApplication", &kStandInPowerPointApplication}};
  for (const auto& i : interfaces) {
    ICreateTypeInfo* info = nullptr;
    // After any failure, the loop stops and no further interfaces are created.
    if (!ok || FAILED(lib->CreateTypeInfo(const_cast<LPOLESTR>(i.name), TKIND_DISPATCH, &info))) {
      ok = false;
      break;
    }
    HREFTYPE base = 0;
    // Each interface gets its IID and IDispatch as implemented type 0. LayOut then fixes its
    // layout so it can be saved.
    ok = SUCCEEDED(info->SetGuid(*i.iid)) && SUCCEEDED(info->AddRefTypeInfo(dispatch, &base)) &&
         SUCCEEDED(info->AddImplType(0, base)) && SUCCEEDED(info->LayOut());
    // Released in every pass, whether or not its steps succeeded.
    info->Release();
  }
  // The file is written only when every step before succeeded.
  ok = ok && SUCCEEDED(lib->SaveAllChanges());
  if (dispatch) dispatch->Release();
  if (stdole) stdole->Release();
  lib->Release();
  return ok;
}

std::string TypeLibraryPath() { return ProgramFolder() + "\\office_standin.tlb"; }
std::string StandInPath() { return ProgramFolder() + "\\office_standin.exe"; }

// The lines of the stand-in's log ("" when it does not exist yet).
std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  // Opened in binary, so '\r' is stripped by hand; LF and CRLF logs give the same lines. A missing
  // file gives no lines.
  std::ifstream in(log, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Logged(const std::string& log, const std::string& line) {
  const auto lines = LogLines(log);
  // Only a whole-line match counts.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The calls the stand-in was asked from line `from` on, without its own notes.
std::vector<std::string> CallsSince(const std::string& log, std::size_t from) {
  // `from` is a line count taken before an action, so only lines logged after it are kept.
  // rfind(x, 0) == 0 tests for a prefix: notes starting "clipboard", "word started" or "powerpoint
  // started" are dropped, along with the exact lines "QueryInterface(application)" and "ready".
  std::vector<std::string> calls;
  const auto lines = LogLines(log);
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind("clipboard", 0) != 0 && lines[i] != "QueryInterface(application)" && lines[i] != "ready" &&
        lines[i].rfind("word started", 0) != 0 && lines[i].rfind("powerpoint started", 0) != 0)
      calls.push_back(lines[i]);
  return calls;
}

// The picture the n-th paste found on the clipboard, once the stand-in has saved it.
std::optional<imaging::Image> PastedPicture(const std::string& log, int n) {
  // For example, paste 1 into ".../word.log" is "word.log.paste1.bmp". The test waits up to 20 s
  // for a log line announcing that this path was saved, because the file may not be complete
  // before that.
  const std::string path = log + ".paste" + std::to_string(n) + ".bmp";
  if (!WaitFor([&] {
        for (const auto& line : LogLines(log))
          if (line.find(" saved " + path) != std::string::npos) return true;
        return false;
      }, 20s))
    return std::nullopt;
  try {
    // An unreadable picture gives nullopt, like one never saved.
    return imaging::ReadImageFile(path);
  } catch (const Error&) {
    return std::nullopt;
  }
}

bool ViewEmpty(HWND main) {
  // Bounding box of the view's pixels that are not background grey. An empty box means the view
  // shows no image.
  const RECT r = BoundsOfPixelsOtherThan(ClientPixels(GetDlgItem(main, kViewId)), kViewBackground);
  return r.right <= r.left || r.bottom <= r.top;
}

// Ends every stand-in of the display (those COM started too) through its window.
void CloseStandIns() {
  while (HWND w = FindWindowA(kStandInWindowClass, nullptr)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    // The process is opened before WM_CLOSE is posted, so its handle stays usable for waiting even
    // once it exits.
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    PostMessageA(w, WM_CLOSE, 0, 0);
    if (process) {
      // Given 10 s to quit on its own, then killed.
      if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
      CloseHandle(process);
    }
    // Waits for the window to go, so FindWindowA does not return the same one again.
    WaitFor([&] { return !IsWindow(w); }, 5s);
  }
}

class Office : public ::testing::Test {
 protected:
  // Runs once for the suite. It writes the type library, then registers both interfaces with the
  // dispatch proxy and the library id at version 1.0, matching SetVersion(1, 0). Last comes the
  // library's file path under locale 0 and win32.
  static void SetUpTestSuite() {
    ASSERT_TRUE(WriteTypeLibrary(TypeLibraryPath()));
    for (const char* iid : {kStandInWordApplicationText, kStandInPowerPointApplicationText}) {
      const std::string key = std::string("Interface\\") + iid;
      ASSERT_TRUE(SetValue(key + "\\ProxyStubClsid32", nullptr, kPSDispatch));
      ASSERT_TRUE(SetValue(key + "\\TypeLib", nullptr, kStandInTypeLibraryText));
      ASSERT_TRUE(SetValue(key + "\\TypeLib", "Version", "1.0"));
    }
    ASSERT_TRUE(SetValue(std::string("TypeLib\\") + kStandInTypeLibraryText + "\\1.0\\0\\win32", nullptr,
                         TypeLibraryPath()));
  }
  // Undoes the suite's registrations and removes the library file.
  static void TearDownTestSuite() {
    for (const char* iid : {kStandInWordApplicationText, kStandInPowerPointApplicationText})
      DeleteKey(std::string("Interface\\") + iid);
    DeleteKey(std::string("TypeLib\\") + kStandInTypeLibraryText);
    DeleteFileA(TypeLibraryPath().c_str());
  }
  void TearDown() override {
    CloseStandIns();
    DeleteKey(std::string("CLSID\\") + kStandInWordClassText);
    DeleteKey(std::string("CLSID\\") + kStandInPowerPointClassText);
  }

  // The stand-in started as the running instance, ready to be found.
  ::testing::AssertionResult StartRunning(const char* application, bool open, const std::string& log) {
    std::string command = "\"" + StandInPath() + "\" " + application + (open ? " -open" : "") + " \"" + log + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessA needs a writable command-line buffer, hence command.data().
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      return ::testing::AssertionFailure() << "cannot start " << command;
    // The handles are not kept; CloseStandIns ends the process by its window.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (!WaitFor([&] { return Logged(log, "ready"); }, 20s))
      return ::testing::AssertionFailure() << "the stand-in never got ready";
    return ::testing::AssertionSuccess();
  }
  // COM starts the stand-in for the class, logging to `log`.
  static bool RegisterLocalServer(const char* cls, const char* application, const std::string& log) {
    // The same command without -open; COM runs it when asked for the class, so that instance
    // starts with nothing open.
    return SetValue(std::string("CLSID\\") + cls + "\\LocalServer32", nullptr,
                    "\"" + StandInPath() + "\" " + application + " \"" + log + "\"");
  }
};

// The next message box says this, with these buttons; it is answered with `answer`.
::testing::AssertionResult Expect(const OcelotProcess& app, const std::string& caption, const std::string& text,
                                  const std::vector<std::string>& buttons, const std::string& answer) {
  // Waits up to 20 s for the only message box. The caption, the text and the button labels, in
  // order, must all match before `answer` is pressed.
  const auto box = WaitMessageBoxOnly(app, 20s);
  if (!box) return ::testing::AssertionFailure() << "no message box for: " << text;
  if (box->caption != caption || box->text != text || box->buttons != buttons)
    return ::testing::AssertionFailure() << "box \"" << box->caption << "\": " << box->text;
  if (!PressButton(*box, answer) || !WaitClosed(box->hwnd))
    return ::testing::AssertionFailure() << "no button " << answer;
  return ::testing::AssertionSuccess();
}

const std::vector<std::string> kYesNo = {"Yes", "No"};
const std::vector<std::string> kOk = {"OK"};

}  // namespace

TEST_F(Office, WordRunningWithoutADocumentAddsOneAndGetsTheImage_ThenPastesIntoTheOpenOne) {
  EditorSession e(TestName());
  const std::string log = e.s.docs.Path() + "\\word.log";
  // Started without -open, so Word has no active document.
  ASSERT_TRUE(StartRunning("word", false, log));
  HWND main = e.Start();
  ASSERT_NE(main, nullptr);
  const DWORD pid = e.s.app.Pid();

  SelectLines(main, {0});
  // Waits until the selected image shows in the view, before pasting.
  ASSERT_TRUE(WaitFor([&] { return !ViewEmpty(main); }, 5s));
  // Log length before the paste; CallsSince looks only at what follows.
  std::size_t mark = LogLines(log).size();
  ASSERT_TRUE(ClickToolbarButton(main, pid, IDM_PASTEWORD));  // "MS Paste" pastes into Word
  const auto pasted = PastedPicture(log, 1);
  ASSERT_TRUE(pasted);
  EXPECT_TRUE(SamePixels(*pasted, e.original));
  EXPECT_TRUE(Logged(log, "QueryInterface(application)"));
  EXPECT_EQ(CallsSince(log, mark), (std::vector<std::string>{"Application.ActiveDocument: no document",
                                                             "Documents.Add(\"\", False)", "Selection.Paste()"}));
  // A successful paste empties the view.
  EXPECT_TRUE(WaitFor([&] { return ViewEmpty(main); }, 5s)) << "the view keeps the pasted image";

  // Now a document is open: no new one.
  SelectLines(main, {0});
  ASSERT_TRUE(WaitFor([&] { return !ViewEmpty(main); }, 5s));
  mark = LogLines(log).size();
  ASSERT_TRUE(e.s.Pick({"&Edit", "&Paste in", "&MS Word"}));
  ASSERT_TRUE(PastedPicture(log, 2));
  // With the document from the first paste open, nothing is added.
  EXPECT_EQ(CallsSince(log, mark), (std::vector<std::string>{"Application.ActiveDocument", "Selection.Paste()"}));
  EXPECT_TRUE(WaitFor([&] { return ViewEmpty(main); }, 5s));
}

TEST_F(Office, PowerPointRunningGetsAPresentationWithASlideOnce_ThenPastesWithoutAddingASlide) {
  EditorSession e(TestName());
  const std::string log = e.s.docs.Path() + "\\powerpoint.log";
  ASSERT_TRUE(StartRunning("powerpoint", false, log));
  HWND main = e.Start();
  ASSERT_NE(main, nullptr);
  const DWORD pid = e.s.app.Pid();

  // The toolbar's drop-down offers both.
  SelectLines(main, {0});
  ASSERT_TRUE(WaitFor([&] { return !ViewEmpty(main); }, 5s));
  // The arrow on the same "MS Paste" button opens a drop-down.
  ASSERT_TRUE(ClickToolbarArrow(main, pid, IDM_PASTEWORD));
  HWND menu = WaitMenuWindow(pid);
  ASSERT_NE(menu, nullptr) << "no drop-down menu under the arrow";
  // MN_GETHMENU gives the menu shown in the popup window, so its items can be read.
  const auto items = ReadMenu(menu, reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0)));
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0].text, "MS &Word");
  EXPECT_EQ((*items)[1].text, "&PowerPoint");
  std::size_t mark = LogLines(log).size();
  ASSERT_TRUE(PickFromOpenMenu(pid, {"&PowerPoint"}));
  const auto pasted = PastedPicture(log, 1);
  ASSERT_TRUE(pasted);
  EXPECT_TRUE(SamePixels(*pasted, e.original));
  // With no presentation, one is added along with one slide, the application is made visible, and
  // the image is pasted.
  EXPECT_EQ(CallsSince(log, mark),
            (std::vector<std::string>{"Application.ActivePresentation: none", "Presentations.Add(1)",
                                      "Application.ActivePresentation", "Presentation.Slides", "Slides.Add(1, 1)",
                                      "Application.Visible = 1", "View.Paste()"}));
  EXPECT_TRUE(WaitFor([&] { return ViewEmpty(main); }, 5s));

  // With the presentation open, from the image pop-up menu.
  SelectLines(main, {0});
  ASSERT_TRUE(WaitFor([&] { return !ViewEmpty(main); }, 5s));
  mark = LogLines(log).size();
  ASSERT_TRUE(e.s.PickListMenu({"Paste &in", "&PowerPoint"}));
  ASSERT_TRUE(PastedPicture(log, 2));
  // The second paste adds neither a presentation nor a slide.
  EXPECT_EQ(CallsSince(log, mark), (std::vector<std::string>{"Application.ActivePresentation", "Presentation.Slides",
                                                             "Application.Visible = 1", "View.Paste()"}));
  EXPECT_TRUE(WaitFor([&] { return ViewEmpty(main); }, 5s));
}

TEST_F(Office, WordNotRunning_NoCountsAsSuccess_YesHasComStartItForANewDocument) {
  EditorSession e(TestName());
  const std::string log = e.s.docs.Path() + "\\word.log";
  // Only the class is registered and no instance runs, so the program must ask before COM starts
  // one.
  ASSERT_TRUE(RegisterLocalServer(kStandInWordClassText, "word", log));
  HWND main = e.Start();
  ASSERT_NE(main, nullptr);

  SelectLines(main, {0});
  ASSERT_TRUE(WaitFor([&] { return !ViewEmpty(main); }, 5s));
  ASSERT_TRUE(e.s.Pick({"&Edit", "&Paste in", "&MS Word"}));
  ASSERT_TRUE(Expect(e.s.app, "Warning", kWordQuestion, kYesNo, "No"));
  // Answering No still empties the view as on success, and the missing log shows nothing was
  // started.
  EXPECT_TRUE(WaitFor([&] { return ViewEmpty(main); }, 5s)) << "No counts as success";
  EXPECT_FALSE(FileExists(log)) << "nothing was started";

  SelectLines(main, {0});
  ASSERT_TRUE(WaitFor([&] { return !ViewEmpty(main); }, 5s));
  ASSERT_TRUE(e.s.Pick({"&Edit", "&Paste in", "&MS Word"}));
  ASSERT_TRUE(Expect(e.s.app, "Warning", kWordQuestion, kYesNo, "Yes"));
  const auto pasted = PastedPicture(log, 1);
  ASSERT_TRUE(pasted);
  EXPECT_TRUE(SamePixels(*pasted, e.original));
  EXPECT_TRUE(Logged(log, "word started by COM"));
  // Read from the log's first line: COM created the instance, a new document was added, the
  // application made visible, and the image pasted.
  EXPECT_EQ(CallsSince(log, 0), (std::vector<std::string>{"CreateInstance", "Documents.Add(\"\", False)",
                                                          "Application.Visible = True", "Selection.Paste()"}));
  EXPECT_TRUE(WaitFor([&] { return ViewEmpty(main); }, 5s));
}

TEST_F(Office, NothingRegistered_TheChecksThenEachFailureMessage_AndTheViewKeepsItsImage) {
  EditorSession e(TestName());
  // A second image, so the list holds two lines and two can be selected.
  imaging::WriteImageFile(e.Work("pic2.bmp"), Gradient(30, 20));
  HWND main = e.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListLines(main).size() == 2; }, 5s));
  const DWORD pid = e.s.app.Pid();

  SelectLines(main, {0, 1});
  ASSERT_TRUE(ClickToolbarButton(main, pid, IDM_PASTEWORD));
  // With two selected, the paste stops at this check; with none selected, at the next.
  ASSERT_TRUE(Expect(e.s.app, "Error", "Select only one image.", kOk, "OK"));
  SelectLines(main, {});
  ASSERT_TRUE(e.s.Pick({"&Edit", "&Paste in", "&PowerPoint"}));
  ASSERT_TRUE(Expect(e.s.app, "Error", "Please select an image.", kOk, "OK"));

  SelectLines(main, {0});
  ASSERT_TRUE(WaitFor([&] { return !ViewEmpty(main); }, 5s));
  ASSERT_TRUE(e.s.Pick({"&Edit", "&Paste in", "&PowerPoint"}));
  // With nothing registered, Yes leads to each program's failure message.
  ASSERT_TRUE(Expect(e.s.app, "Warning", kPowerPointQuestion, kYesNo, "Yes"));
  ASSERT_TRUE(Expect(e.s.app, "Error", kPowerPointFailure, kOk, "OK"));
  ASSERT_TRUE(ClickToolbarButton(main, pid, IDM_PASTEWORD));
  ASSERT_TRUE(Expect(e.s.app, "Warning", kWordQuestion, kYesNo, "Yes"));
  ASSERT_TRUE(Expect(e.s.app, "Error", kWordFailure, kOk, "OK"));
  EXPECT_FALSE(ViewEmpty(main)) << "a failed paste empties the view";
  // The clipboard keeps the image.
  const auto copied = ClipboardImage();
  ASSERT_TRUE(copied);
  EXPECT_TRUE(SamePixels(*copied, e.original));
}

TEST_F(Office, TheEditorPastesItsSelectionIntoWord_AndSaysWhenWordIsMissing) {
  EditorSession e(TestName());
  const std::string log = e.s.docs.Path() + "\\word.log";
  ASSERT_NE(e.Start(), nullptr);
  HWND editor = e.OpenEditor();
  ASSERT_NE(editor, nullptr);
  const DWORD pid = e.s.app.Pid();
  HWND toolbar = FindControl(editor, kEditorToolbarId);
  ASSERT_NE(toolbar, nullptr);

  // No Word: the question, then the editor's own failure message.
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "Paste &in", "MS &Word"}));
  ASSERT_TRUE(Expect(e.s.app, "Warning", kWordQuestion, kYesNo, "Yes"));
  ASSERT_TRUE(Expect(e.s.app, "Error", kOtherWordFailure, kOk, "OK"));

  // A selected rectangle at 100 %: the "Paste in MS Word" button pastes just it.
  ASSERT_TRUE(StartRunning("word", true, log));
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "&Select"}));
  // A drag from (10, 5) to (40, 25) selects a 30 × 20 rectangle. The Crop item turns enabled once
  // a selection exists.
  ASSERT_TRUE(DragOnImage(editor, {10, 5}, {40, 25}));
  ASSERT_TRUE(WaitFor([&] { return MenuEnabled(editor, {"&Edit", "Cr&op"}); }, 5s));
  const std::size_t mark = LogLines(log).size();
  ASSERT_TRUE(ClickToolbarButtonIn(toolbar, pid, IDM_PASTEWORD));
  const auto pasted = PastedPicture(log, 1);
  ASSERT_TRUE(pasted);
  // Expected picture: the original's pixels from (10, 5) on, 30 × 20. Each is written 3 bytes per
  // pixel in blue, green, red order.
  imaging::Image part(30, 20, imaging::PixelFormat::TrueColour);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      const imaging::Rgb c = e.original.PixelColour(10 + x, 5 + y);
      std::uint8_t* p = part.Row(y) + x * 3;
      p[0] = c.b, p[1] = c.g, p[2] = c.r;
    }
  EXPECT_TRUE(SamePixels(*pasted, part));
  EXPECT_EQ(CallsSince(log, mark), (std::vector<std::string>{"Application.ActiveDocument", "Selection.Paste()"}));
  // The selection has ended: the next paste takes the whole image.
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "Cr&op"}));
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "Paste &in", "MS &Word"}));
  const auto whole = PastedPicture(log, 2);
  ASSERT_TRUE(whole);
  EXPECT_TRUE(SamePixels(*whole, e.original));
  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
}

TEST_F(Office, TheViewersItemPastesTheSelectedImage_AndSaysWhenWordIsMissing) {
  EditorSession e(TestName());
  const imaging::Image second = Gradient(50, 40);
  imaging::WriteImageFile(e.Work("pic2.bmp"), second);
  // Read by the viewer as its cell size.
  WriteFileBytes(e.Work("thumbview.dat"), std::vector<std::uint8_t>{'3', '\r', '\n'});  // Large cells
  const std::string log = e.s.docs.Path() + "\\word.log";
  HWND main = e.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListLines(main).size() == 2; }, 5s));
  // The viewer opens with the session's two images.
  ASSERT_TRUE(ClickToolbarButton(main, e.s.app.Pid(), kThumbsCommand));
  HWND viewer = WaitThumbViewer(e.s.app.Pid(), 2);
  ASSERT_NE(viewer, nullptr);

  // With no cell selected, the paste stops at the check.
  ASSERT_TRUE(PickMenu(viewer, {"&Edit", "&Paste in", "MS &Word"}));
  ASSERT_TRUE(Expect(e.s.app, "Error", "Please select an image.", kOk, "OK"));
  ClickCell(viewer, 2);
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 2, {2}); }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"&Edit", "&Paste in", "MS &Word"}));
  ASSERT_TRUE(Expect(e.s.app, "Warning", kWordQuestion, kYesNo, "Yes"));
  ASSERT_TRUE(Expect(e.s.app, "Error", kOtherWordFailure, kOk, "OK"));

  ASSERT_TRUE(StartRunning("word", true, log));
  const std::size_t mark = LogLines(log).size();
  ASSERT_TRUE(PickMenu(viewer, {"&Edit", "&Paste in", "MS &Word"}));
  const auto pasted = PastedPicture(log, 1);
  ASSERT_TRUE(pasted);
  // Cell 2 holds pic2.bmp, so the second image is what arrives.
  EXPECT_TRUE(SamePixels(*pasted, second));
  EXPECT_EQ(CallsSince(log, mark), (std::vector<std::string>{"Application.ActiveDocument", "Selection.Paste()"}));
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
}

// The output modes "MS Word" and "MS PowerPoint": Print Screen pastes the fresh capture into
// the running program, and nothing of it stays in the session.
TEST_F(Office, CaptureOutputModesPasteTheFreshScreenIntoWordAndThenPowerPoint) {
  // Settings written before the session starts: full-screen capture sent to Word.
  EditorSession e(TestName(), [](settings::SettingsRecord& r) {
    r.CaptureMode = 0;  // "Full Screen"
    r.OutputMode = 5;   // "MS Word"
  });
  const std::string word_log = e.s.docs.Path() + "\\word.log";
  const std::string powerpoint_log = e.s.docs.Path() + "\\powerpoint.log";
  // Both programs run with something open, so each capture can be pasted straight in.
  ASSERT_TRUE(StartRunning("word", true, word_log));
  ASSERT_TRUE(StartRunning("powerpoint", true, powerpoint_log));
  HWND main = e.Start();
  ASSERT_NE(main, nullptr);
  // The list before any capture, to show that captures add nothing to it.
  const auto lines = ListLines(main);

  const struct {
    int output_mode;
    // A reference to the log strings above, which outlive the loop.
    const std::string& log;
    std::vector<std::string> calls;
  } cases[] = {
      {5, word_log, {"Application.ActiveDocument", "Selection.Paste()"}},
      {6, powerpoint_log, {"Application.ActivePresentation", "Presentation.Slides", "Application.Visible = 1", "View.Paste()"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("output mode " + std::to_string(c.output_mode));
    // The settings file is rewritten with the case's output mode before each Print Screen.
    settings::SettingsRecord r = settings::ReadSettings(e.Work());
    r.OutputMode = c.output_mode;
    settings::WriteSettings(e.Work(), r);
    const std::size_t mark = LogLines(c.log).size();
    PressKey(VK_SNAPSHOT);
    // Each program's log gets its own first paste.
    const auto pasted = PastedPicture(c.log, 1);
    if (!pasted) {
      // On failure, any message box the program shows is put into the report.
      const auto box = WaitMessageBoxOnly(e.s.app, 1s);
      FAIL() << "nothing pasted" << (box ? "; the program says: " + box->text : std::string());
    }
    // A full-screen capture matches the screen's size.
    EXPECT_EQ(pasted->Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(pasted->Height(), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(CallsSince(c.log, mark), c.calls);
    EXPECT_TRUE(WaitFor([&] { return ViewEmpty(main); }, 5s));
    EXPECT_EQ(ListLines(main), lines);
    // The capture was not saved as the session's next image file.
    EXPECT_FALSE(FileExists(e.Work("pic2.bmp")));
  }
}

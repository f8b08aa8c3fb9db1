// E-mail: the mail menus built from the Send To folder, the toolbar's "E-mail", "Mail
// Recipient" through zevavod.exe to a MAPI mail program (the stand-in DLL) or, without
// one, to a ".eml" draft, a Send To shortcut receiving short paths, and the refusal of a
// selection too long to pass.
#include <windows.h>
#include <mapi.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "commands/command_ids.h"
#include "common/file_io.h"
#include "common/text.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/thumbs_viewer.h"
#include "driver/toolbar.h"
#include "support/base64_decode.h"
#include "imaging/codec.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;

namespace {
using ocelot::test::Base64Decode;
constexpr char kShellFolders[2][80] = {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                       "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"};
constexpr char kMailClients[] = "Software\\Clients\\Mail";
constexpr char kStandInClient[] = "Ocelot Mail Stand-in";

void WriteText(const std::string& path, const std::string& text) {
  WriteFileBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string ShortPath(const std::string& path) {
  char buf[MAX_PATH * 2] = {};
  const DWORD n = GetShortPathNameA(path.c_str(), buf, sizeof buf);
  return std::string(buf, n);
}

// A registry value of the test prefix for a scope; the old value (or its absence) comes
// back afterwards.
class RegistryValue {
 public:
  RegistryValue(HKEY root, const std::string& key, const char* name) : root_(root), key_(key), name_(name ? name : "") {
    HKEY k = nullptr;
    if (RegOpenKeyExA(root_, key_.c_str(), 0, KEY_READ, &k) == ERROR_SUCCESS) {
      char old[2048] = {};
      DWORD size = sizeof old - 1;
      had_ = RegQueryValueExA(k, Name(), nullptr, &type_, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
      old_ = old;
      RegCloseKey(k);
    }
  }
  ~RegistryValue() {
    HKEY k = nullptr;
    if (RegCreateKeyExA(root_, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) != ERROR_SUCCESS) return;
    if (had_)
      RegSetValueExA(k, Name(), 0, type_, reinterpret_cast<const BYTE*>(old_.c_str()), static_cast<DWORD>(old_.size() + 1));
    else
      RegDeleteValueA(k, Name());
    RegCloseKey(k);
  }
  RegistryValue(const RegistryValue&) = delete;
  RegistryValue& operator=(const RegistryValue&) = delete;

  bool Set(const std::string& value) const {
    HKEY k = nullptr;
    if (RegCreateKeyExA(root_, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) != ERROR_SUCCESS)
      return false;
    const bool ok = RegSetValueExA(k, Name(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(k);
    return ok;
  }

 private:
  const char* Name() const { return name_.empty() ? nullptr : name_.c_str(); }
  HKEY root_;
  std::string key_, name_, old_;
  bool had_ = false;
  DWORD type_ = REG_SZ;
};

// A shortcut file to a program, through the shell's link object.
bool MakeShortcut(const std::string& lnk, const std::string& target) {
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return false;
  link->SetPath(target.c_str());
  IPersistFile* file = nullptr;
  bool ok = false;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH * 2] = {};
    MultiByteToWideChar(CP_ACP, 0, lnk.c_str(), -1, wide, MAX_PATH * 2);
    ok = SUCCEEDED(file->Save(wide, TRUE));
    file->Release();
  }
  link->Release();
  return ok;
}

// The records of the MAPI stand-in: one message per "end" line.
struct MapiRecord {
  std::string flags, subject;
  std::vector<std::string> to, files;
};
std::vector<MapiRecord> ReadMapiRecords(const std::string& path) {
  std::vector<MapiRecord> records;
  MapiRecord current;
  for (const auto& line : SplitLines(TextOf(path))) {
    const auto eq = line.find('=');
    const std::string key = line.substr(0, eq), value = eq == std::string::npos ? "" : line.substr(eq + 1);
    if (key == "flags") current.flags = value;
    else if (key == "subject") current.subject = value;
    else if (key == "to") current.to.push_back(value);
    else if (key == "file") current.files.push_back(value);
    else if (key == "end") records.push_back(std::exchange(current, {}));
  }
  return records;
}

// A visible message box of any process with this caption (the mailer's are its only
// windows); nullptr when none shows in time.
std::optional<MessageBoxInfo> WaitBoxCaptioned(const char* caption, Duration timeout = 15s) {
  std::optional<MessageBoxInfo> info;
  WaitFor(
      [&] {
        HWND w = FindWindowA("#32770", caption);
        if (!w || !IsWindowVisible(w)) return false;
        MessageBoxInfo box;
        box.hwnd = w;
        box.caption = caption;
        for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
          const std::string text = WindowText(c);
          if (ClassName(c) == "Button") box.buttons.push_back(text);
          else if (ClassName(c) == "Static" && !text.empty() && box.text.empty()) box.text = text;
        }
        if (box.buttons.empty() || box.text.empty()) return false;
        info = box;
        return true;
      },
      timeout);
  return info;
}

// --- A MIME reader just sufficient for the draft: headers unfolded, parts split. ---
struct MimePart {
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
};
MimePart ParseEntity(const std::string& text) {
  MimePart part;
  const std::size_t end = text.find("\r\n\r\n");
  std::string last;
  for (const auto& line : SplitLines(text.substr(0, end))) {
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      part.headers[last] += line;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    last = ToLower(line.substr(0, colon));
    std::string value = line.substr(colon + 1);
    while (!value.empty() && value[0] == ' ') value.erase(0, 1);
    part.headers[last] = value;
  }
  part.body = end == std::string::npos ? std::string() : text.substr(end + 4);
  return part;
}
std::string Parameter(const std::string& header, const std::string& name) {
  const auto at = header.find(name + "=\"");
  if (at == std::string::npos) return {};
  const auto start = at + name.size() + 2;
  return header.substr(start, header.find('"', start) - start);
}
std::vector<MimePart> Parts(const MimePart& message) {
  const std::string boundary = Parameter(message.headers.at("content-type"), "boundary");
  std::vector<MimePart> parts;
  const std::string delimiter = "--" + boundary;
  std::size_t at = message.body.find(delimiter);
  while (at != std::string::npos && message.body.compare(at + delimiter.size(), 2, "--") != 0) {
    const std::size_t start = at + delimiter.size() + 2;
    const std::size_t next = message.body.find("\r\n" + delimiter, start);
    parts.push_back(ParseEntity(message.body.substr(start, next - start)));
    at = next == std::string::npos ? next : next + 2;
  }
  return parts;
}

// A session whose working folder (named in OCL.INI, with long names, so short and long
// paths differ) holds images before the start, with a Send To folder of its own holding
// the four files of a typical Send To folder, and the message settings in "email.ini".
class MailSession {
 public:
  // work_below: the working folder's path below the documents folder.
  MailSession(const std::string& name, const std::string& work_below = "My Ocelot Pictures\\Working Folder Of Mail")
      : s(name),
        work_(s.docs.Path() + "\\" + work_below),
        send_to_user_(HKEY_CURRENT_USER, kShellFolders[0], "SendTo"),
        send_to_shell_(HKEY_CURRENT_USER, kShellFolders[1], "SendTo") {
    CoInitialize(nullptr);
    EXPECT_TRUE(CreateFolders(Work()));
    EXPECT_TRUE(CreateFolders(SendTo()));
    WriteText(s.docs.IniPath(), "[WORKINGPATH]\r\nPATH=" + Work() + "\r\n");
    EXPECT_TRUE(send_to_user_.Set(SendTo()));
    EXPECT_TRUE(send_to_shell_.Set(SendTo()));
    WriteText(SendTo() + "\\Mail Recipient.MAPIMail", "");
    WriteText(SendTo() + "\\My Documents.mydocs", "");
    WriteText(SendTo() + "\\Desktop (create shortcut).lnk", "");
    // "Outlook Express" is a real shortcut: to the recorder, which notes its command line.
    EXPECT_TRUE(MakeShortcut(SendTo() + "\\Outlook Express.lnk", ProgramFolder() + "\\url_recorder.exe"));
    EXPECT_TRUE(CreateFolders(s.docs.DefaultWorkingFolder()));
    WriteText(s.docs.DefaultWorkingFolder() + "\\email.ini",
              "[Recipients]\r\nTO1=ann@example.com\r\nTO2=bob@example.org\r\n[Subject]\r\nLine=Screen shots\r\n");
  }
  ~MailSession() { CoUninitialize(); }

  std::string Work() const { return work_; }
  std::string Work(const std::string& file) const { return Work() + "\\" + file; }
  std::string SendTo() const { return s.docs.Path() + "\\Send To Of This Test"; }
  std::string Record(const std::string& name) const { return s.docs.Path() + "\\" + name; }

  HWND Start() {
    if (!s.Start()) return nullptr;
    main = s.MainWindow();
    WaitFor([&] { return IsVisible(main); });
    return main;
  }
  int LineOf(const std::string& name) const {
    const auto lines = ListLines(main);
    const auto it = std::find(lines.begin(), lines.end(), name);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }

  OcelotSession s;
  HWND main = nullptr;

 private:
  std::string work_;
  RegistryValue send_to_user_, send_to_shell_;
};

// The MAPI stand-in as the prefix's default mail client, for a scope.
class MapiStandIn {
 public:
  MapiStandIn()
      : client_(HKEY_LOCAL_MACHINE, kMailClients, nullptr),
        dll_(HKEY_LOCAL_MACHINE, std::string(kMailClients) + "\\" + kStandInClient, "DLLPath") {
    EXPECT_TRUE(client_.Set(kStandInClient));
    EXPECT_TRUE(dll_.Set(ProgramFolder() + "\\mapi_standin.dll"));
  }
  ~MapiStandIn() {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kMailClients) + "\\" + kStandInClient).c_str());
  }

 private:
  RegistryValue client_;
  RegistryValue dll_;
};
}  // namespace

TEST(Mail, SendToShortcutsMailRecipientToolbarAndEmailCaptures_ReachTheMailProgramAndTheShortcut) {
  MailSession m(TestName());
  MapiStandIn mapi;
  EnvironmentVariable mapi_record("OCELOT_MAPI_RECORD", m.Record("mapi.txt"));
  EnvironmentVariable url_record("OCELOT_URL_RECORD", m.Record("shortcut.txt"));
  imaging::WriteImageFile(m.Work("pic1.bmp"), Gradient(40, 30));
  imaging::WriteImageFile(m.Work("pic2.png"), Gradient(50, 20));
  imaging::WriteImageFile(m.Work("pic3.jpg"), Gradient(30, 30));
  WriteText(m.Work("thumbview.dat"), "3\r\n");  // Large cells in the viewer
  ASSERT_TRUE(m.Start());
  ASSERT_TRUE(WaitFor([&] { return ListLines(m.main).size() == 3; }));

  // Of the four files only "Outlook Express.lnk" becomes an item, after "Mail Recipient".
  const auto bar = ReadMenu(m.main);
  ASSERT_TRUE(bar);
  HMENU email = nullptr;
  for (const auto& item : *bar)
    if (item.text == "&E-mail") email = item.submenu;
  ASSERT_TRUE(email);
  const auto items = ReadMenu(m.main, email);
  ASSERT_TRUE(items);
  std::vector<std::string> captions;
  for (const auto& item : *items) captions.push_back(item.text);
  EXPECT_EQ(captions, (std::vector<std::string>{"Mail Recipient", "outlook express"}));
  const auto popup = m.s.ListMenuItems();
  ASSERT_TRUE(popup);
  bool popup_has_mail = false;
  for (const auto& item : *popup)
    if (item.text == "Send &Mail To" && item.submenu) {
      const auto sub = ReadMenu(m.main, item.submenu);
      ASSERT_TRUE(sub);
      popup_has_mail = sub->size() == 2 && (*sub)[1].text == "outlook express" && (*sub)[1].enabled;
    }
  EXPECT_TRUE(popup_has_mail);

  // The toolbar's button before any mail was sent: the hint, and nothing goes.
  const int pic1 = m.LineOf("pic1.bmp"), pic2 = m.LineOf("pic2.png"), pic3 = m.LineOf("pic3.jpg");
  SelectLines(m.main, {pic1});
  ASSERT_TRUE(ClickToolbarButton(m.main, m.s.app.Pid(), IDM_EMAIL));
  auto box = m.s.app.WaitMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, "Setup");
  EXPECT_EQ(box->text,
            "To configure this button to send mail, click\r\"E-mail\" on the menu bar and then select your\re-mail "
            "program.");
  Answer(*box, "OK");
  EXPECT_FALSE(FileExists(m.Work("defmail.dat")));
  EXPECT_FALSE(FileExists(m.Work("attach.dat")));

  // "Mail Recipient": the long paths in "attach.dat", the message through the mailer to
  // the mail program with the recipients and the subject of "email.ini".
  SelectLines(m.main, {pic1, pic3});
  ASSERT_TRUE(m.s.Pick({"&E-mail", "Mail Recipient"}));
  ASSERT_TRUE(WaitFor([&] { return ReadMapiRecords(m.Record("mapi.txt")).size() == 1; }, 20s));
  const std::string first = std::min(pic1, pic3) == pic1 ? "pic1.bmp" : "pic3.jpg";
  const std::string second = first == "pic1.bmp" ? "pic3.jpg" : "pic1.bmp";
  EXPECT_EQ(TextOf(m.Work("attach.dat")), m.Work(first) + "\r\n" + m.Work(second) + "\r\n");
  EXPECT_NE(ShortPath(m.Work(first)), m.Work(first));  // the list holds the long form
  EXPECT_EQ(TextOf(m.Work("defmail.dat")), "0\r\n");
  auto records = ReadMapiRecords(m.Record("mapi.txt"));
  EXPECT_EQ(records[0].flags, std::to_string(MAPI_DIALOG | MAPI_LOGON_UI));
  EXPECT_EQ(records[0].subject, "Screen shots");
  EXPECT_EQ(records[0].to, (std::vector<std::string>{"1|ann@example.com|SMTP:ann@example.com",
                                                     "1|bob@example.org|SMTP:bob@example.org"}));
  EXPECT_EQ(records[0].files, (std::vector<std::string>{m.Work(first) + "|" + first, m.Work(second) + "|" + second}));

  // Now the toolbar's button sends with the entry last used.
  SelectLines(m.main, {pic2});
  ASSERT_TRUE(ClickToolbarButton(m.main, m.s.app.Pid(), IDM_EMAIL));
  ASSERT_TRUE(WaitFor([&] { return ReadMapiRecords(m.Record("mapi.txt")).size() == 2; }, 20s));
  records = ReadMapiRecords(m.Record("mapi.txt"));
  EXPECT_EQ(records[1].files, (std::vector<std::string>{m.Work("pic2.png") + "|pic2.png"}));

  // A Send To shortcut gets the short paths, separated by blanks, and is remembered.
  SelectLines(m.main, {pic1, pic2});
  ASSERT_TRUE(m.s.Pick({"&E-mail", "outlook express"}));
  ASSERT_TRUE(WaitFor([&] { return !TextOf(m.Record("shortcut.txt")).empty(); }, 20s));
  const std::string a = std::min(pic1, pic2) == pic1 ? m.Work("pic1.bmp") : m.Work("pic2.png");
  const std::string b = a == m.Work("pic1.bmp") ? m.Work("pic2.png") : m.Work("pic1.bmp");
  EXPECT_NE(TextOf(m.Record("shortcut.txt")).find(ShortPath(a) + " " + ShortPath(b)), std::string::npos)
      << TextOf(m.Record("shortcut.txt"));
  EXPECT_EQ(TextOf(m.Work("defmail.dat")), "1\r\n");
  EXPECT_EQ(ReadMapiRecords(m.Record("mapi.txt")).size(), 2u);

  // The thumbnails viewer's "E-mail" sends the cells selected there, and is remembered.
  ASSERT_TRUE(ClickToolbarButton(m.main, m.s.app.Pid(), kThumbsCommand));
  HWND viewer = WaitThumbViewer(m.s.app.Pid(), 3);
  ASSERT_NE(viewer, nullptr);
  ClickCell(viewer, pic3 + 1);
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 3, {pic3 + 1}); }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"E-&mail", "Mail Recipient"}));
  ASSERT_TRUE(WaitFor([&] { return ReadMapiRecords(m.Record("mapi.txt")).size() == 3; }, 20s));
  EXPECT_EQ(ReadMapiRecords(m.Record("mapi.txt"))[2].files, (std::vector<std::string>{m.Work("pic3.jpg") + "|pic3.jpg"}));
  EXPECT_EQ(TextOf(m.Work("defmail.dat")), "0\r\n");
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 10s));

  // The output mode "Email": Print Screen keeps the capture as a new line and mails it,
  // alone, with the entry last used.
  settings::SettingsRecord r = settings::ReadSettings(m.Work());
  r.CaptureMode = 0;  // "Full Screen"
  r.OutputMode = 4;   // "Email"
  settings::WriteSettings(m.Work(), r);
  PressKey(VK_SNAPSHOT);
  ASSERT_TRUE(WaitFor([&] { return ReadMapiRecords(m.Record("mapi.txt")).size() == 4; }, 30s));
  const auto lines = ListLines(m.main);
  ASSERT_EQ(lines.size(), 4u);
  // The capture's line keeps its folder as the capture writer spells it.
  const std::string capture = m.Work(lines.back());
  const auto files = ReadMapiRecords(m.Record("mapi.txt"))[3].files;
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(ToLower(files[0]), ToLower(capture + "|" + lines.back()));
  EXPECT_EQ(imaging::ReadImageFile(capture).Width(), GetSystemMetrics(SM_CXSCREEN));
}

namespace {
// An association of ".eml" with the recorder, in the prefix's classes, for a scope.
class EmlAssociation {
 public:
  EmlAssociation() {
    Set(".eml", "OcelotTestEml");
    Set("OcelotTestEml\\shell\\open\\command", "\"" + ProgramFolder() + "\\url_recorder.exe\" \"%1\"");
  }
  ~EmlAssociation() { Remove(); }
  EmlAssociation(const EmlAssociation&) = delete;
  EmlAssociation& operator=(const EmlAssociation&) = delete;
  void Remove() {
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "OcelotTestEml\\shell\\open\\command");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "OcelotTestEml\\shell\\open");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "OcelotTestEml\\shell");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "OcelotTestEml");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, ".eml");
  }

 private:
  static void Set(const char* key, const std::string& value) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
    RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
  }
};
}  // namespace

TEST(Mail, WithoutMapiProgram_DraftHoldsTheImages_AndTooLongSelectionIsRefused) {
  // Deep, long folder names: a dozen short paths pass the argument text's room.
  MailSession m(TestName(), "Long Folder 1\\Long Folder 2\\Long Folder 3\\Long Folder 4\\Long Folder 5\\"
                            "Long Folder 6\\Long Folder 7\\Long Folder 8");
  RegistryValue no_client(HKEY_LOCAL_MACHINE, kMailClients, nullptr);
  ASSERT_TRUE(no_client.Set(""));
  EmlAssociation eml_opener;
  EnvironmentVariable url_record("OCELOT_URL_RECORD", m.Record("opened.txt"));
  constexpr int kImages = 12;
  for (int i = 1; i <= kImages; ++i)
    imaging::WriteImageFile(m.Work("pic" + std::to_string(i) + (i == 2 ? ".png" : ".bmp")), Gradient(20 + i, 10 + i));
  ASSERT_TRUE(m.Start());
  ASSERT_TRUE(WaitFor([&] { return ListLines(m.main).size() == kImages; }));

  // All twelve to a shortcut: refused, saying how many fit; nothing is sent or remembered.
  ASSERT_TRUE(m.s.Pick({"&Edit", "Select &All"}));
  ASSERT_TRUE(WaitFor([&] { return SelectedLines(m.main).size() == kImages; }));
  std::size_t fitting = 0, used = 0;
  for (const auto& line : ListLines(m.main)) {
    const std::size_t length = ShortPath(m.Work(line)).size() + (fitting ? 1 : 0);
    if (used + length > 1023) break;
    used += length;
    ++fitting;
  }
  ASSERT_LT(fitting, static_cast<std::size_t>(kImages));
  ASSERT_TRUE(m.s.Pick({"&E-mail", "outlook express"}));
  auto box = m.s.app.WaitMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, "Error");
  EXPECT_NE(box->text.find("The paths of the 12 selected images are too long"), std::string::npos) << box->text;
  EXPECT_NE(box->text.find("Only the first " + std::to_string(fitting) + " images fit"), std::string::npos) << box->text;
  Answer(*box, "OK");
  EXPECT_FALSE(FileExists(m.Work("defmail.dat")));

  // "Mail Recipient" without a MAPI mail program: a draft in the working folder, opened
  // with the shell, holding each image byte for byte.
  const int pic1 = m.LineOf("pic1.bmp"), pic2 = m.LineOf("pic2.png");
  SelectLines(m.main, {pic1, pic2});
  ASSERT_TRUE(m.s.Pick({"&E-mail", "Mail Recipient"}));
  ASSERT_TRUE(WaitFor([&] { return !TextOf(m.Record("opened.txt")).empty(); }, 20s));
  const std::string draft = m.Work("mail1.eml");
  EXPECT_NE(TextOf(m.Record("opened.txt")).find(draft), std::string::npos) << TextOf(m.Record("opened.txt"));
  const MimePart message = ParseEntity(TextOf(draft));
  EXPECT_EQ(message.headers.count("from"), 0u);
  EXPECT_EQ(message.headers.at("to"), "ann@example.com, bob@example.org");
  EXPECT_EQ(message.headers.at("subject"), "Screen shots");
  EXPECT_EQ(message.headers.at("x-unsent"), "1");
  EXPECT_EQ(message.headers.at("mime-version"), "1.0");
  EXPECT_EQ(message.headers.count("date"), 1u);
  ASSERT_EQ(message.headers.at("content-type").rfind("multipart/mixed", 0), 0u);
  const auto parts = Parts(message);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].headers.at("content-type").rfind("text/plain", 0), 0u);
  std::map<std::string, std::vector<std::uint8_t>> attached;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].headers.at("content-transfer-encoding"), "base64");
    attached[Parameter(parts[i].headers.at("content-disposition"), "filename")] = Base64Decode(parts[i].body);
  }
  ASSERT_EQ(attached.count("pic1.bmp"), 1u);
  ASSERT_EQ(attached.count("pic2.png"), 1u);
  EXPECT_EQ(attached["pic1.bmp"], ReadFileBytes(m.Work("pic1.bmp")));
  EXPECT_EQ(attached["pic2.png"], ReadFileBytes(m.Work("pic2.png")));
  EXPECT_NE(parts[2].headers.at("content-type").find("image/png"), std::string::npos);

  // When the shell cannot open the draft either, the mailer says where it is.
  eml_opener.Remove();
  ASSERT_TRUE(m.s.Pick({"&E-mail", "Mail Recipient"}));
  const auto told = WaitBoxCaptioned("E-mail");
  ASSERT_TRUE(told);
  EXPECT_NE(told->text.find("No mail program could open the message"), std::string::npos) << told->text;
  EXPECT_NE(told->text.find(m.Work("mail2.eml")), std::string::npos) << told->text;
  EXPECT_TRUE(FileExists(m.Work("mail2.eml")));
  Answer(*told, "OK");
  EXPECT_TRUE(WaitFor([] { return FindWindowA("#32770", "E-mail") == nullptr; }));
}

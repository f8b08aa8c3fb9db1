// "&Go to URL", the web address a session image was captured from, and the notes of
// web images.
#include "output/web_image_commands_win32.h"

#include <windows.h>
#include <oleauto.h>
#include <shellapi.h>

#include <string>

#include "commands/command_ids.h"
#include "common/file_io.h"
#include "common/text.h"
#include "output/note_dialogs.h"
#include "output/web_address.h"

namespace ocelot::output {

namespace {
// The first call, with length -1, returns the UTF-16 size including the closing NUL; the second
// call fills the buffer. The resize then drops the NUL: "ab" gives n = 3 and a result of length 2.
// If conversion fails, n is 0 and the result is empty.
std::wstring Wide(const std::string& s) {
  const int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), n);
  w.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return w;
}

// A new Internet Explorer, made visible and sent to the address; false when none starts.
bool NavigateInNewBrowser(const std::string& url) {
  // CoInitialize returns S_FALSE when COM is already set up on this thread. SUCCEEDED accepts that
  // too, so the CoUninitialize at the end balances each successful call, and only those.
  const HRESULT init = CoInitialize(nullptr);
  bool ok = false;
  CLSID clsid;
  IDispatch* ie = nullptr;
  if (SUCCEEDED(CLSIDFromProgID(L"InternetExplorer.Application", &clsid)) &&
      SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&ie)))) {
    // Looks up the member's dispatch ID by name, then invokes it with one argument. A property put
    // needs its argument named DISPID_PROPERTYPUT, so the named-argument list is filled only for
    // that case.
    auto call = [&](const wchar_t* name, WORD flags, VARIANT* arg) {
      DISPID id;
      LPOLESTR n = const_cast<LPOLESTR>(name);
      if (FAILED(ie->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id))) return false;
      DISPID named = DISPID_PROPERTYPUT;
      DISPPARAMS params{arg, flags == DISPATCH_PROPERTYPUT ? &named : nullptr, 1,
                        flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
      return SUCCEEDED(ie->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, nullptr, nullptr, nullptr));
    };
    VARIANT visible;
    VariantInit(&visible);
    visible.vt = VT_BOOL;
    visible.boolVal = VARIANT_TRUE;
    VARIANT address;
    VariantInit(&address);
    address.vt = VT_BSTR;
    address.bstrVal = SysAllocString(Wide(url).c_str());
    // The window is made visible before navigating. Because of the short-circuit, navigate is not
    // tried when setting Visible fails. Only the address holds a BSTR, so only it is cleared.
    ok = call(L"Visible", DISPATCH_PROPERTYPUT, &visible) && call(L"navigate", DISPATCH_METHOD, &address);
    VariantClear(&address);
    ie->Release();
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return ok;
}
}  // namespace

void WebImageCommands::AddTo(commands::CommandTable& table) {
  // In the viewer, the command is enabled only for exactly one selected index that lies within the
  // session and has a non-empty stored address. The main window takes its state from items_
  // instead.
  if (style_ == WebImageStyle::ThumbnailViewer) {
    table.Add(IDM_GOTOURL, [this] { GotoURL1Click(); }, [this] {
      const auto selected = c_.selection.Selected();
      return selected.size() == 1 && selected.front() < c_.session.Size() &&
             !c_.session.At(selected.front()).url.empty();
    });
  } else {
    table.Add(IDM_GOTOURL, [this] { GotoURL1Click(); },
              [this] { return items_.GoToUrlEnabled(c_.session, c_.selection); });
  }
  table.Add(IDM_VIEWEDITNOTE, [this] { ViewEditnote1Click(); },
            [this] { return items_.NoteEnabled(); });
}

void WebImageCommands::ImageMenuOpening() { items_.NoteMenuOpening(c_.session, c_.selection); }

void WebImageCommands::GotoURL1Click() {
  const auto selected = c_.selection.Selected();
  // The viewer's refusals get a closing full stop; the main window's get none.
  const char* stop = style_ == WebImageStyle::ThumbnailViewer ? "." : "";
  if (selected.empty()) {
    c_.window.Message(std::string("Please select an image name") + stop, "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  if (selected.size() > 1) {
    c_.window.Message(std::string("Please select one image name only") + stop, "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  const std::string& stored = c_.session.At(selected.front()).url;
  // An image without a stored address returns here with no message.
  if (stored.empty()) return;
  if (!IsOpenableWebAddress(stored)) {
    c_.window.Message(NotAWebAddressMessage(stored), "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  const std::string url = TrimAddress(stored);
  // An address shorter than 256 characters is opened with ShellExecuteA through the system's
  // handler. A longer one goes to a new Internet Explorer through automation, and only that path
  // reports a failure.
  if (url.size() < 256) {
    ShellExecuteA(c_.window.Owner(), "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  } else if (!NavigateInNewBrowser(url)) {
    c_.window.Error("Cannot start Internet Explorer to open the web address.");
  }
}

void WebImageCommands::ViewEditnote1Click() {
  // items_ sets the note path when the image menu opens (NoteMenuOpening). If that file exists,
  // its lines are read and passed to the dialog. Otherwise the user is asked, and on Yes the
  // dialog opens on the same path with no lines.
  if (c_.session.Empty()) return;
  const std::string& note_path = items_.RememberedNotePath();
  std::vector<std::string> lines;
  if (!note_path.empty() && FileExists(note_path)) {
    const auto bytes = ReadFileBytes(note_path);
    lines = SplitLines(std::string(bytes.begin(), bytes.end()));
  } else {
    const auto selected = c_.selection.Selected();
    // With nothing selected, or no remembered path, the command does nothing and shows no prompt.
    if (selected.empty() || note_path.empty()) return;
    const std::string& name = c_.session.At(selected.front()).name;
    if (c_.window.Message("There is no note for " + name + ".\rDo you want to add note?", "Note",
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  TfrmComment dialog;
  dialog.Run(c_.window.Owner(), note_path, lines);
}

}  // namespace ocelot::output

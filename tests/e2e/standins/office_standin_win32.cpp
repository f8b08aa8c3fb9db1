// office_standin.exe: a stand-in for MS Word or MS PowerPoint as automation servers, with
// the members pasting needs, behind a hand-written IDispatch (names looked up in a small
// table). Every call it is asked is appended to a log file; at a paste it also records
// the clipboard's formats and saves its DIB beside the log as "<log>.paste<n>.bmp".
//
//   office_standin.exe word|powerpoint [-open] <log> [-Embedding]
//
// Without -Embedding the test starts it as the running instance: it enters itself in the
// running object table. With -Embedding COM started it (LocalServer32): it serves its
// class as well. -open starts it with a document (a presentation with one slide) open.
// It logs "ready" once it can be reached and ends on a WM_CLOSE to its hidden window.
#include <windows.h>
#include <oleauto.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "office_standin_ids.h"

using namespace ocelot::e2e;

namespace {

// Path of the log file, taken from the last command-line argument that is not a keyword. Every Log
// call appends to it, and each paste's bitmap is named after it.
std::string g_log;
// Pastes counted across both applications. Each Paste raises it before RecordClipboard runs, so
// the first bitmap is "<log>.paste1.bmp".
int g_pastes = 0;
// The hidden window. RecordClipboard also passes it to OpenClipboard as the clipboard's owner.
HWND g_window = nullptr;

void Log(const std::string& line) {
  HANDLE f =
      CreateFileA(g_log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\r\n";
  DWORD written = 0;
  WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(f);
}

// Two passes: the first call returns the size including the terminator, so L"ab" gives n = 3 and a
// string of 2 characters. A null or unconvertible string gives an empty result.
std::string Narrow(const wchar_t* w) {
  if (!w) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_ACP, 0, w, -1, s.data(), n, nullptr, nullptr);
  return s;
}

// An argument as the log shows it: "text" in quotes, True/False, a number.
std::string Shown(const VARIANT& v) {
  // VT_ERROR with DISP_E_PARAMNOTFOUND is how a caller marks an omitted optional argument. Other
  // types show only their number, e.g. a double as "(vt 5)".
  switch (v.vt) {
    case VT_BSTR: return "\"" + Narrow(v.bstrVal) + "\"";
    case VT_BOOL: return v.boolVal ? "True" : "False";
    case VT_I4: return std::to_string(v.lVal);
    case VT_I2: return std::to_string(v.iVal);
    case VT_ERROR: return v.scode == DISP_E_PARAMNOTFOUND ? "(missing)" : "(error)";
    default: return "(vt " + std::to_string(v.vt) + ")";
  }
}

// Joins the arguments with ", ", e.g. a string and a boolean become "\"x\", True".
std::string Shown(const std::vector<VARIANT>& args) {
  std::string s;
  for (const VARIANT& v : args) s += (s.empty() ? "" : ", ") + Shown(v);
  return s;
}

// The clipboard as a paste finds it: its formats, and its DIB saved as a bitmap file.
void RecordClipboard() {
  bool opened = false;
  // Retries up to 40 times, 25 ms apart (about one second), since the pasting process may still
  // have the clipboard open. The assignment inside the condition keeps the last attempt's result.
  for (int i = 0; i < 40 && !(opened = OpenClipboard(g_window)); ++i) Sleep(25);
  if (!opened) {
    Log("clipboard: busy");
    return;
  }
  std::string formats;
  // Starting from 0, each call returns the format after the one given, until 0 ends the walk. The
  // log line lists the numbers, e.g. "8,17,2".
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
    formats += (formats.empty() ? "" : ",") + std::to_string(f);
  Log("clipboard formats: " + formats);
  HGLOBAL dib = GetClipboardData(CF_DIB);
  // A missing CF_DIB handle and a failed lock are both logged as "none".
  const auto* bytes = dib ? static_cast<const BYTE*>(GlobalLock(dib)) : nullptr;
  if (!bytes) {
    Log("clipboard dib: none");
  } else {
    const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
    // Size of the colour table in entries: for 8 bits or fewer, biClrUsed, or 2^bits when that is
    // zero (8-bit with biClrUsed 0 gives 256 entries, 1024 bytes). Above 8 bits no table is
    // counted.
    DWORD colours = h->biBitCount <= 8 ? (h->biClrUsed ? h->biClrUsed : 1u << h->biBitCount) : 0;
    // A plain 40-byte header with BI_BITFIELDS is followed by three DWORD masks; larger headers
    // hold the masks inside themselves.
    DWORD masks = (h->biCompression == BI_BITFIELDS && h->biSize == sizeof(BITMAPINFOHEADER)) ? 12 : 0;
    const DWORD size = static_cast<DWORD>(GlobalSize(dib));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfSize = sizeof file + size;
    // The pixels start after the 14-byte file header, the info header, the masks and the table.
    // For a 32-bit BI_RGB DIB with a 40-byte header, that is 54.
    file.bfOffBits = static_cast<DWORD>(sizeof file + h->biSize + masks + colours * 4);
    const std::string path = g_log + ".paste" + std::to_string(g_pastes) + ".bmp";
    // CREATE_ALWAYS replaces an older file of the same number. A failed open skips the write, but
    // the line below still logs "saved".
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    if (f != INVALID_HANDLE_VALUE) {
      WriteFile(f, &file, sizeof file, &written, nullptr);
      WriteFile(f, bytes, size, &written, nullptr);
      CloseHandle(f);
    }
    Log("clipboard dib: " + std::to_string(h->biWidth) + "x" + std::to_string(h->biHeight) + " saved " + path);
    // Unlocked before CloseClipboard. The handle stays the clipboard's and is not freed here.
    GlobalUnlock(dib);
  }
  CloseClipboard();
}

// ---- A late-bound object over a table of members ----

// What a member does: `args` first to last; for a property write the value is the last.
using Action = std::function<HRESULT(WORD kind, const std::vector<VARIANT>& args, VARIANT* result)>;

// The name is matched case-insensitively, and the member's place in the table plus one is its
// DISPID.
struct Member {
  const wchar_t* name;
  Action action;
};

// One IDispatch over a table of members. Names become DISPIDs in GetIDsOfNames, and Invoke hands
// the arguments, first to last, to that member's Action.
class AutoObject : public IDispatch {
 public:
  // Sub-objects pass a null application and answer only IUnknown and IDispatch. The application
  // object also answers its Office IID with the same pointer.
  AutoObject(const IID* application, std::vector<Member> members)
      : application_(application), members_(std::move(members)) {}
  virtual ~AutoObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Logged so a test can see that the client asked for the application's own interface.
    if (application_ && IsEqualIID(riid, *application_)) Log("QueryInterface(application)");
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        (application_ && IsEqualIID(riid, *application_))) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  // Deletes itself when the count reaches zero. The count starts at 1, the reference held by
  // whoever made the object.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  // Reports no type information, so a client must go through GetIDsOfNames for every member.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // For each name the loop keeps the last match in the table. Every unknown name is logged and
  // makes the whole call fail, while the known ones still get their IDs.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      for (std::size_t m = 0; m < members_.size(); ++m)
        if (lstrcmpiW(names[i], members_[m].name) == 0) ids[i] = static_cast<DISPID>(m + 1);
      if (ids[i] == DISPID_UNKNOWN) {
        Log("unknown name " + Narrow(names[i]));
        hr = DISP_E_UNKNOWNNAME;
      }
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    // DISPIDs run from 1 to the table size, so DISPID_UNKNOWN and any other value are rejected.
    if (id < 1 || id > static_cast<DISPID>(members_.size())) return DISP_E_MEMBERNOTFOUND;
    std::vector<VARIANT> args;
    if (params)
      for (UINT i = params->cArgs; i > 0; --i) args.push_back(params->rgvarg[i - 1]);
    VARIANT ignored;
    VariantInit(&ignored);
    // When the caller wants no result, the action writes into a local VARIANT instead. Clearing it
    // releases any object handed out, rather than keeping it alive.
    const HRESULT hr = members_[static_cast<std::size_t>(id - 1)].action(kind, args, result ? result : &ignored);
    VariantClear(&ignored);
    return hr;
  }

 private:
  LONG refs_ = 1;
  const IID* application_;
  std::vector<Member> members_;
};

// A new object handed out as a property's value (the caller gets the one reference).
HRESULT Give(VARIANT* result, AutoObject* object) {
  // Does not clear what the VARIANT held before. The object's initial reference passes to the
  // caller.
  VariantInit(result);
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
  return S_OK;
}

// Logs the reason and fails the call without filling in EXCEPINFO.
HRESULT Refuse(const std::string& what) {
  Log(what);
  return DISP_E_EXCEPTION;
}

// These test bits because a client may send DISPATCH_METHOD and DISPATCH_PROPERTYGET together for
// one call.
bool Reads(WORD kind) { return (kind & DISPATCH_PROPERTYGET) != 0; }
bool Calls(WORD kind) { return (kind & DISPATCH_METHOD) != 0; }

// ---- Word ----

struct WordState {
  // Shared by every Documents object and checked by ActiveDocument and Selection; -open sets it to
  // 1.
  int documents = 0;
} g_word;

// A document has no members, so any name looked up on it fails.
AutoObject* NewDocument() { return new AutoObject(nullptr, {}); }

AutoObject* NewWordApplication() {
  // Each read of Documents gets a fresh collection; the lambda is copied into that member's
  // Action.
  auto documents = [] {
    return new AutoObject(nullptr, {
        {L"Add", [](WORD kind, const std::vector<VARIANT>& args, VARIANT* result) {
           if (!Calls(kind)) return DISP_E_MEMBERNOTFOUND;
           Log("Documents.Add(" + Shown(args) + ")");
           // The first Add is what makes ActiveDocument and Selection answer.
           ++g_word.documents;
           return Give(result, NewDocument());
         }},
        {L"Count", [](WORD kind, const std::vector<VARIANT>&, VARIANT* result) {
           if (!Reads(kind)) return DISP_E_MEMBERNOTFOUND;
           result->vt = VT_I4;
           result->lVal = g_word.documents;
           return S_OK;
         }},
    });
  };
  auto selection = [] {
    return new AutoObject(nullptr, {
        {L"Paste", [](WORD kind, const std::vector<VARIANT>& args, VARIANT*) {
           if (!Calls(kind)) return DISP_E_MEMBERNOTFOUND;
           ++g_pastes;
           Log("Selection.Paste(" + Shown(args) + ")");
           RecordClipboard();
           return S_OK;
         }},
    });
  };
  return new AutoObject(&kStandInWordApplication, {
      {L"Visible", [](WORD kind, const std::vector<VARIANT>& args, VARIANT* result) {
         // Any put is only logged; by the Action rule its value is the last argument. A get always
         // answers False.
         if (kind & DISPATCH_PROPERTYPUT) {
           Log("Application.Visible = " + (args.empty() ? std::string("(none)") : Shown(args.back())));
           return S_OK;
         }
         result->vt = VT_BOOL;
         result->boolVal = VARIANT_FALSE;
         return S_OK;
       }},
      {L"Documents", [documents](WORD kind, const std::vector<VARIANT>&, VARIANT* result) {
         if (!Reads(kind)) return DISP_E_MEMBERNOTFOUND;
         return Give(result, documents());
       }},
      {L"ActiveDocument", [](WORD kind, const std::vector<VARIANT>&, VARIANT* result) {
         if (!Reads(kind)) return DISP_E_MEMBERNOTFOUND;
         if (g_word.documents == 0) return Refuse("Application.ActiveDocument: no document");
         Log("Application.ActiveDocument");
         return Give(result, NewDocument());
       }},
      {L"Selection", [selection](WORD kind, const std::vector<VARIANT>&, VARIANT* result) {
         if (!Reads(kind)) return DISP_E_MEMBERNOTFOUND;
         if (g_word.documents == 0) return Refuse("Application.Selection: no document");
         return Give(result, selection());
       }},
  });
}

// ---- PowerPoint ----

struct PowerPointState {
  int presentations = 0;
  // Shared counts, not per presentation: Presentations.Add resets slides to 0 and Slides.Add
  // raises it.
  int slides = 0;  // of the active presentation
} g_powerpoint;

AutoObject* NewSlides() {
  return new AutoObject(nullptr, {
      {L"Add", [](WORD kind, const std::vector<VARIANT>& args, VARIANT* result) {
         if (!Calls(kind)) return DISP_E_MEMBERNOTFOUND;
         Log("Slides.Add(" + Shown(args) + ")");
         ++g_powerpoint.slides;
         // The new slide has no members.
         return Give(result, new AutoObject(nullptr, {}));
       }},
      {L"Count", [](WORD kind, const std::vector<VARIANT>&, VARIANT* result) {
         if (!Reads(kind)) return DISP_E_MEMBERNOTFOUND;
         result->vt = VT_I4;
         result->lVal = g_powerpoint.slides;
         return S_OK;
       }},
  });
}

AutoObject* NewPresentation() {
  return new AutoObject(nullptr, {
      {L"Slides", [](WORD kind, const std::vector<VARIANT>&, VARIANT* result) {
         if (!Reads(kind)) return DISP_E_MEMBERNOTFOUND;
         Log("Presentation.Slides");
         return Give(result, NewSlides());
       }},
  });
}

AutoObject* NewPowerPointApplication() {
  return new AutoObject(&kStandInPowerPointApplication, {
      {L"Visible", [](WORD kind, const std::vector<VARIANT>& args, VARIANT* result) {
         if (kind & DISPATCH_PROPERTYPUT) {
           Log("Application.Visible = " + (args.empty() ? std::string("(none)") : Shown(args.back())));
           return S_OK;
         }
         // PowerPoint's Visible reads as the number 0, where Word's reads as a boolean.
         result->vt = VT_I4;
         result->lVal = 0;
         return S_OK;
       }},
      {L"Presentations", [](WORD kind, const std::vector<VARIANT>&, VARIANT* result) {
         if (!Reads(kind)) return DISP_E_MEMBERNOTFOUND;
         // The collection is made on each read and offers only Add.
         return Give(result, new AutoObject(nullptr, {
             {L"Add", [](WORD k, const std::vector<VARIANT>& args, VARIANT* r) {
                if (!Calls(k)) return DISP_E_MEMBERNOTFOUND;
                Log("Presentations.Add(" + Shown(args) + ")");
                ++g_powerpoint.presentations;
                // The new presentation is taken as the active one, with no slides yet.
                g_powerpoint.slides = 0;
                return Give(r, NewPresentation());
              }},
         }));
       }},
      {L"ActivePresentation", [](WORD kind, const std::vector<VARIANT>&, VARIANT* result) {
         if (!Reads(kind)) return DISP_E_MEMBERNOTFOUND;
         if (g_powerpoint.presentations == 0) return Refuse("Application.ActivePresentation: none");
         Log("Application.ActivePresentation");
         return Give(result, NewPresentation());
       }},
      {L"ActiveWindow", [](WORD kind, const std::vector<VARIANT>&, VARIANT* result) {
         if (!Reads(kind)) return DISP_E_MEMBERNOTFOUND;
         // Like Word's Selection, the window's View.Paste is only reachable once a presentation
         // exists, and it records the clipboard the same way.
         if (g_powerpoint.presentations == 0) return Refuse("Application.ActiveWindow: none");
         return Give(result, new AutoObject(nullptr, {
             {L"View", [](WORD k, const std::vector<VARIANT>&, VARIANT* r) {
                if (!Reads(k)) return DISP_E_MEMBERNOTFOUND;
                return Give(r, new AutoObject(nullptr, {
                    {L"Paste", [](WORD k2, const std::vector<VARIANT>& args, VARIANT*) {
                       if (!Calls(k2)) return DISP_E_MEMBERNOTFOUND;
                       ++g_pastes;
                       Log("View.Paste(" + Shown(args) + ")");
                       RecordClipboard();
                       return S_OK;
                     }},
                }));
              }},
         }));
       }},
  });
}

// ---- Serving the class when COM starts the stand-in ----

class Factory : public IClassFactory {
 public:
  // Holds the application without a reference of its own. The factory lives on WinMain's stack, so
  // AddRef and Release return fixed counts and never delete it.
  explicit Factory(IDispatch* app) : app_(app) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // Each client gets the same application object through its QueryInterface, so all of them share
  // one set of state.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    Log("CreateInstance");
    return app_->QueryInterface(riid, out);
  }
  // Locks are ignored: only a WM_CLOSE to the hidden window ends the process.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  IDispatch* app_;
};

// DefWindowProc turns WM_CLOSE into DestroyWindow, and the WM_DESTROY posts the quit that ends
// WinMain's loop.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  bool word = true, open = false, embedding = false;
  // Arguments may come in any order. The last of word/powerpoint wins (Word by default), and each
  // other argument replaces the log path.
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"word") word = true;
    else if (a == L"powerpoint") word = false;
    else if (a == L"-open") open = true;
    else if (lstrcmpiW(a.c_str(), L"-Embedding") == 0 || lstrcmpiW(a.c_str(), L"/Embedding") == 0) embedding = true;
    else g_log = Narrow(a.c_str());
  }
  LocalFree(argv);
  // Without a log path it exits with 2 before making any window or joining COM.
  if (g_log.empty()) return 2;

  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = kStandInWindowClass;
  RegisterClassA(&wc);
  // Never shown; tests find it by its class to send WM_CLOSE. The caption names the application
  // served.
  g_window = CreateWindowExA(0, kStandInWindowClass, word ? "Word" : "PowerPoint", WS_OVERLAPPED, 0, 0, 10, 10,
                             nullptr, nullptr, instance, nullptr);

  // A single-threaded apartment, so calls from other processes arrive through the message loop
  // below. Exit code 3 if COM cannot start.
  if (FAILED(CoInitialize(nullptr))) return 3;
  // Sets both applications' state; only the one chosen is served.
  if (open) {
    g_word.documents = 1;
    g_powerpoint.presentations = 1;
    g_powerpoint.slides = 1;
  }
  const CLSID& cls = word ? kStandInWordClass : kStandInPowerPointClass;
  // The creation reference belongs to WinMain and is released after the loop.
  AutoObject* app = word ? NewWordApplication() : NewPowerPointApplication();
  Factory factory(app);
  DWORD class_cookie = 0, active_cookie = 0;
  Log(std::string(word ? "word" : "powerpoint") + (embedding ? " started by COM" : " started"));
  // The class is served only when COM started the process; REGCLS_MULTIPLEUSE lets every later
  // client use the same factory.
  if (embedding && FAILED(CoRegisterClassObject(cls, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &class_cookie)))
    Log("CoRegisterClassObject failed");
  // Running, it can be found as the running instance, as the real programs can.
  if (FAILED(RegisterActiveObject(app, cls, ACTIVEOBJECT_STRONG, &active_cookie))) Log("RegisterActiveObject failed");
  // Logged after both registrations, so a test that waits for it can reach the object.
  Log("ready");

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // A zero cookie means that registration was skipped or failed. Both are revoked before the final
  // Release so that COM holds no more references to the object.
  if (active_cookie) RevokeActiveObject(active_cookie, nullptr);
  if (class_cookie) CoRevokeClassObject(class_cookie);
  app->Release();
  Log("ended");
  CoUninitialize();
  return 0;
}

// MS Word and MS PowerPoint driven late-bound: members are found by name
// (GetIDsOfNames) and called through IDispatch::Invoke, so no type library of either
// program is needed and any version that knows the members will do.
#include "output/office_paste_win32.h"

#include <windows.h>
#include <oleauto.h>

#include <vector>

#include "win/com.h"
#include "win/wait.h"

namespace ocelot::output {

namespace {

using win::ComPtr;

// A VARIANT cleared when it goes.
class Variant {
 public:
  Variant() { VariantInit(&v_); }
  ~Variant() { VariantClear(&v_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* get() { return &v_; }
  const VARIANT& value() const { return v_; }

 private:
  VARIANT v_;
};

// The arguments of one call in the order the member takes them; cleared when they go.
class Arguments {
 public:
  Arguments() = default;
  ~Arguments() {
    for (VARIANT& v : values_) VariantClear(&v);
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  Arguments& Int(long n) {
    VARIANT& v = Next();
    v.vt = VT_I4;
    v.lVal = n;
    return *this;
  }
  Arguments& Bool(bool b) {
    VARIANT& v = Next();
    v.vt = VT_BOOL;
    v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return *this;
  }
  Arguments& Text(const wchar_t* text) {
    VARIANT& v = Next();
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return *this;
  }
  // DISPPARAMS takes them last to first; the copies share the strings, which stay ours.
  std::vector<VARIANT> LastToFirst() const { return {values_.rbegin(), values_.rend()}; }

 private:
  VARIANT& Next() {
    values_.emplace_back();
    VariantInit(&values_.back());
    return values_.back();
  }
  std::vector<VARIANT> values_;
};

// One member of the object by its name: a property read or written, or a method.
HRESULT Call(IDispatch* object, const wchar_t* name, WORD kind, const Arguments& args = Arguments(),
             VARIANT* result = nullptr) {
  if (!object) return E_POINTER;
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  std::vector<VARIANT> values = args.LastToFirst();
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{values.empty() ? nullptr : values.data(), nullptr, static_cast<UINT>(values.size()), 0};
  if (kind == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  EXCEPINFO exception{};
  UINT bad_argument = 0;
  hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, result, &exception, &bad_argument);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return hr;
}

bool Succeeds(IDispatch* object, const wchar_t* name, WORD kind, const Arguments& args = Arguments()) {
  Variant ignored;
  return SUCCEEDED(Call(object, name, kind, args, ignored.get()));
}

// The object a property holds; empty when the read fails or gives no object.
ComPtr<IDispatch> Get(IDispatch* object, const wchar_t* name) {
  Variant result;
  if (FAILED(Call(object, name, DISPATCH_PROPERTYGET, Arguments(), result.get()))) return {};
  ComPtr<IDispatch> held;
  const VARIANT& v = result.value();
  if (v.vt == VT_DISPATCH && v.pdispVal) {
    v.pdispVal->AddRef();
    held = ComPtr<IDispatch>(v.pdispVal);
  } else if (v.vt == VT_UNKNOWN && v.punkVal) {
    v.punkVal->QueryInterface(IID_IDispatch, held.put_void());
  }
  return held;
}

// The application interface of a running or new instance; empty when it is refused.
ComPtr<IDispatch> ApplicationOf(IUnknown* object, const IID& application) {
  ComPtr<IDispatch> app;
  if (object && FAILED(object->QueryInterface(application, app.put_void()))) app.reset();
  return app;
}

enum class Found { Running, NotRunning, Failed };

Found RunningInstance(const CLSID& cls, ComPtr<IUnknown>& running) {
  const HRESULT hr = GetActiveObject(cls, nullptr, running.put());
  if (hr == MK_E_UNAVAILABLE) return Found::NotRunning;
  return SUCCEEDED(hr) && running ? Found::Running : Found::Failed;
}

// A new instance of the class; empty when it is not installed or does not start.
ComPtr<IDispatch> StartInstance(const CLSID& cls, const IID& application) {
  ComPtr<IUnknown> object;
  if (FAILED(CoCreateInstance(cls, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                              object.put_void())))
    return {};
  return ApplicationOf(object.get(), application);
}

// The question comes over our own window, so it is restored first when minimized (a capture
// minimizes it).
bool UserWantsNewInstance(const win::WindowServices& window, const char* question) {
  HWND app = window.Owner() ? GetAncestor(window.Owner(), GA_ROOTOWNER) : nullptr;
  if (app && IsIconic(app)) ShowWindow(app, SW_RESTORE);
  return window.Message(question, "Warning", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// ---- Word ----

bool AddWordDocument(IDispatch* app) {
  // Template "" (the normal template), NewTemplate False.
  return Succeeds(Get(app, L"Documents").get(), L"Add", DISPATCH_METHOD, Arguments().Text(L"").Bool(false));
}

bool PasteIntoSelection(IDispatch* app) { return Succeeds(Get(app, L"Selection").get(), L"Paste", DISPATCH_METHOD); }

bool WordPaste(const win::WindowServices& window) {
  ComPtr<IUnknown> running;
  switch (RunningInstance(kWordClass, running)) {
    case Found::Failed:
      return false;
    case Found::NotRunning: {
      if (!UserWantsNewInstance(window, kWordNotRunningQuestion)) return true;
      const ComPtr<IDispatch> app = StartInstance(kWordClass, kWordApplication);
      return app && AddWordDocument(app.get()) &&
             Succeeds(app.get(), L"Visible", DISPATCH_PROPERTYPUT, Arguments().Bool(true)) &&
             PasteIntoSelection(app.get());
    }
    case Found::Running:
      break;
  }
  const ComPtr<IDispatch> app = ApplicationOf(running.get(), kWordApplication);
  if (!app) return false;
  // Reading the active document fails when none is open: then a new one takes the picture.
  if (Get(app.get(), L"ActiveDocument") && PasteIntoSelection(app.get())) return true;
  if (!AddWordDocument(app.get())) return false;
  win::PumpMessages();
  return PasteIntoSelection(app.get());
}

// ---- PowerPoint ----

bool ShowPowerPoint(IDispatch* app) { return Succeeds(app, L"Visible", DISPATCH_PROPERTYPUT, Arguments().Int(1)); }

// A presentation with a window, and slide 1 with layout 1 in it.
bool AddPresentationWithSlide(IDispatch* app) {
  if (!Succeeds(Get(app, L"Presentations").get(), L"Add", DISPATCH_METHOD, Arguments().Int(1))) return false;
  const ComPtr<IDispatch> slides = Get(Get(app, L"ActivePresentation").get(), L"Slides");
  return Succeeds(slides.get(), L"Add", DISPATCH_METHOD, Arguments().Int(1).Int(1));
}

bool PasteIntoActiveView(IDispatch* app) {
  return Succeeds(Get(Get(app, L"ActiveWindow").get(), L"View").get(), L"Paste", DISPATCH_METHOD);
}

bool PowerPointPaste(const win::WindowServices& window) {
  ComPtr<IUnknown> running;
  switch (RunningInstance(kPowerPointClass, running)) {
    case Found::Failed:
      return false;
    case Found::NotRunning: {
      if (!UserWantsNewInstance(window, kPowerPointNotRunningQuestion)) return true;
      const ComPtr<IDispatch> app = StartInstance(kPowerPointClass, kPowerPointApplication);
      return app && ShowPowerPoint(app.get()) && AddPresentationWithSlide(app.get()) && PasteIntoActiveView(app.get());
    }
    case Found::Running:
      break;
  }
  const ComPtr<IDispatch> app = ApplicationOf(running.get(), kPowerPointApplication);
  if (!app) return false;
  // Without an open presentation its slides cannot be read: one is added with a slide.
  if (!Get(Get(app.get(), L"ActivePresentation").get(), L"Slides")) {
    if (!AddPresentationWithSlide(app.get())) return false;
    win::PumpMessages();
  }
  return ShowPowerPoint(app.get()) && PasteIntoActiveView(app.get());
}

}  // namespace

bool PasteIntoWord(const win::WindowServices& window) {
  const win::ScopedComInit com;  // every interface of the call is released before it ends
  return WordPaste(window);
}

bool PasteIntoPowerPoint(const win::WindowServices& window) {
  const win::ScopedComInit com;
  return PowerPointPaste(window);
}

}  // namespace ocelot::output

// "About Ocelot".
#include "settings/frm_about.h"

#include <shellapi.h>

#include <vector>

#include "common/dpi_scale.h"
#include "settings/configure_resource.h"
#include "settings/configure_rules.h"
#include "win/message_box.h"

namespace ocelot::settings {

// Each failing step (no module path, no version resource, no root block, or a block shorter than
// VS_FIXEDFILEINFO) gives nullopt, and OnInit then leaves the version label as the dialog template
// has it.
std::optional<FileVersion> ProgramFileVersion() {
  char path[MAX_PATH] = {};
  if (!GetModuleFileNameA(nullptr, path, sizeof path)) return std::nullopt;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &handle);
  if (size == 0) return std::nullopt;
  // VerQueryValueA later hands back a pointer into this buffer, so info is only usable while data
  // is alive.
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path, 0, size, data.data())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  // "\\" asks for the root block, the VS_FIXEDFILEINFO; the length check keeps a truncated block
  // from being read.
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info ||
      length < sizeof *info)
    return std::nullopt;
  // Each 32-bit half holds two 16-bit parts, high word first: dwFileVersionMS 0x00020005 gives
  // major 2 and minor 5.
  return FileVersion{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS), HIWORD(info->dwFileVersionLS),
                     LOWORD(info->dwFileVersionLS)};
}

INT_PTR TfrmAbout::Run(HWND owner) { return ShowModal(owner, IDD_ABOUT); }

void TfrmAbout::OnInit() {
  if (const auto v = ProgramFileVersion())
    SetItemText(IDC_LBL_ABOUT_VERSION, AboutVersionText(v->major, v->minor, v->release, v->build));

  // The link label: the dialog's font, underlined.
  LOGFONTA font{};
  // WM_GETFONT gives the dialog's font; when GetObjectA cannot describe it, the link keeps the
  // plain font and skips the underline.
  if (GetObjectA(reinterpret_cast<HFONT>(SendMessageA(hwnd(), WM_GETFONT, 0, 0)), sizeof font, &font)) {
    font.lfUnderline = TRUE;
    // link_font_ holds the new font for the dialog's lifetime, because the label keeps drawing
    // with this handle after WM_SETFONT.
    link_font_ = win::ScopedFont(CreateFontIndirectA(&font));
    SendMessageA(Item(IDC_LBL_ABOUT_LINK), WM_SETFONT, reinterpret_cast<WPARAM>(link_font_.get()), FALSE);
  }

  // The window is enlarged only when the screen DPI equals kEnlargedDpi exactly; its outer width
  // and height both go through ScaleBy125, and every other DPI keeps the template size.
  const int dpi = GetDeviceCaps(win::WindowDC(nullptr).get(), LOGPIXELSX);
  if (dpi == kEnlargedDpi) {
    RECT box{};
    GetWindowRect(hwnd(), &box);
    SetWindowPos(hwnd(), nullptr, 0, 0, ScaleBy125(box.right - box.left), ScaleBy125(box.bottom - box.top),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

bool TfrmAbout::OnCommand(int id, int notification) {
  if (id == IDC_LBL_ABOUT_LINK && notification == STN_CLICKED) {
    lblLinkClick();
    return true;
  }
  return Dialog::OnCommand(id, notification);
}

INT_PTR TfrmAbout::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CTLCOLORSTATIC:
      // Only the link label gets blue text; returning a brush marks the message handled, and FALSE
      // leaves every other static to the default colours.
      if (reinterpret_cast<HWND>(lp) == Item(IDC_LBL_ABOUT_LINK)) {
        HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, RGB(0, 0, 255));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
      }
      return FALSE;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wp) == Item(IDC_LBL_ABOUT_LINK)) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        // A dialog procedure reports its result through DWLP_MSGRESULT; TRUE there keeps the
        // default handling from replacing the hand cursor.
        SetWindowLongPtrA(hwnd(), DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    default:
      return Dialog::HandleMessage(msg, wp, lp);
  }
}

void TfrmAbout::lblLinkClick() {
  // ShellExecuteA returns a value above 32 on success, so 32 or less counts as failure.
  const auto rc = reinterpret_cast<INT_PTR>(
      ShellExecuteA(hwnd(), "open", kProjectWebPage, nullptr, nullptr, SW_SHOWNORMAL));
  if (rc <= 32) win::ShowError(hwnd(), std::string("Cannot open the web page ") + kProjectWebPage + ".");
}

}  // namespace ocelot::settings

// TfrmZoom: the magnifier window.
#include "capture/frm_zoom.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "capture/capture_resource.h"
#include "capture/magnifier_rules.h"
#include "capture/screen_grab.h"
#include "common/file_io.h"
#include "common/text.h"
#include "mousehook/mousehook.h"

namespace ocelot::capture {

namespace {
// The window's outer size. The factor buttons sit in the top 30 client pixels and the picture
// fills the rest.
constexpr int kWidth = 302;
constexpr int kHeight = 238;
constexpr int kPanelHeight = 30;
constexpr int kMargin = 8;

struct FactorButton {
  int id;
  int factor;
  const char* text;
};
// The table's order matches the buttons from left to right; a stored factor missing from it leaves
// every button unchecked.
constexpr FactorButton kButtons[] = {{IDC_RB_ZOOM_2X, 2, "2X"}, {IDC_RB_ZOOM_4X, 4, "4X"}, {IDC_RB_ZOOM_8X, 8, "8X"}};

// A missing file, or any exception while reading or parsing, gives the default factor 2.
int ReadStoredFactor(const std::string& folder) {
  try {
    const std::string path = JoinPath(folder, kZoomModeFile);
    if (!FileExists(path)) return 2;
    const auto bytes = ReadFileBytes(path, 64);
    return ParseZoomFactor(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception&) {
    return 2;
  }
}
}  // namespace

TfrmZoom::TfrmZoom(std::string working_folder) : folder_(std::move(working_folder)) {
  factor_ = ReadStoredFactor(folder_);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // The window sits 16 pixels in from the work area's top right corner. It is shown without
  // activation, so the window being captured keeps the focus.
  const int x = work.right - kWidth - 16, y = work.top + 16;
  // If Create fails, the constructor returns with no window; Close later skips every call on
  // hwnd().
  if (!Create("TfrmZoom", "Zoom Capture", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN, WS_EX_TOPMOST, x,
              y, kWidth, kHeight, nullptr, nullptr, nullptr))
    return;
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd());
}

// Close is guarded by closed_, so the destructor does nothing more after an explicit Close.
TfrmZoom::~TfrmZoom() { Close(); }

void TfrmZoom::OnCreate() {
  font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  int x = kMargin;
  // The buttons are 48 pixels wide at x = 8, 64 and 120. The one whose factor equals factor_ is
  // checked.
  for (const auto& b : kButtons) {
    HWND button = CreateWindowExA(0, "BUTTON", b.text, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_TABSTOP, x, 6,
                                  48, 18, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)),
                                  GetModuleHandleA(nullptr), nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageA(button, BM_SETCHECK, b.factor == factor_ ? BST_CHECKED : BST_UNCHECKED, 0);
    x += 56;
  }
  // The hook is given this window and kMouseMovedMessage; the caption tells whether it started.
  hooked_ = MouseHook_Start(hwnd(), kMouseMovedMessage) != FALSE;
  SetWindowTextA(hwnd(), hooked_ ? "Hook installed" : "ERROR can't install hook");
}

// The last checked button wins; with none checked, factor_ keeps its value.
void TfrmZoom::ReadFactorButtons() {
  for (const auto& b : kButtons)
    if (IsDlgButtonChecked(hwnd(), b.id) == BST_CHECKED) factor_ = b.factor;
}

RECT TfrmZoom::ImageRect() const {
  RECT r{};
  GetClientRect(hwnd(), &r);
  // Clamped so a client area shorter than the panel gives an empty rectangle rather than a
  // negative height.
  r.top = std::min<LONG>(kPanelHeight, r.bottom);
  return r;
}

imaging::Image TfrmZoom::SeenPicture() const {
  const RECT r = ImageRect();
  return Magnify(picture_, r.right - r.left, r.bottom - r.top);
}

void TfrmZoom::PaintImage(HDC dc) const {
  const RECT r = ImageRect();
  const imaging::Image seen = SeenPicture();
  if (seen.Empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = seen.Width();
  // A negative height makes the bitmap top-down, so row 0 of the copy is drawn at the top.
  info.bmiHeader.biHeight = -seen.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // DIB rows are padded to 4 bytes.
  const std::size_t stride = (static_cast<std::size_t>(seen.Width()) * 3 + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(seen.Height()));
  for (int y = 0; y < seen.Height(); ++y)
    std::copy_n(seen.Row(y), seen.Stride(), bits.data() + stride * static_cast<std::size_t>(y));
  SetDIBitsToDevice(dc, r.left, r.top, static_cast<DWORD>(seen.Width()), static_cast<DWORD>(seen.Height()), 0, 0, 0,
                    static_cast<UINT>(seen.Height()), bits.data(), &info, DIB_RGB_COLORS);
}

void TfrmZoom::OnMouseMoved() {
  const MSLLHOOKSTRUCT* data = GetMouseHookStruct();
  if (!data) return;
  const POINT p{data->pt.x, data->pt.y};
  SetWindowTextA(hwnd(), (std::to_string(p.x) + "," + std::to_string(p.y)).c_str());
  // The caption shows every position, but the screen is grabbed again only when the point has
  // changed.
  if (seen_any_ && p.x == last_.x && p.y == last_.y) return;
  last_ = p;
  seen_any_ = true;
  const RECT image = ImageRect();
  const SIZE screen = ScreenSize();
  // MagnifiedSource derives the screen area around the pointer from the image size, the factor and
  // the screen size. A failed grab keeps the last picture.
  const ScreenRect source = MagnifiedSource(p.x, p.y, image.right - image.left, image.bottom - image.top, factor_,
                                            screen.cx, screen.cy);
  if (auto grab = GrabScreenImage(ToRECT(source))) picture_ = std::move(*grab);
  // Only the image area is invalidated, without erasing, and it is painted at once.
  InvalidateRect(hwnd(), &image, FALSE);
  UpdateWindow(hwnd());
}

void TfrmZoom::Close() {
  if (closed_) return;
  closed_ = true;
  // The buttons are read last, so the stored factor is the one checked at close; a write failure
  // is ignored.
  ReadFactorButtons();
  try {
    const std::string text = ZoomFactorText(factor_);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    WriteFileBytes(JoinPath(folder_, kZoomModeFile), {bytes, text.size()});
  } catch (const std::exception&) {
    // The factor is a convenience: the next magnifier starts at 2X.
  }
  if (hooked_) {
    const bool removed = MouseHook_Stop() != FALSE;
    hooked_ = false;
    // The caption reports whether the hook came off, if the window still exists.
    if (hwnd()) SetWindowTextA(hwnd(), removed ? "Hook removed" : "ERROR can't remove hook");
  }
  if (hwnd()) DestroyWindow(hwnd());
}

LRESULT TfrmZoom::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case kMouseMovedMessage:
      OnMouseMoved();
      return 0;
    // After the buttons are read, WM_ACTIVATE still reaches the default handling.
    case WM_ACTIVATE:
      ReadFactorButtons();
      break;
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED) ReadFactorButtons();
      return 0;
    case WM_SIZE:
      InvalidateRect(hwnd(), nullptr, TRUE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd(), &ps);
      PaintImage(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_CLOSE:
      return 0;  // closed by the second press only
    case WM_DESTROY:
      // If the window is destroyed other than by Close, the hook is stopped here. Close clears
      // hooked_ first, so the hook is stopped only once.
      if (hooked_) {
        MouseHook_Stop();
        hooked_ = false;
      }
      break;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace ocelot::capture

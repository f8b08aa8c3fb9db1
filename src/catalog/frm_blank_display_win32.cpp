// TfrmBlankDisplay: the black screen and its progress bar.
#include "catalog/frm_blank_display.h"

#include <commctrl.h>

#include "catalog/thumbs_resource.h"

namespace ocelot::catalog {

namespace {
// Height in pixels of the progress strip along the top edge.
constexpr int kProgressHeight = 16;
}

TfrmBlankDisplay::TfrmBlankDisplay(std::size_t cells) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  // When creation fails, the constructor returns early and pbarThumb stays null, so Step does
  // nothing.
  if (!Create(kBlankDisplayClass, "", WS_POPUP | WS_MAXIMIZE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0, 0, w, h, nullptr,
              nullptr, nullptr))
    return;
  pbarThumb = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0, w, kProgressHeight, hwnd(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PBAR_THUMB)), GetModuleHandleA(nullptr),
                              nullptr);
  // The range runs from 0 to cells, with zero raised to 1 so the range is never empty. Step(5)
  // with 20 cells fills a quarter of the bar.
  SendMessageA(pbarThumb, PBM_SETRANGE32, 0, static_cast<LPARAM>(cells > 0 ? cells : 1));
  // The window is shown without activating it, so the focus stays where it was.
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  // This paints at once instead of waiting for WM_PAINT from the message loop.
  UpdateWindow(hwnd());
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void TfrmBlankDisplay::Step(std::size_t made) {
  if (!pbarThumb) return;
  SendMessageA(pbarThumb, PBM_SETPOS, static_cast<WPARAM>(made), 0);
  UpdateWindow(pbarThumb);
}

LRESULT TfrmBlankDisplay::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(hwnd(), &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // A nonzero result tells Windows the background is already erased.
      return 1;
    }
    case WM_SETCURSOR:
      // The hourglass is set again whenever the pointer moves over the window, instead of the
      // class cursor.
      SetCursor(LoadCursorA(nullptr, IDC_WAIT));
      return TRUE;
    default:
      return Default(msg, wp, lp);
  }
}

}  // namespace ocelot::catalog

// The document window of scroll_document.exe (see its command line), for the stand-in and
// for tests that need the same window in their own process: one document per process.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "scroll_document_picture.h"

namespace ocelot::e2e::scroll_document {


// The state of the single document in the process; CreateScrollDocument resets it.
struct Document {
  bool own_bar = false;  // the "comparison" flavour
  int height = 0;        // rows of the picture
  int position = 0;      // the picture's row at the top of the pane
  // Compared with page_downs after it is raised, so 3 closes at the third page down; 0 never
  // matches because the count starts at 1.
  int closing = 0;       // the page down that closes the program (0: none)
  int page_downs = 0;
};
inline Document g_doc;
// The stand-in ends when its frame closes; a test hosting the window does not.
inline bool g_quit_when_closed = true;

// Only the own bar takes client width. The standard scroll bar of the other flavour lies outside
// the client area.
inline int BarWidth() { return g_doc.own_bar ? GetSystemMetrics(SM_CXVSCROLL) : 0; }

inline RECT PictureArea(HWND pane) {
  RECT r{};
  GetClientRect(pane, &r);
  // Clamped so a pane narrower than the bar gives an empty area rather than a negative width.
  r.right = std::max<LONG>(r.left, r.right - BarWidth());
  return r;
}

// E.g. a 3000-row picture in a 600-row pane can start at most at row 2400; a picture shorter than
// the pane gives 0.
inline int MaxPosition(HWND pane) {
  const RECT r = PictureArea(pane);
  return std::max(0, g_doc.height - static_cast<int>(r.bottom));
}

// Repaints only the rows of `area` within the client, across the full width, as one top-down
// 32-bit DIB (the negative height).
inline void Paint(HWND pane, HDC dc, const RECT& area) {
  RECT client{};
  GetClientRect(pane, &client);
  const RECT picture = PictureArea(pane);
  const int w = client.right, h = client.bottom;
  const int top = std::max<LONG>(area.top, 0), bottom = std::min<LONG>(area.bottom, h);
  if (w <= 0 || bottom <= top) return;
  // The thumb of the own bar: the visible share of the picture.
  const int thumb_top = g_doc.height > 0 ? g_doc.position * h / g_doc.height : 0;
  // E.g. position 1200, pane 600 and picture 3000 give a thumb from row 240 to row 360; the bottom
  // is capped at the pane.
  const int thumb_bottom = g_doc.height > 0 ? std::min(h, (g_doc.position + h) * h / g_doc.height) : h;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -(bottom - top);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(w) * (bottom - top));
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t value;
      if (x < picture.right) {
        // The colour depends on the document row, not the pane row, so freshly painted rows match
        // the rows moved by scrolling.
        const auto c = ScrollDocumentColour(x, g_doc.position + y);
        // 0x00RRGGBB, the order a 32-bit BI_RGB pixel holds.
        value = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
      } else {
        value = (y >= thumb_top && y < thumb_bottom) ? 0x505050 : 0xC8C8C8;
      }
      bits[static_cast<std::size_t>(y - top) * w + x] = value;
    }
  SetDIBitsToDevice(dc, 0, top, static_cast<DWORD>(w), static_cast<DWORD>(bottom - top), 0, 0, 0,
                    static_cast<UINT>(bottom - top), bits.data(), &info, DIB_RGB_COLORS);
}

inline void ScrollTo(HWND pane, int position) {
  // Clamped into range; when that leaves the position unchanged, nothing moves or repaints.
  position = std::clamp(position, 0, MaxPosition(pane));
  const int delta = position - g_doc.position;
  if (delta == 0) return;
  g_doc.position = position;
  RECT picture = PictureArea(pane);
  // The rows still in view move; only the uncovered ones are painted.
  ScrollWindowEx(pane, 0, -delta, &picture, &picture, nullptr, nullptr, SW_INVALIDATE);
  if (g_doc.own_bar) {
    RECT client{};
    GetClientRect(pane, &client);
    RECT bar{picture.right, 0, client.right, client.bottom};
    // The own bar is repainted whole, since its thumb moves.
    InvalidateRect(pane, &bar, FALSE);
  } else {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    si.nPos = position;
    SetScrollInfo(pane, SB_VERT, &si, TRUE);
  }
  // Paints the uncovered rows now, so they are drawn by the time the scroll message returns.
  UpdateWindow(pane);
}

inline LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Paint covers every pixel, so there is nothing to erase (the class has no brush).
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, dc, ps.rcPaint);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_VSCROLL: {
      // A page is the picture's height less kScrollPageKeep, at least 1: a 600-row pane moves 560
      // rows.
      const int page = std::max(1, static_cast<int>(PictureArea(hwnd).bottom) - kScrollPageKeep);
      switch (LOWORD(wp)) {
        case SB_TOP: ScrollTo(hwnd, 0); break;
        case SB_BOTTOM: ScrollTo(hwnd, MaxPosition(hwnd)); break;
        case SB_PAGEDOWN:
          if (++g_doc.page_downs == g_doc.closing) {
            // Destroying the frame also destroys this pane, so the handler returns without
            // scrolling.
            DestroyWindow(GetParent(hwnd));
            return 0;
          }
          ScrollTo(hwnd, g_doc.position + page);
          break;
        case SB_PAGEUP: ScrollTo(hwnd, g_doc.position - page); break;
        case SB_LINEDOWN: ScrollTo(hwnd, g_doc.position + 16); break;
        case SB_LINEUP: ScrollTo(hwnd, g_doc.position - 16); break;
        case SB_THUMBTRACK:
        // HIWORD carries only 16 bits, so positions above 65535 cannot arrive this way.
        case SB_THUMBPOSITION: ScrollTo(hwnd, HIWORD(wp)); break;
        default: break;
      }
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

inline LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      // Keeps the pane filling the frame. During the frame's creation the pane does not exist yet
      // and FindWindowExA returns null.
      if (HWND pane = FindWindowExA(hwnd, nullptr, kScrollDocumentClass, nullptr))
        MoveWindow(pane, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return 0;
    case WM_DESTROY:
      // A test that hosts the window clears the flag, so closing the frame does not end that
      // test's message loop.
      if (g_quit_when_closed) PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

// The frame with its pane at (x, y, w, h), shown; nullptr when it cannot be made.
inline HWND CreateScrollDocument(HINSTANCE instance, bool comparison, int x, int y, int w, int h, int document_height,
                                 int closing) {
  g_doc = Document{};
  g_doc.own_bar = comparison;
  // At least one row, even for a zero or negative height.
  g_doc.height = std::max(1, document_height);
  g_doc.closing = closing;
  const char* frame_class = g_doc.own_bar ? kScrollFrameComparison : kScrollFramePosition;

  WNDCLASSA frame{};
  frame.lpfnWndProc = &FrameProc;
  frame.hInstance = instance;
  frame.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  frame.lpszClassName = frame_class;
  WNDCLASSA pane = frame;
  pane.lpfnWndProc = &PaneProc;
  pane.hbrBackground = nullptr;
  pane.lpszClassName = kScrollDocumentClass;
  RegisterClassA(&frame);  // already there on a second document of the process
  RegisterClassA(&pane);

  HWND hwnd = CreateWindowExA(0, frame_class, "Scroll Document", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, x, y, w,
                              h, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return nullptr;
  RECT client{};
  GetClientRect(hwnd, &client);
  // Only the "position" flavour gets the standard scroll bar.
  const DWORD pane_style = WS_CHILD | WS_VISIBLE | (g_doc.own_bar ? 0 : WS_VSCROLL);
  HWND doc = CreateWindowExA(0, kScrollDocumentClass, "", pane_style, 0, 0, client.right, client.bottom, hwnd,
                             nullptr, instance, nullptr);
  if (!doc) return nullptr;
  if (!g_doc.own_bar) {
    RECT picture{};
    GetClientRect(doc, &picture);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // Rows 0 to height-1 with a page of the pane's height, so the thumb shows the visible share.
    // SIF_DISABLENOSCROLL keeps the bar, disabled, when the picture fits.
    si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = g_doc.height - 1;
    si.nPage = static_cast<UINT>(picture.bottom);
    si.nPos = 0;
    SetScrollInfo(doc, SB_VERT, &si, TRUE);
  }
  // Shown and painted before returning, so the document is on screen when the caller gets the
  // frame.
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  return hwnd;
}

}  // namespace ocelot::e2e::scroll_document

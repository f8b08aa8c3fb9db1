// The thumbnails viewer from outside: its window, its cells on the screen, clicks on them.
#include "thumbs_viewer.h"

#include <algorithm>
#include <string>

namespace ocelot::e2e {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

POINT LargeCellMiddle(HWND viewer, int cell) {
  const POINT corner = LargeCellCorner(cell);
  return OnScreen(viewer, corner.x + 84, corner.y + 64);
}

}  // namespace

HWND WaitThumbViewer(DWORD pid, std::size_t cells, Duration timeout) {
  const std::string caption = "Thumbnail Viewer - " + std::to_string(cells) + " images";
  HWND viewer = nullptr;
  WaitFor(
      [&] {
        viewer = nullptr;
        for (HWND w : TopLevelWindows(pid, "TfrmThumb"))
          if (IsVisible(w) && WindowText(w) == caption) viewer = w;
        return viewer != nullptr;
      },
      timeout);
  return viewer;
}

// Wine without a window manager draws a maximized window from the screen's corner,
// borders and all, although its window rectangle starts beyond the corner by the border;
// its pixels and the clicks it takes are shifted by that much.
POINT OnScreen(HWND viewer, int x, int y) {
  POINT p{x, y};
  ClientToScreen(GetDlgItem(viewer, kThumbCellsId), &p);
  RECT window{};
  GetWindowRect(viewer, &window);
  p.x += std::max(0L, -window.left);
  p.y += std::max(0L, -window.top);
  return p;
}

COLORREF ScreenPixel(POINT p) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

POINT LargeCellCorner(int cell) {
  const int column = (cell - 1) % 5, row = (cell - 1) / 5;
  return POINT{20 + 188 * column, 35 + 163 * row};
}

// The pointer goes there first, then the keys go down, the button is pressed and
// released where the pointer is, and the keys come up.
void ClickCell(HWND viewer, int cell, std::initializer_list<WORD> held) {
  MoveMouse(LargeCellMiddle(viewer, cell));
  auto send = [](INPUT i) {
    SendInput(1, &i, sizeof i);
    Sleep(30);  // paced as the driver paces its input
  };
  auto key = [](WORD vk, bool up) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return i;
  };
  auto button = [](DWORD flags) {
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = flags;
    return i;
  };
  for (WORD vk : held) send(key(vk, false));
  send(button(MOUSEEVENTF_LEFTDOWN));
  send(button(MOUSEEVENTF_LEFTUP));
  for (WORD vk : held) send(key(vk, true));
}

void RightClickCell(HWND viewer, int cell) { RightClickAt(LargeCellMiddle(viewer, cell)); }

bool FramesAre(HWND viewer, int count, const std::vector<int>& selected) {
  for (int cell = 1; cell <= count; ++cell) {
    const POINT corner = LargeCellCorner(cell);
    const bool want = std::find(selected.begin(), selected.end(), cell) != selected.end();
    const COLORREF top_left = ScreenPixel(OnScreen(viewer, corner.x - 3, corner.y - 3));
    const COLORREF bottom_right = ScreenPixel(OnScreen(viewer, corner.x + 168 + 2, corner.y + 128 + 2));
    if ((top_left == kRed) != want || (bottom_right == kRed) != want) return false;
    if (!want && top_left != kBlack) return false;
  }
  return true;
}

}  // namespace ocelot::e2e

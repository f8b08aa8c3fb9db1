// Reading and working the main window's controls from outside.
#include "main_window.h"

#include <commctrl.h>

#include "ocelot_driver.h"

namespace ocelot::e2e {

namespace {
// Converts with the ANSI code page into a 1024-byte buffer, so longer text is cut; a failed
// conversion leaves an empty string.
std::string Narrow(const wchar_t* w) {
  char buf[1024] = {};
  WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf, nullptr, nullptr);
  return buf;
}

// SMTO_ABORTIFHUNG and the ten-second limit make a hung main window fail the step instead of
// blocking the test; the result is discarded.
void Notify(HWND main, int id, HWND control, int code) {
  SendMessageTimeoutA(main, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control), SMTO_ABORTIFHUNG,
                      10000, nullptr);
}
}  // namespace

std::vector<std::string> ListLines(HWND main) {
  HWND list = GetDlgItem(main, kListId);
  std::vector<std::string> out;
  // LB_GETCOUNT gives LB_ERR (-1) when the list is missing, so the loop then runs zero times.
  const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    wchar_t buf[512] = {};
    // The system carries LB_GETTEXT's buffer across processes for standard list boxes, so a local
    // buffer works here, unlike with list views.
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    out.push_back(Narrow(buf));
  }
  return out;
}

std::vector<int> SelectedLines(HWND main) {
  HWND list = GetDlgItem(main, kListId);
  std::vector<int> out;
  const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i)
    if (SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) out.push_back(static_cast<int>(i));
  return out;
}

void SelectLines(HWND main, std::initializer_list<int> lines) {
  HWND list = GetDlgItem(main, kListId);
  // FALSE with index -1 clears every selection first, so only the given lines end up selected.
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  for (int i : lines) SendMessageW(list, LB_SETSEL, TRUE, i);
  // lines.end()-1 is the last given line, so with {0, 3} the caret goes to 3.
  if (lines.size()) SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(*(lines.end() - 1)), FALSE);
  // LB_SETSEL raises no LBN_SELCHANGE, so the window is told as a user's click would tell it.
  Notify(main, kListId, list, LBN_SELCHANGE);
}

void ChooseListEntry(HWND main, int combo_id, int index) {
  HWND combo = GetDlgItem(main, combo_id);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  Notify(main, combo_id, combo, CBN_SELCHANGE);
}

int ListEntry(HWND main, int combo_id) {
  // CB_ERR (-1) when no entry is chosen.
  return static_cast<int>(SendMessageW(GetDlgItem(main, combo_id), CB_GETCURSEL, 0, 0));
}

std::vector<std::string> ListEntries(HWND main, int combo_id) {
  HWND combo = GetDlgItem(main, combo_id);
  std::vector<std::string> out;
  const LRESULT n = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    wchar_t buf[512] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    out.push_back(Narrow(buf));
  }
  return out;
}

std::string StatusText(HWND main) { return WindowText(GetDlgItem(main, kStatusBarId)); }

std::string StatusPartText(HWND main, DWORD pid, int part) {
  HWND bar = GetDlgItem(main, kStatusBarId);
  // The length is in the low word; the high word carries drawing flags.
  const auto length = LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(part), 0));
  // SB_GETTEXTA's buffer is not carried across processes, so a block is committed in the program,
  // filled there and read back.
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return {};
  std::string text;
  // One more byte holds the NUL, so a length of 5 needs 6 bytes.
  const std::size_t size = static_cast<std::size_t>(length) + 1;
  if (void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
    std::string buf(size, '\0');
    SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote));
    // c_str() stops at the first NUL, so the trailing zero bytes are not kept.
    if (ReadProcessMemory(process, remote, buf.data(), size, nullptr)) text = buf.c_str();
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

int ListCaret(HWND main) {
  return static_cast<int>(SendMessageW(GetDlgItem(main, kListId), LB_GETCARETINDEX, 0, 0));
}

std::optional<RECT> ListLineRect(HWND main, int line) {
  HWND list = GetDlgItem(main, kListId);
  RECT r{};
  // Negative lines are rejected before sending; other bad lines give LB_ERR.
  if (line < 0 || SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
    return std::nullopt;
  RECT client;
  GetClientRect(list, &client);
  // A line only partly in sight is still returned.
  if (r.bottom <= 0 || r.top >= client.bottom) return std::nullopt;  // scrolled out of sight
  // A null target window maps both corners to screen coordinates.
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

Pixels ClientPixels(HWND window) {
  Pixels p;
  RECT rc;
  GetClientRect(window, &rc);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // The client rectangle starts at 0,0, so right and bottom are the width and height.
  p.width = rc.right;
  p.height = rc.bottom;
  if (p.width <= 0 || p.height <= 0) return p;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = p.width;
  // A negative height makes the DIB top-down, so the first row of bits is the top row, matching
  // Pixels' order.
  bi.bmiHeader.biHeight = -p.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  // Copies from the screen rather than the window, so anything covering the window shows in the
  // result.
  BitBlt(mem, 0, 0, p.width, p.height, screen, origin.x, origin.y, SRCCOPY);
  // Ensures the blit has finished before the bits are read directly.
  GdiFlush();
  const auto* px = static_cast<const std::uint32_t*>(bits);
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
  for (std::size_t i = 0; i < p.rgb.size(); ++i) {
    const std::uint32_t v = px[i];
    // A 32-bit DIB pixel reads as 0x00RRGGBB, and RGB() repacks it as a COLORREF, 0x00BBGGRR: pure
    // red 0x00FF0000 becomes RGB(255,0,0), which is 0x000000FF.
    p.rgb[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  // The old bitmap is selected back before the DIB is deleted, because a bitmap still selected
  // into a DC cannot be deleted.
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return p;
}

RECT BoundsOfPixelsOtherThan(const Pixels& p, COLORREF colour) {
  // Starts inverted (left = width, right = 0), so the first differing pixel sets every side. When
  // no pixel differs it stays inverted and right <= left. One differing pixel at (3,2) gives
  // {3,2,4,3}.
  RECT r{p.width, p.height, 0, 0};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y) != colour) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        // Right and bottom are exclusive, one past the last differing pixel.
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

}  // namespace ocelot::e2e

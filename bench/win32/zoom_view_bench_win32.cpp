// Times the editor's zoom view under Wine with a 3840 x 2160 image: making the display copy,
// a full repaint of the view at 25 %, 75 %, 100 % and 500 %, and a pan step (a drag that
// scrolls by 10 pixels) at 75 % and 500 %. The view fills a window of the given size
// (default: the screen).
//   ocelot_zoom_view_bench.exe [RUNS [WIDTH HEIGHT]]
//   ocelot_zoom_view_bench.exe show PERCENT SECONDS [PAN]   shows the view at a zoom, for a
//                                                          look, after a drag of PAN pixels
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/zoom_view_win32.h"
#include "../pixels_synthetic.h"

using namespace ocelot;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

HWND MakeHost(int w, int h) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ZoomViewBenchHost";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "ZoomViewBenchHost", "Zoom view bench", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

double FullRepaint(HWND view) {
  const auto t0 = Clock::now();
  InvalidateRect(view, nullptr, FALSE);
  UpdateWindow(view);
  GdiFlush();
  return Ms(t0);
}

int Show(int percent, int seconds, int pan) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  HWND host = MakeHost(w, h);
  editor::ZoomView view;
  if (!host || !view.Create(host, 1, {})) return 1;
  view.Move(0, 0, w, h);
  view.SetImage(bench::SyntheticPhoto(3840, 2160));
  view.SetZoom(percent);
  if (pan != 0) {
    SendMessageA(view.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(w / 2, h / 2));
    for (int step = 1; step <= 10; ++step)
      SendMessageA(view.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(w / 2 + pan * step / 10, h / 2 + pan * step / 10));
    SendMessageA(view.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(w / 2 + pan, h / 2 + pan));
  }
  const auto t0 = Clock::now();
  while (Ms(t0) < seconds * 1000.0) {
    Pump();
    Sleep(20);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "show")
    return Show(std::atoi(argv[2]), std::atoi(argv[3]), argc >= 5 ? std::atoi(argv[4]) : 0);
  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
  const int w = argc >= 4 ? std::atoi(argv[2]) : GetSystemMetrics(SM_CXSCREEN);
  const int h = argc >= 4 ? std::atoi(argv[3]) : GetSystemMetrics(SM_CYSCREEN);

  HWND host = MakeHost(w, h);
  editor::ZoomView view;
  if (!host || !view.Create(host, 1, {})) {
    std::printf("no window\n");
    return 1;
  }
  view.Move(0, 0, w, h);
  Pump();
  RECT client;
  GetClientRect(view.hwnd(), &client);
  std::printf("image 3840x2160, view %dx%d (client %ldx%ld), %d runs, medians\n", w, h, client.right, client.bottom,
              runs);

  const imaging::Image photo = bench::SyntheticPhoto(3840, 2160);
  std::vector<double> set_image;
  for (int i = 0; i < runs; ++i) {
    imaging::Image copy = photo;  // copied outside the timing: the view takes it over
    const auto t0 = Clock::now();
    view.SetImage(std::move(copy));  // the display copy and the first paint
    GdiFlush();
    set_image.push_back(Ms(t0));
  }
  std::printf("SetImage (display copy and paint at 100 %%): %.1f ms\n", Median(set_image));

  for (const int percent : {25, 75, 100, 500}) {
    view.SetZoom(percent);  // from the centre, as the editor's zoom list does
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(FullRepaint(view.hwnd()));
    std::printf("full repaint at %d %%: %.1f ms\n", percent, Median(times));
  }

  // A drag in pan mode, 10 pixels a step, back and forth through the middle of the image.
  const int cx = client.right / 2, cy = client.bottom / 2;
  for (const int percent : {75, 500}) {
    view.SetZoom(percent);
    SendMessageA(view.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, cy));
    std::vector<double> pans;
    for (int i = 1; i <= runs * 4; ++i) {
      const int k = i % 8;  // offsets 10, 20, 30, 40, 30, 20, 10, 0, 10, ...
      const int offset = 10 * (k <= 4 ? k : 8 - k);
      const auto t0 = Clock::now();
      SendMessageA(view.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cx - offset, cy - offset));
      GdiFlush();
      pans.push_back(Ms(t0));
    }
    SendMessageA(view.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(cx, cy));
    std::printf("pan step at %d %% (10 px on both axes): %.1f ms\n", percent, Median(pans));
  }
  DestroyWindow(host);
  return 0;
}

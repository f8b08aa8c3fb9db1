// scroll_document.exe: a stand-in document window for the scrolling capture. A frame
// holds a document pane showing the tall picture of scroll_document_picture.h; the pane
// scrolls by page through the standard vertical scroll messages and moves the pixels
// already shown (as a browser does), painting only the rows that come into view.
//
//   scroll_document.exe comparison|position left top width height document_height [closing]
//
// "position": the pane has a standard vertical scroll bar and reports its scroll
// information; the frame class names no browser. "comparison": the frame class makes the
// capture take it for the "IExplore" browser; the pane reports no scroll information and
// draws its own scroll bar at its right edge, inside its client area, as that browser's
// document window does. The picture is as wide as the pane less any bar. With `closing`
// the program ends at that page down, as a window the user closes during a capture. The
// program ends when its frame is closed.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "scroll_document_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc != 7 && __argc != 8) return 2;
  const bool comparison = std::strcmp(__argv[1], "comparison") == 0;
  HWND frame = ocelot::e2e::scroll_document::CreateScrollDocument(
      instance, comparison, std::atoi(__argv[2]), std::atoi(__argv[3]), std::atoi(__argv[4]), std::atoi(__argv[5]),
      std::atoi(__argv[6]), __argc == 8 ? std::atoi(__argv[7]) : 0);
  if (!frame) return 1;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

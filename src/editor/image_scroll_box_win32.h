// ImageScrollBox: a child control that shows an image at its actual size on a gray
// background, scrolled by its own scroll bars (and the wheel) when it is larger than the
// control. The preview of the editor's effect dialogs. A dialog template creates it by
// its class name (kImageScrollBoxClass, registered by Register), and the dialog attaches
// the object that draws it.
#pragma once

#include <windows.h>

#include "imaging/image.h"
#include "win/gdi.h"

namespace ocelot::editor {

inline constexpr char kImageScrollBoxClass[] = "OcelotImageScrollBox";

class ImageScrollBox {
 public:
  ImageScrollBox() = default;
  ~ImageScrollBox();
  ImageScrollBox(const ImageScrollBox&) = delete;
  ImageScrollBox& operator=(const ImageScrollBox&) = delete;

  // Registers the window class once per process; before any template that names it.
  static void Register();

  // The control of the template draws this box's image from now on. The image is not
  // owned and must outlive the control.
  void Attach(HWND control, const imaging::Image* image);
  HWND hwnd() const { return hwnd_; }
  // The image's pixels (or size) changed: the drawing copy is made again and repainted
  // at once.
  void ImageChanged();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  void UpdateBars();
  void Scroll(int bar, int code);
  void ScrollTo(int x, int y);
  void OnPaint();

  HWND hwnd_ = nullptr;
  const imaging::Image* image_ = nullptr;  // not owned
  win::ScopedBitmap bitmap_;               // DIB section of the image, drawn from
  int scroll_x_ = 0, scroll_y_ = 0;
  int wheel_rest_ = 0;
};

}  // namespace ocelot::editor

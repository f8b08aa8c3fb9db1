// ZoomView: the editor's image view. A child window that owns the editor image and shows
// it at a zoom percent on a gray background, scrolled by its scroll bars or by dragging
// (pan mode), or lets the user draw a rectangle (selection mode) with a dotted rubber band
// kept within the displayed image. Only the visible part of the image is drawn, so a large
// image pans and repaints at any zoom without a scaled copy of the whole.
#pragma once

#include <windows.h>

#include <functional>

#include "editor/zoom_geometry.h"
#include "editor/zoom_levels.h"
#include "imaging/image.h"
#include "win/gdi.h"

namespace ocelot::editor {

inline constexpr char kZoomViewClass[] = "OcelotZoomView";

class ZoomView {
 public:
  enum class Mode { Pan, Select };
  struct Events {
    // A rectangle was drawn: in displayed pixels (left, top inclusive; right, bottom
    // exclusive, within the displayed image) and a copy of the displayed area it covers
    // (right - left by bottom - top true-colour pixels, as shown at the zoom). An empty
    // rectangle comes with an empty image.
    std::function<void(const EditRect& displayed, const imaging::Image& area)> quick_select;
    // A click (press and release without a drag) on the displayed image.
    std::function<void()> clicked;
  };

  ZoomView() = default;
  ~ZoomView();
  ZoomView(const ZoomView&) = delete;
  ZoomView& operator=(const ZoomView&) = delete;

  bool Create(HWND parent, int control_id, Events events);
  HWND hwnd() const { return hwnd_; }
  void Move(int x, int y, int width, int height);

  // The image: the view takes it over and redraws; Clear leaves it empty.
  const imaging::Image& Image() const { return image_; }
  void SetImage(imaging::Image image);
  void Clear() { SetImage(imaging::Image()); }
  // The image was changed in place through MutableImage: the display copy is made again.
  imaging::Image& MutableImage() { return image_; }
  void ImageChanged();

  // The zoom in percent (10 to 500); the view keeps the centre of what it showed.
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }

  // Pan mode shows the hand when the image can scroll; selection mode the cross.
  void SetMode(Mode mode);
  Mode GetMode() const { return mode_; }
  // Redraws the whole view (which removes a rubber band left on it).
  void Redraw();

 private:
  enum class Drag { None, Pan, Band };

  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  // The display copy and its palette, made again for every new or changed image.
  void RebuildDisplayCopy();
  // The layout for the window's size, and the scroll bars set from it.
  ViewFrame Frame() const;
  void UpdateLayout(const ViewLayout& wanted);
  void Relayout() { UpdateLayout(layout_); }
  void ScrollTo(int x, int y);
  void RedrawBars();  // the bars of a drag's scrolling, when they wait
  void EndFastScrolling();  // a drag or a thumb track ended: bars and averaging again
  void RepaintNow();

  void OnPaint();
  void Paint(HDC dc, const RECT& area);
  void OnScrollBar(int bar, int code);
  void OnWheel(int delta, bool horizontal);
  bool OnKey(WPARAM key);
  bool OnSetCursor();
  void OnButtonDown(ZoomPoint at);
  void OnMouseMove(ZoomPoint at);
  void OnButtonUp(ZoomPoint at);
  void EndDrag();  // capture lost or the drag cancelled
  void OnAutoScroll();
  // The rubber band, drawn and removed by inverting (the same call does both).
  void InvertBand(HDC dc) const;
  void SetBand(const EditRect& band);

  HWND hwnd_ = nullptr;
  Events events_;
  imaging::Image image_;
  int zoom_ = 100;
  Mode mode_ = Mode::Pan;

  ViewLayout layout_;
  win::ScopedBitmap display_;      // DIB section of image_, drawn from
  win::ScopedPalette palette_;     // realized first on displays of 256 colours or fewer
  win::ScopedBitmap back_buffer_;  // each paint is drawn here first, against flicker
  int back_width_ = 0, back_height_ = 0;
  bool palette_display_ = false;
  bool in_layout_ = false;
  bool fast_stretch_ = false;  // scrolling: a reduced image is drawn without averaging

  Drag drag_ = Drag::None;
  ZoomPoint press_;                 // client point of the press
  int press_scroll_x_ = 0, press_scroll_y_ = 0;
  bool press_on_image_ = false;
  bool moved_ = false;              // left the drag box around the press
  ZoomPoint band_start_;            // displayed corner where the band began
  EditRect band_;                   // displayed pixels
  bool band_shown_ = false;         // band_ is on the screen
  int wheel_rest_ = 0;
};

}  // namespace ocelot::editor

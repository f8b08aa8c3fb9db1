// ZoomView: the editor's image view. A child window that owns the editor image and shows
// it at a zoom percent on a gray background, scrolled by its scroll bars or by dragging
// (pan mode), or lets the user draw a rectangle (selection mode) with a dotted rubber band
// kept within the displayed image. Only the visible part of the image is drawn, so a large
// image pans and repaints at any zoom without a scaled copy of the whole.
#pragma once

#include <windows.h>

#include <functional>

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
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  HWND hwnd_ = nullptr;
  Events events_;
  imaging::Image image_;
  int zoom_ = 100;
  Mode mode_ = Mode::Pan;
  // The implementation keeps its display copy, scroll position and drag state here.
  struct State;
  State* state_ = nullptr;
};

}  // namespace ocelot::editor

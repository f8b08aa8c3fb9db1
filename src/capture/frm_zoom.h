// TfrmZoom: the magnifier of "Zoom Capture". Always on top, no caption buttons, 302 x 238
// pixels; the factor buttons "2X", "4X" and "8X" on a top panel and the image `ZoomImage`
// below, which shows the screen area at the mouse magnified. The mouse hook of
// mousehook.dll runs while it is open; closing it stores the factor in "zoommode.dat".
#pragma once

#include <string>

#include "imaging/image.h"
#include "win/window.h"

namespace ocelot::capture {

class TfrmZoom : public win::Window {
 public:
  // Created and shown, with the factor of "zoommode.dat" in the working folder.
  explicit TfrmZoom(std::string working_folder);
  ~TfrmZoom() override;

  int Factor() const { return factor_; }
  // What the user sees in `ZoomImage`: the picture magnified to the image's size (white
  // before the mouse moved).
  imaging::Image SeenPicture() const;
  // Stores the factor, stops the hook and destroys the window.
  void Close();

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void OnCreate();
  void OnMouseMoved();
  void ReadFactorButtons();
  RECT ImageRect() const;
  void PaintImage(HDC dc) const;

  std::string folder_;
  int factor_ = 2;
  bool hooked_ = false;
  bool closed_ = false;
  POINT last_{-1, -1};
  bool seen_any_ = false;
  imaging::Image picture_;  // the grabbed screen area, unmagnified
  HFONT font_ = nullptr;    // the stock GUI font, not owned
};

}  // namespace ocelot::capture

// Where the editor's zoomed image lies in its view: the displayed size, the scroll bars and
// their ranges, the centring, the part of the image a client rectangle shows, and the
// rubber band in displayed pixels. Kept apart from the window so the rules run anywhere.
//
// One rounding everywhere: a side of `length` image pixels is displayed as
// length x percent / 100 pixels, truncated, at least 1; displayed pixel d of that side
// shows image pixel floor(d x length / displayed).
#pragma once

#include "editor/zoom_levels.h"
#include "imaging/image.h"

namespace ocelot::editor {

inline constexpr int kMinZoomPercent = 10;
inline constexpr int kMaxZoomPercent = 500;
int ClampZoom(int percent);

// The displayed length of a side (0 for an empty side).
int DisplayedLength(int length, int percent);
// The image pixel shown by displayed pixel d (d in 0..displayed - 1).
int ImageIndexOf(int displayed_index, int length, int displayed_length);
// The first displayed pixel showing image pixel i; i = length gives displayed_length.
int FirstDisplayedOf(int image_index, int length, int displayed_length);

struct ZoomPoint {
  int x = 0, y = 0;
  friend bool operator==(const ZoomPoint&, const ZoomPoint&) = default;
};

// The window around the image: its client area without scroll bars, and the room each bar
// takes when it is shown.
struct ViewFrame {
  int outer_width = 0, outer_height = 0;
  int vertical_bar_width = 0, horizontal_bar_height = 0;
};

struct ViewLayout {
  int image_width = 0, image_height = 0;
  int percent = 100;
  int displayed_width = 0, displayed_height = 0;
  bool horizontal_bar = false, vertical_bar = false;
  int client_width = 0, client_height = 0;  // the client area left beside the bars
  int max_scroll_x = 0, max_scroll_y = 0;
  int scroll_x = 0, scroll_y = 0;  // 0..max
  // Client position of the displayed image's top-left corner: centred on an axis where
  // the image is smaller than the client, else minus the scroll position.
  int origin_x = 0, origin_y = 0;

  bool CanScroll() const { return max_scroll_x > 0 || max_scroll_y > 0; }
  // The displayed image in client coordinates.
  EditRect ImageOnClient() const;
};

// The layout of an image at a zoom in a frame, the scroll position held within range. A
// bar is shown when the displayed image is wider (higher) than the room left for it,
// counting the other bar when that one is shown.
ViewLayout LayoutView(int image_width, int image_height, int percent, const ViewFrame& frame, int scroll_x,
                      int scroll_y);
// The layout at another zoom that keeps the image point at the centre of the client where
// it was (as near as the scroll range allows).
ViewLayout Rezoom(const ViewLayout& before, int percent, const ViewFrame& frame);
// The same layout scrolled to another position (held within range).
ViewLayout ScrolledTo(const ViewLayout& layout, int scroll_x, int scroll_y);

// What to draw for a client rectangle: the image pixels that show in it and the client
// rectangle they cover when stretched (whole displayed pixels, so it may reach a little
// past the asked rectangle). Empty when no part of the image is in it.
struct StretchPlan {
  EditRect source;       // image pixels
  EditRect destination;  // client pixels
  bool Empty() const { return source.Width() <= 0 || source.Height() <= 0; }
};
StretchPlan PlanStretch(const ViewLayout& layout, const EditRect& client_area);

// Whether the client point lies on a displayed pixel.
bool OnDisplayedImage(const ViewLayout& layout, ZoomPoint client);
// The client point as a corner between displayed pixels, held within the displayed image
// (0..displayed size on each axis).
ZoomPoint DisplayedCorner(const ViewLayout& layout, ZoomPoint client);
// The rectangle between two corners: left and top the smaller, within the displayed image.
EditRect BandRect(ZoomPoint a, ZoomPoint b, int displayed_width, int displayed_height);
// A rectangle in displayed pixels in client coordinates.
EditRect DisplayedToClient(const ViewLayout& layout, const EditRect& displayed);

// The displayed pixels of the rectangle (clipped to the displayed image) as the view shows
// them at the zoom, each the image pixel under it, as a true-colour image; an empty image
// for an empty rectangle. Throws std::length_error for an area beyond kMaxPixelBytes.
imaging::Image DisplayedArea(const imaging::Image& image, const EditRect& displayed, int percent);

}  // namespace ocelot::editor

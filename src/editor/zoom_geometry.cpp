/*
 * Maps image pixels to zoomed, displayed pixels with one truncating rule and builds the view's
 * layout on it. LayoutView decides the bars, the client room and the scroll range, then ScrolledTo
 * clamps the scroll position and sets the origin that Rezoom, the drawing and the mouse helpers
 * read. PlanStretch and DisplayedArea turn displayed rectangles back into image pixels with
 * ImageIndexOf, and FirstDisplayedOf gives the displayed edge of an image pixel, so drawing and
 * copying agree pixel for pixel. The functions keep no state; a ViewLayout is a value passed in
 * and returned.
 */
#include "editor/zoom_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ocelot::editor {

int ClampZoom(int percent) { return std::clamp(percent, kMinZoomPercent, kMaxZoomPercent); }

int DisplayedLength(int length, int percent) {
  if (length <= 0) return 0;
  // The product is 64-bit, and a side never shrinks to 0: 3 pixels at 10% gives 0, raised to 1;
  // 1000 at 150% gives 1500.
  return static_cast<int>(std::max<long long>(1, static_cast<long long>(length) * ClampZoom(percent) / 100));
}

int ImageIndexOf(int displayed_index, int length, int displayed_length) {
  if (displayed_length <= 0) return 0;
  // For 4 image pixels over 10 displayed, d = 0..9 gives 0,0,0,1,1,2,2,2,3,3. A displayed length
  // of 0 gives 0 instead of a division.
  return static_cast<int>(static_cast<long long>(displayed_index) * length / displayed_length);
}

int FirstDisplayedOf(int image_index, int length, int displayed_length) {
  if (length <= 0) return 0;
  // Rounding up gives the first d that ImageIndexOf maps to i: for 4 over 10, i = 1, 2, 3, 4 gives
  // 3, 5, 8, 10.
  return static_cast<int>((static_cast<long long>(image_index) * displayed_length + length - 1) / length);
}

EditRect ViewLayout::ImageOnClient() const {
  return EditRect{origin_x, origin_y, origin_x + displayed_width, origin_y + displayed_height};
}

ViewLayout LayoutView(int image_width, int image_height, int percent, const ViewFrame& frame, int scroll_x,
                      int scroll_y) {
  ViewLayout l;
  l.percent = ClampZoom(percent);
  // An empty image keeps the displayed sizes 0, so no bar appears and nothing scrolls.
  if (image_width > 0 && image_height > 0) {
    l.image_width = image_width;
    l.image_height = image_height;
    l.displayed_width = DisplayedLength(image_width, l.percent);
    l.displayed_height = DisplayedLength(image_height, l.percent);
  }
  const int outer_w = std::max(0, frame.outer_width), outer_h = std::max(0, frame.outer_height);
  // One bar can make room too small for the other: twice settles it, as bars only appear.
  for (int round = 0; round < 2; ++round) {
    l.horizontal_bar = l.displayed_width > outer_w - (l.vertical_bar ? frame.vertical_bar_width : 0);
    l.vertical_bar = l.displayed_height > outer_h - (l.horizontal_bar ? frame.horizontal_bar_height : 0);
  }
  l.client_width = std::max(0, outer_w - (l.vertical_bar ? frame.vertical_bar_width : 0));
  l.client_height = std::max(0, outer_h - (l.horizontal_bar ? frame.horizontal_bar_height : 0));
  l.max_scroll_x = std::max(0, l.displayed_width - l.client_width);
  l.max_scroll_y = std::max(0, l.displayed_height - l.client_height);
  return ScrolledTo(l, scroll_x, scroll_y);
}

ViewLayout ScrolledTo(const ViewLayout& layout, int scroll_x, int scroll_y) {
  ViewLayout l = layout;
  l.scroll_x = std::clamp(scroll_x, 0, l.max_scroll_x);
  l.scroll_y = std::clamp(scroll_y, 0, l.max_scroll_y);
  // An image 300 wide in a client 500 wide gets origin 100 and ignores the scroll; a larger one
  // starts at minus the scroll.
  l.origin_x = l.displayed_width <= l.client_width ? (l.client_width - l.displayed_width) / 2 : -l.scroll_x;
  l.origin_y = l.displayed_height <= l.client_height ? (l.client_height - l.displayed_height) / 2 : -l.scroll_y;
  return l;
}

ViewLayout Rezoom(const ViewLayout& before, int percent, const ViewFrame& frame) {
  // The layout at scroll 0 supplies the new client size and scroll range; the scroll position is
  // computed after it.
  ViewLayout after = LayoutView(before.image_width, before.image_height, percent, frame, 0, 0);
  // With nothing displayed there is no point under the centre to keep.
  if (before.displayed_width <= 0 || before.displayed_height <= 0) return after;
  // The image point under the client's centre, in image pixels.
  const double ix = (before.client_width / 2.0 - before.origin_x) * before.image_width / before.displayed_width;
  const double iy = (before.client_height / 2.0 - before.origin_y) * before.image_height / before.displayed_height;
  // At 100% with a client 400 wide and scroll 200, the origin is -200 and ix is 400; at 200% in
  // the same client sx is 800 - 200 = 600, then clamped by ScrolledTo.
  const double sx = ix * after.displayed_width / after.image_width - after.client_width / 2.0;
  const double sy = iy * after.displayed_height / after.image_height - after.client_height / 2.0;
  return ScrolledTo(after, static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)));
}

StretchPlan PlanStretch(const ViewLayout& layout, const EditRect& client_area) {
  const EditRect image = layout.ImageOnClient();
  const EditRect r{std::max(image.left, client_area.left), std::max(image.top, client_area.top),
                   std::min(image.right, client_area.right), std::min(image.bottom, client_area.bottom)};
  if (r.Width() <= 0 || r.Height() <= 0) return {};
  const int w = layout.image_width, h = layout.image_height;
  const int dw = layout.displayed_width, dh = layout.displayed_height;
  StretchPlan plan;
  plan.source.left = ImageIndexOf(r.left - layout.origin_x, w, dw);
  // The last displayed pixel inside, r.right - 1, is mapped, and the +1 makes the right edge
  // exclusive.
  plan.source.right = ImageIndexOf(r.right - 1 - layout.origin_x, w, dw) + 1;
  plan.source.top = ImageIndexOf(r.top - layout.origin_y, h, dh);
  plan.source.bottom = ImageIndexOf(r.bottom - 1 - layout.origin_y, h, dh) + 1;
  // For 4 image pixels over 10 displayed, origin 0, and an area of 4..6, the source is 1..3 and
  // the destination 3..8, wider than the area on both sides.
  plan.destination.left = layout.origin_x + FirstDisplayedOf(plan.source.left, w, dw);
  plan.destination.right = layout.origin_x + FirstDisplayedOf(plan.source.right, w, dw);
  plan.destination.top = layout.origin_y + FirstDisplayedOf(plan.source.top, h, dh);
  plan.destination.bottom = layout.origin_y + FirstDisplayedOf(plan.source.bottom, h, dh);
  return plan;
}

bool OnDisplayedImage(const ViewLayout& layout, ZoomPoint client) {
  const int dx = client.x - layout.origin_x, dy = client.y - layout.origin_y;
  // Half-open: a point at the displayed width or height is outside.
  return dx >= 0 && dy >= 0 && dx < layout.displayed_width && dy < layout.displayed_height;
}

ZoomPoint DisplayedCorner(const ViewLayout& layout, ZoomPoint client) {
  // Corners run from 0 to the displayed size inclusive, one more than the pixels.
  return ZoomPoint{std::clamp(client.x - layout.origin_x, 0, layout.displayed_width),
                   std::clamp(client.y - layout.origin_y, 0, layout.displayed_height)};
}

EditRect BandRect(ZoomPoint a, ZoomPoint b, int displayed_width, int displayed_height) {
  // The max with 0 keeps clamp's upper bound from falling below its lower bound when a size is
  // negative.
  const int ax = std::clamp(a.x, 0, std::max(0, displayed_width)), bx = std::clamp(b.x, 0, std::max(0, displayed_width));
  const int ay = std::clamp(a.y, 0, std::max(0, displayed_height)), by = std::clamp(b.y, 0, std::max(0, displayed_height));
  return EditRect{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

EditRect DisplayedToClient(const ViewLayout& layout, const EditRect& displayed) {
  return EditRect{displayed.left + layout.origin_x, displayed.top + layout.origin_y, displayed.right + layout.origin_x,
                  displayed.bottom + layout.origin_y};
}

imaging::Image DisplayedArea(const imaging::Image& image, const EditRect& displayed, int percent) {
  // The same DisplayedLength as the view, so a rectangle taken from the layout maps to the same
  // image pixels it shows.
  const int dw = DisplayedLength(image.Width(), percent), dh = DisplayedLength(image.Height(), percent);
  const EditRect r = BandRect({displayed.left, displayed.top}, {displayed.right, displayed.bottom}, dw, dh);
  // An empty image, or nothing left after clipping, gives the default image.
  if (image.Empty() || r.Width() <= 0 || r.Height() <= 0) return imaging::Image();
  imaging::Image area(r.Width(), r.Height(), imaging::PixelFormat::TrueColour);

  std::vector<int> columns(static_cast<std::size_t>(r.Width()));
  // The column map is computed once and used by every row.
  for (int i = 0; i < r.Width(); ++i) columns[static_cast<std::size_t>(i)] = ImageIndexOf(r.left + i, image.Width(), dw);
  // Indexed pixels through their palette; an index beyond it is black, as PixelColour says.
  std::array<std::uint8_t, 256 * 3> lookup{};
  const bool indexed = image.Format() != imaging::PixelFormat::TrueColour;
  if (indexed) {
    const auto& palette = image.Palette();
    for (std::size_t i = 0; i < palette.size() && i < 256; ++i) {
      // Palette entries are stored blue, green, red, the byte order read from true-colour pixels
      // at the copy below; 256 entries cover any byte index.
      lookup[i * 3] = palette[i].b;
      lookup[i * 3 + 1] = palette[i].g;
      lookup[i * 3 + 2] = palette[i].r;
    }
  }

  // -1 matches no row, so the first row is always computed.
  int previous_source_row = -1;
  for (int j = 0; j < r.Height(); ++j) {
    const int sy = ImageIndexOf(r.top + j, image.Height(), dh);
    std::uint8_t* out = area.Row(j);
    if (sy == previous_source_row) {  // an enlarged row repeats the one above
      std::memcpy(out, area.Row(j - 1), area.Stride());
      continue;
    }
    previous_source_row = sy;
    const std::uint8_t* src = image.Row(sy);
    for (int i = 0; i < r.Width(); ++i, out += 3) {
      const int sx = columns[static_cast<std::size_t>(i)];
      // An indexed image is read one byte per pixel as a lookup index; a true-colour one three
      // bytes per pixel.
      const std::uint8_t* p = indexed ? &lookup[static_cast<std::size_t>(src[sx]) * 3] : src + static_cast<std::size_t>(sx) * 3;
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
    }
  }
  return area;
}

}  // namespace ocelot::editor

// The editor's zoom list and the conversion of a rectangle drawn on the zoomed view into
// image pixels.
#pragma once

#include <string>

namespace ocelot::editor {

// "View 10%", "View 25%", "View 50%", "View 75%", "View 100% (Actual)", then "View 125%"
// to "View 500%" in steps of 25.
inline constexpr int kZoomEntryCount = 21;
inline constexpr int kActualSizeEntry = 4;
int ZoomPercentOfEntry(int entry);     // 100 for an entry out of range
std::string ZoomEntryText(int entry);  // "" for an entry out of range

struct EditRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const EditRect&, const EditRect&) = default;
};

// A rectangle in displayed pixels at the zoom percent, in image pixels: each coordinate
// times 100 / percent, rounded to the nearest integer with halves to even. At 100 the
// rectangle is unchanged (so is it for a percent that is not positive).
EditRect DisplayedToImageRect(const EditRect& displayed, int percent);
// The rectangle, its corners put in order, within an image of this size (all zero when
// nothing of it is inside).
EditRect ClipToImage(const EditRect& rect, int width, int height);

}  // namespace ocelot::editor

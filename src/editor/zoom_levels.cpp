// The editor's zoom list and the rectangle conversion from displayed to image pixels.
#include "editor/zoom_levels.h"

#include <algorithm>
#include <cstdint>

namespace ocelot::editor {

namespace {

bool InRange(int entry) { return entry >= 0 && entry < kZoomEntryCount; }

// value * 100 / percent to the nearest integer, halves to the even neighbour, in exact
// integer arithmetic (percent > 0).
int ScaleHalfEven(int value, int percent) {
  const std::int64_t num = std::int64_t{value} * 100;
  const std::int64_t den = percent;
  std::int64_t q = num / den;
  std::int64_t r = num % den;
  if (r < 0) {  // floor division for negative coordinates
    --q;
    r += den;
  }
  if (2 * r > den || (2 * r == den && (q % 2 != 0))) ++q;
  return static_cast<int>(q);
}

}  // namespace

int ZoomPercentOfEntry(int entry) {
  static constexpr int kFirst[] = {10, 25, 50, 75, 100};
  if (!InRange(entry)) return 100;
  if (entry <= kActualSizeEntry) return kFirst[entry];
  return 100 + 25 * (entry - kActualSizeEntry);
}

std::string ZoomEntryText(int entry) {
  if (!InRange(entry)) return {};
  if (entry == kActualSizeEntry) return "View 100% (Actual)";
  return "View " + std::to_string(ZoomPercentOfEntry(entry)) + "%";
}

EditRect DisplayedToImageRect(const EditRect& displayed, int percent) {
  if (percent == 100 || percent <= 0) return displayed;
  return {ScaleHalfEven(displayed.left, percent), ScaleHalfEven(displayed.top, percent),
          ScaleHalfEven(displayed.right, percent), ScaleHalfEven(displayed.bottom, percent)};
}

EditRect ClipToImage(const EditRect& rect, int width, int height) {
  // A rectangle dragged up or to the left arrives with its corners swapped.
  const int left = std::max(std::min(rect.left, rect.right), 0);
  const int right = std::min(std::max(rect.left, rect.right), width);
  const int top = std::max(std::min(rect.top, rect.bottom), 0);
  const int bottom = std::min(std::max(rect.top, rect.bottom), height);
  if (left >= right || top >= bottom) return {};
  return {left, top, right, bottom};
}

}  // namespace ocelot::editor

// Copying and filling a rectangle of the editor image.
#include "editor/editor_area.h"

#include <algorithm>
#include <cstring>

#include "imaging/quantize.h"

namespace ocelot::editor {

imaging::Image CopyArea(const imaging::Image& image, const EditRect& rect) {
  const EditRect inside = ClipToImage(rect, image.Width(), image.Height());
  // A rectangle that lies wholly outside the image gives a default-constructed image.
  if (inside.Width() <= 0 || inside.Height() <= 0) return imaging::Image();
  imaging::Image area(inside.Width(), inside.Height(), image.Format());
  area.Palette() = image.Palette();
  area.Dpi() = image.Dpi();
  const std::size_t bytes = area.Stride();
  // This is the byte offset of the clipped left edge within a source row; a left edge of 10 at 3
  // bytes per pixel gives 30.
  const std::size_t offset = static_cast<std::size_t>(inside.left) * static_cast<std::size_t>(image.BytesPerPixel());
  for (int y = 0; y < area.Height(); ++y) std::memcpy(area.Row(y), image.Row(inside.top + y) + offset, bytes);
  return area;
}

void FillAreaWhite(imaging::Image& image, const EditRect& rect) {
  const EditRect inside = ClipToImage(rect, image.Width(), image.Height());
  if (inside.Width() <= 0 || inside.Height() <= 0) return;
  const std::size_t bpp = static_cast<std::size_t>(image.BytesPerPixel());
  std::uint8_t value = 255;
  // For non-indexed formats every byte becomes 255. For indexed formats the byte is a palette
  // index: the entry nearest white, or 0 when the palette is empty.
  if (imaging::IsIndexed(image.Format())) {
    value = 0;
    if (!image.Palette().empty()) value = imaging::NearestColour(image.Palette()).Find(imaging::Rgb{255, 255, 255});
  }
  // The loop covers rows from top up to bottom, not including bottom.
  for (int y = inside.top; y < inside.bottom; ++y) {
    std::uint8_t* row = image.Row(y) + static_cast<std::size_t>(inside.left) * bpp;
    std::fill(row, row + static_cast<std::size_t>(inside.Width()) * bpp, value);
  }
}

}  // namespace ocelot::editor

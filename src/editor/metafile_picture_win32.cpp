// Drawing a metafile into an image.
#include "editor/metafile_picture_win32.h"

#include <cstring>

#include "win/gdi.h"

namespace ocelot::editor {

std::optional<imaging::Image> ImageFromMetafile(HENHMETAFILE metafile) {
  if (!metafile) return std::nullopt;
  ENHMETAHEADER header{};
  if (!GetEnhMetaFileHeader(metafile, sizeof header, &header)) return std::nullopt;
  long long width = 0, height = 0;
  if (header.szlMillimeters.cx > 0 && header.szlMillimeters.cy > 0) {
    // rclFrame is in hundredths of a millimetre: a frame 10000 wide (100 mm) on a device of 1920
    // pixels over 480 mm gives 10000 x 1920 / 48000 = 400 pixels. The 64-bit math keeps the
    // products from overflowing.
    width = (static_cast<long long>(header.rclFrame.right) - header.rclFrame.left) * header.szlDevice.cx /
            (header.szlMillimeters.cx * 100LL);
    height = (static_cast<long long>(header.rclFrame.bottom) - header.rclFrame.top) * header.szlDevice.cy /
             (header.szlMillimeters.cy * 100LL);
  }
  if (width <= 0 || height <= 0) {
    // The bounds are inclusive, so 0..99 is 100 pixels.
    width = static_cast<long long>(header.rclBounds.right) - header.rclBounds.left + 1;
    height = static_cast<long long>(header.rclBounds.bottom) - header.rclBounds.top + 1;
  }
  // The byte count is compared in 64 bits before any bitmap is made.
  if (width <= 0 || height <= 0 || width > kMaxMetafileSide || height > kMaxMetafileSide ||
      width * height * 3 > static_cast<long long>(imaging::kMaxPixelBytes))
    return std::nullopt;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  win::ScopedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return std::nullopt;
  // DIB rows are padded to a multiple of 4 bytes: width 401 needs 1203 bytes, stored as 1204.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  // All bytes 0xFF make the white the metafile is drawn on.
  std::memset(bits, 0xFF, stride * static_cast<std::size_t>(height));
  win::MemoryDC dc(nullptr);
  if (!dc) return std::nullopt;
  {
    win::SelectedObject selected(dc.get(), bitmap.get());
    const RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    PlayEnhMetaFile(dc.get(), metafile, &area);
    // GDI may batch drawing, so it is flushed before the bits are read; the bitmap is deselected
    // at the closing brace, before the copy.
    GdiFlush();
  }
  imaging::Image image(static_cast<int>(width), static_cast<int>(height), imaging::PixelFormat::TrueColour);
  const auto* source = static_cast<const std::uint8_t*>(bits);
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(image.Row(y), source + static_cast<std::size_t>(y) * stride, image.Stride());
  return image;
}

}  // namespace ocelot::editor

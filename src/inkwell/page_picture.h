// A listed bitmap made into the JPEG picture of a PDF page. Plain 24-bit bitmaps go row
// by row from the file's bytes into the encoder; any other bitmap is decoded first. Either
// way one bitmap at a time is in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ocelot::inkwell {

// The JPEG quality of pictures in the PDF.
inline constexpr int kPictureQuality = 90;

struct PagePicture {
  int width = 0;   // pixels
  int height = 0;
  bool gray = false;           // one component (a bitmap of grays)
  std::vector<std::uint8_t> jpeg;  // a baseline JFIF file
};

// Nothing when the bytes are not a Windows bitmap we can read (another format, a damaged
// or truncated file). A baseline JPEG with the standard tables; colour pictures keep their
// luminance at full resolution and their colour at half the width (4:2:2).
std::optional<PagePicture> BitmapAsJpeg(std::span<const std::uint8_t> bmp_file, int quality = kPictureQuality);

}  // namespace ocelot::inkwell

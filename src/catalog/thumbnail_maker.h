// Making one thumbnail from an image file: the image fitted into the picture area keeping
// its aspect, scaled by plain stretching (quality 0, or a fitted side below 20 pixels) or
// by the resampler's filter of the quality, and centred in the area. The viewer loads its
// cells with LoadThumbnail one file at a time; the benchmark times the same call.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/thumb_layout.h"
#include "imaging/image.h"
#include "output/print_layout.h"

namespace ocelot::catalog {

// The scaled picture and where it sits in the picture area.
struct Thumbnail {
  imaging::Image picture;
  int x = 0, y = 0;
};

// A fitted side below this many pixels is always stretched plainly.
inline constexpr int kMinFilteredSide = 20;

enum class ThumbScaling { Plain, Filtered };
ThumbScaling ScalingFor(int quality, output::PrintSize fitted);

// The fit of an iw x ih image in the area (sizes as output::FitThumbnail).
output::ThumbnailFit FitInArea(int image_width, int image_height, CellSize area);

// From an image already in memory. Throws ocelot::Error for an empty image.
Thumbnail MakeThumbnail(const imaging::Image& image, CellSize area, int quality);

// From a file's bytes: a plain true-colour BMP or PNG goes row by row straight into the
// resampler (the full-size image is never made); anything else is decoded whole. The
// result is the same either way. Throws ocelot::Error when the bytes are not an image.
Thumbnail ThumbnailFromBytes(std::span<const std::uint8_t> bytes, std::string_view extension_hint, CellSize area,
                             int quality);
// Loads the thumbnails of files one after the other, reading each into one buffer that is
// kept from file to file: loading a grid allocates the memory of its largest file once.
class ThumbnailLoader {
 public:
  // Throws ocelot::Error (InputOutput when the file cannot be read).
  Thumbnail Load(const std::string& path, CellSize area, int quality);

 private:
  std::vector<std::uint8_t> buffer_;
};

// One file made into a thumbnail, as ThumbnailLoader does.
Thumbnail LoadThumbnail(const std::string& path, CellSize area, int quality);

}  // namespace ocelot::catalog

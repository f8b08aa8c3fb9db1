// Page and picture sizes of inkwell's pages.
#include "inkwell/page_layout.h"

namespace ocelot::inkwell {

std::optional<SizeInches> PaperSize(int physical_width, int physical_height, int dpi_x, int dpi_y) {
  if (physical_width <= 0 || physical_height <= 0 || dpi_x <= 0 || dpi_y <= 0) return std::nullopt;
  // Device pixels are divided by pixels per inch: a 5100 x 6600 sheet at 600 dpi is 8.5 x 11
  // inches.
  return SizeInches{static_cast<double>(physical_width) / dpi_x, static_cast<double>(physical_height) / dpi_y};
}

SizeInches PageSize(const std::optional<SizeInches>& paper) { return paper ? *paper : kLetterPage; }

std::optional<SizeInches> DrawnSize(int w, int h, SizeInches page, double screen_width, double screen_height) {
  if (w <= 0 || h <= 0 || screen_width <= 0 || screen_height <= 0) return std::nullopt;
  if (h < w) {
    // Example: a 960 x 540 bitmap on a 1920 x 1080 screen with Letter paper is 8.5 x 0.5 = 4.25
    // inches wide and 4.25 x 540 / 960 = 2.390625 inches high.
    const double width = page.width * (w / screen_width);
    return SizeInches{width, width * (static_cast<double>(h) / w)};
  }
  // Square bitmaps take this branch too and are scaled by the screen's height.
  const double height = page.height * (h / screen_height);
  return SizeInches{height * (static_cast<double>(w) / h), height};
}

}  // namespace ocelot::inkwell

// Where inkwell puts a picture: the page size (the default printer's paper, Letter when
// there is none) and the size a bitmap is drawn at, in inches, from the top-left corner.
#pragma once

#include <optional>

namespace ocelot::inkwell {

struct SizeInches {
  double width = 0;
  double height = 0;
  friend bool operator==(const SizeInches&, const SizeInches&) = default;
};

// US Letter, 8.5 x 11 inches: the page when no printer tells us its paper.
inline constexpr SizeInches kLetterPage{8.5, 11.0};
// PDF units per inch.
inline constexpr double kPointsPerInch = 72.0;

// The printer's whole sheet (PHYSICALWIDTH/HEIGHT in device pixels at LOGPIXELSX/Y per
// inch) in inches; nothing when a number is not positive.
std::optional<SizeInches> PaperSize(int physical_width, int physical_height, int dpi_x, int dpi_y);
// The paper when a printer gave one, Letter otherwise.
SizeInches PageSize(const std::optional<SizeInches>& paper);

// The drawn size of a w x h bitmap on a page of `page` inches, for a screen of
// screen_width x screen_height pixels. A landscape-shaped bitmap (h < w) takes its share
// of the screen's width on the page's width; any other its share of the screen's height
// on the page's height; the aspect ratio is kept. Nothing for an empty bitmap or screen.
std::optional<SizeInches> DrawnSize(int w, int h, SizeInches page, double screen_width, double screen_height);

}  // namespace ocelot::inkwell

// The limits of the editor's transforms.
#include "editor/transform_limits.h"

#include <algorithm>

#include "imaging/transform.h"

namespace ocelot::editor {

std::int64_t ResultPixelLimit(int width, int height) {
  // Negative sides count as zero. An image of 10000 x 5000 has 50,000,000 pixels, more than the
  // constant, so its own count becomes its limit.
  return std::max(kMaxResultPixels, std::int64_t{std::max(width, 0)} * std::max(height, 0));
}

std::string GroupedNumber(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // "1234567" gets a comma at 4, giving "1234,567", then at 1, giving "1,234,567"; the loop stops
  // before index 0, so no comma leads.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return value < 0 ? "-" + digits : digits;
}

std::optional<std::string> RotateRefusal(int width, int height, int degrees) {
  const imaging::Size turned = imaging::RotatedSize(width, height, degrees);
  // The turned size is measured against the image's own limit, though the message quotes
  // kMaxResultPixels.
  if (std::int64_t{turned.width} * turned.height <= ResultPixelLimit(width, height)) return std::nullopt;
  return "The image cannot be rotated by " + std::to_string(degrees) + " degrees: the rotated image would be " +
         std::to_string(turned.width) + " x " + std::to_string(turned.height) + " pixels, more than the " +
         GroupedNumber(kMaxResultPixels) + " pixels an image may have here.";
}

}  // namespace ocelot::editor

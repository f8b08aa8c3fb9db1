// How large an image the editor's transforms may make. The program runs in a 32-bit
// address space that also holds the undo snapshots, the view's display copy and the
// working copies of a transform, so a result larger than both this limit and the image
// itself is refused before it is made, with a message that says what fits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ocelot::editor {

// 40,000,000 pixels (120 MB in true colour), such as 8000 x 5000.
inline constexpr std::int64_t kMaxResultPixels = 40'000'000;

// How many pixels a transform of an image of width x height may make (and hold on the
// way): the limit, or the image's own count when that is larger.
std::int64_t ResultPixelLimit(int width, int height);

// "40,000,000": a count with thousands separators, as the messages show it.
std::string GroupedNumber(std::int64_t value);

// Why an image of width x height cannot be turned by the angle (its turned bounding box
// would pass the limit); nothing when it can. Right-angle turns never grow an image.
std::optional<std::string> RotateRefusal(int width, int height, int degrees);

}  // namespace ocelot::editor

// The magnifier's rules.
#include "capture/magnifier_rules.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ocelot::capture {

int ParseZoomFactor(std::string_view text) {
  // Only the first line counts; when there is no line break, npos takes the whole text.
  const auto end = text.find_first_of("\r\n");
  std::string_view line = text.substr(0, end);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  // Matching is exact after the trim, so "04" or "16" gives 2.
  if (line == "4") return 4;
  if (line == "8") return 8;
  return 2;
}

std::string ZoomFactorText(int factor) {
  // Any factor other than 4 or 8 is written as 2, so the file always parses back to the same
  // value.
  const int f = (factor == 4 || factor == 8) ? factor : 2;
  return std::to_string(f) + "\r\n";
}

int MagnifiedSourceLength(int length, int factor) {
  // A factor below 1 is treated as 1, which avoids dividing by zero.
  if (factor < 1) factor = 1;
  int q = length / factor;
  const int r = length % factor;
  // Rounds halves to even: 10/4 has q=2 and r=2, q is even, so the result is 2; 14/4 has q=3, q is
  // odd, so it becomes 4; 1/8 gives 0, which is raised to 1.
  if (2 * r > factor || (2 * r == factor && (q & 1))) ++q;
  return std::max(q, 1);
}

ScreenRect MagnifiedSource(int x, int y, int image_width, int image_height, int factor, int screen_width,
                           int screen_height) {
  const int w = std::min(MagnifiedSourceLength(image_width, factor), std::max(screen_width, 1));
  const int h = std::min(MagnifiedSourceLength(image_height, factor), std::max(screen_height, 1));
  // The area is moved back inside the screen: x=1900 with w=240 on a screen 1920 wide gives left
  // 1680.
  const int left = std::clamp(x, 0, std::max(screen_width - w, 0));
  const int top = std::clamp(y, 0, std::max(screen_height - h, 0));
  return ScreenRect{left, top, left + w, top + h};
}

int SourceIndex(int dest, int dest_length, int source_length) {
  if (dest_length <= 0 || source_length <= 0) return 0;
  // The product is computed in long long so it cannot overflow int; dest 5 of 10 over a source of
  // 3 gives 15/10 = 1.
  const long long i = static_cast<long long>(dest) * source_length / dest_length;
  return static_cast<int>(std::clamp<long long>(i, 0, source_length - 1));
}

imaging::Image Magnify(const imaging::Image& source, int width, int height) {
  imaging::Image out(std::max(width, 0), std::max(height, 0), imaging::PixelFormat::TrueColour);
  if (out.Empty()) return out;
  if (source.Empty()) {
    // Every byte is set to 0xFF, which makes the picture white.
    std::memset(out.Pixels().data(), 0xFF, out.Pixels().size());
    return out;
  }
  std::vector<imaging::Rgb> row(static_cast<std::size_t>(source.Width()));
  // Neighbouring output rows repeat the same source row, so a row is copied from the source only
  // when sy changes.
  int cached = -1;
  for (int y = 0; y < height; ++y) {
    const int sy = SourceIndex(y, height, source.Height());
    if (sy != cached) {
      for (int x = 0; x < source.Width(); ++x) row[static_cast<std::size_t>(x)] = source.PixelColour(x, sy);
      cached = sy;
    }
    std::uint8_t* d = out.Row(y);
    for (int x = 0; x < width; ++x) {
      const imaging::Rgb c = row[static_cast<std::size_t>(SourceIndex(x, width, source.Width()))];
      // Each pixel is written in blue, green, red byte order.
      d[3 * x] = c.b;
      d[3 * x + 1] = c.g;
      d[3 * x + 2] = c.r;
    }
  }
  return out;
}

}  // namespace ocelot::capture

// The resize dialog's rules.
#include "editor/resize_rules.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "editor/transform_limits.h"
#include "imaging/pixel_math.h"

namespace ocelot::editor {
namespace {

// A whole number in int range, blanks around it allowed; nothing otherwise.
std::optional<int> WholeNumber(const std::string& text) {
  // Only spaces are trimmed, so a tab makes the text invalid. " +42 " gives 42; a lone "+" leaves
  // first equal to last and gives nothing; a value outside int fails with result_out_of_range.
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  std::size_t end = text.find_last_not_of(' ') + 1;
  if (text[begin] == '+') ++begin;
  int value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  return value;
}

// round(value x numerator / denominator), halves to even; nothing when it would not fit.
std::optional<std::string> Scaled(int value, int numerator, int denominator) {
  // The product is taken in double before the division, so large values do not overflow int: 1000
  // x 480 / 640 = 750.
  const double scaled = static_cast<double>(value) * numerator / denominator;
  // The range is checked before RoundToInt converts to int.
  if (scaled > 2147483647.0 || scaled < -2147483648.0) return std::nullopt;
  return std::to_string(imaging::RoundToInt(scaled));
}

}  // namespace

ResizeBoxes StartResizeBoxes(int image_width, int image_height) {
  return ResizeBoxes{std::to_string(image_width), std::to_string(image_height), true, false};
}

ResizeBoxes ApplyResizeEvent(const ResizeBoxes& boxes, ResizeEvent event, int w0, int h0) {
  ResizeBoxes out = boxes;
  // A fixed size clears both Custom Size and the ratio box.
  auto fixed = [&out](int w, int h) {
    out.width = std::to_string(w);
    out.height = std::to_string(h);
    out.custom = false;
    out.keep_ratio = false;
  };
  // Both sides must be positive, because Scaled divides by one of them; otherwise the ratio events
  // leave the boxes as they are.
  const bool proportions = w0 > 0 && h0 > 0;
  auto height_from_width = [&] {
    const std::optional<int> width = WholeNumber(out.width);
    if (!width || !proportions) return;
    // With W0 1600 and H0 1200, a width of "800" makes the height "600"; a result outside int
    // leaves the height unchanged.
    if (std::optional<std::string> height = Scaled(*width, h0, w0)) out.height = *height;
  };
  switch (event) {
    case ResizeEvent::Choose640by480: fixed(640, 480); break;
    case ResizeEvent::Choose800by600: fixed(800, 600); break;
    case ResizeEvent::Choose1024by768: fixed(1024, 768); break;
    case ResizeEvent::ChooseCustom: out.custom = true; break;
    case ResizeEvent::WidthChanged:
      // An empty width leaves the height as it is.
      if (!out.width.empty() && out.custom && out.keep_ratio) height_from_width();
      break;
    case ResizeEvent::HeightLeft:
      // The reverse of WidthChanged: a height of 600 on a 1600 x 1200 image makes the width 800.
      if (!out.height.empty() && out.custom && out.keep_ratio && proportions) {
        if (const std::optional<int> height = WholeNumber(out.height))
          if (std::optional<std::string> width = Scaled(*height, w0, h0)) out.width = *width;
      }
      break;
    case ResizeEvent::RatioChecked:
      out.keep_ratio = true;
      // The ratio box is set in any case, but Custom Size is chosen and the height recomputed only
      // when both boxes hold text.
      if (!out.width.empty() && !out.height.empty()) {
        out.custom = true;
        height_from_width();
      }
      break;
    case ResizeEvent::RatioUnchecked: out.keep_ratio = false; break;
  }
  return out;
}

imaging::Size ResizeResultSize(int w0, int h0, int width, int height, bool keep_aspect) {
  imaging::Size target = imaging::ResizeTarget(w0, h0, width, height, keep_aspect);
  // A side ResizeTarget brings below 1 is raised to 1.
  if (target.width < 1) target.width = 1;
  if (target.height < 1) target.height = 1;
  return target;
}

std::string NotAnIntegerMessage(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

ResizeDecision DecideResizeOk(const ResizeBoxes& boxes, int w0, int h0) {
  ResizeDecision d;
  // An empty box gives Stay with no message.
  if (boxes.width.empty() || boxes.height.empty()) return d;
  auto refuse = [&d](std::string message) {
    d.outcome = ResizeOutcome::Refuse;
    d.message = std::move(message);
    return d;
  };
  const std::optional<int> width = WholeNumber(boxes.width);
  // The width is checked first, so when both boxes are bad only the width's text is named.
  if (!width) return refuse(NotAnIntegerMessage(boxes.width));
  const std::optional<int> height = WholeNumber(boxes.height);
  if (!height) return refuse(NotAnIntegerMessage(boxes.height));
  if (*width == w0 && *height == h0) return refuse(kResizeSameSizeMessage);
  if (*width < 1 || *height < 1) return refuse(kResizeTooSmallMessage);
  // The resampler makes the image resized across first (target width x H0), then the
  // target; neither may pass the limit. A side beyond it is refused before the aspect
  // fitting, which walks the target down one pixel at a time.
  const std::int64_t limit = ResultPixelLimit(w0, h0);
  bool fits = *width <= limit && *height <= limit;
  if (fits) {
    const imaging::Size target = ResizeResultSize(w0, h0, *width, *height, boxes.keep_ratio);
    // The second product is the image resized across only, target width x H0.
    fits = std::int64_t{target.width} * target.height <= limit && std::int64_t{target.width} * h0 <= limit;
  }
  if (!fits) {
    std::string message = "The image cannot be resized to " + std::to_string(*width) + " x " +
                          std::to_string(*height) + " pixels: the resized image may have at most " +
                          GroupedNumber(kMaxResultPixels) + " pixels";
    if (h0 > 0) {
      // For a 4000 x 3000 image the limit is 40,000,000, so the widest is 13,333; this is below
      // the limit, and so added, only when H0 is above 1.
      const std::int64_t widest = limit / h0;
      if (widest < limit) message += ", and this image may become at most " + GroupedNumber(widest) + " pixels wide";
    }
    return refuse(message + ".\rPlease enter a smaller Width or Height.");
  }
  d.outcome = ResizeOutcome::Accept;
  d.width = *width;
  d.height = *height;
  d.keep_aspect = boxes.keep_ratio;
  return d;
}

}  // namespace ocelot::editor

// The rules of the resize dialog: what each of its events does to the two size boxes,
// given the image's width W0 and height H0 when the dialog opened, and what OK decides.
// The dialog reads its controls into ResizeBoxes, applies the event and writes back.
#pragma once

#include <string>

#include "imaging/transform.h"

namespace ocelot::editor {

// The dialog's state as the user sees it.
struct ResizeBoxes {
  std::string width;         // edWidth
  std::string height;        // edHeight
  bool custom = true;        // optCustom ("Custom Size") is the checked radio button
  bool keep_ratio = false;   // cbRatio ("Maintain Aspect Ratio")
  friend bool operator==(const ResizeBoxes&, const ResizeBoxes&) = default;
};

enum class ResizeEvent {
  Choose640by480,   // the radio buttons of the fixed sizes
  Choose800by600,
  Choose1024by768,
  ChooseCustom,
  WidthChanged,     // edWidth's text changed (the user's typing, not the dialog's own)
  HeightLeft,       // edHeight lost the focus
  RatioChecked,     // "Maintain Aspect Ratio" became checked
  RatioUnchecked,
};

// The boxes when the dialog opens: the image's size, "Custom Size", no ratio kept.
ResizeBoxes StartResizeBoxes(int image_width, int image_height);

// The boxes after the event. A fixed size fills both boxes and clears the ratio box. While
// "Custom Size" and the ratio box are checked, a width that is a number sets the height to
// round(width x H0 / W0) (halves to even), leaving the height sets the width to
// round(height x W0 / H0), and checking the ratio box with both boxes filled sets the
// height from the width. A box that holds no number, or an empty image, changes nothing.
ResizeBoxes ApplyResizeEvent(const ResizeBoxes& boxes, ResizeEvent event, int image_width, int image_height);

enum class ResizeOutcome {
  Stay,        // a box is empty: nothing happens, the dialog stays
  Refuse,      // the message is shown and the dialog stays
  Accept,      // the dialog closes with the size
};

struct ResizeDecision {
  ResizeOutcome outcome = ResizeOutcome::Stay;
  std::string message;  // for Refuse
  int width = 0;        // for Accept
  int height = 0;
  bool keep_aspect = false;
};

inline constexpr char kResizeSameSizeMessage[] =
    "Please enter a new Width or Height that is NOT\rthe same as the original Width and Height.";
inline constexpr char kResizeTooSmallMessage[] = "Please enter a Width and a Height of at least 1 pixel.";

// OK: an empty box stays; a box that is not a whole number is refused with
// "'<text>' is not a valid integer value"; the image's own size, a side below 1 and a
// result beyond the transforms' pixel limit (the resized image, and the image resized
// across only, which the resampler makes on the way) are refused; anything else is taken.
ResizeDecision DecideResizeOk(const ResizeBoxes& boxes, int image_width, int image_height);

// The size the editor resizes an image of W0 x H0 to for a request of width x height: the
// aspect-kept target (imaging::ResizeTarget) with each side at least 1, so a thin image
// never resizes to nothing.
imaging::Size ResizeResultSize(int image_width, int image_height, int width, int height, bool keep_aspect);

// The refusal of a text that is not a whole number.
std::string NotAnIntegerMessage(const std::string& text);

}  // namespace ocelot::editor

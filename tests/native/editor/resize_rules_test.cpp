/*
 * Checks the rules behind an image resize dialog, each as a pure function of the box contents and
 * the image's original size. It covers the starting boxes, how each dialog event rewrites the
 * width and height text and the custom and ratio flags, and what OK decides from that text. It
 * also covers the final size when the aspect is kept, and when a rotation is refused for passing
 * the pixel limit. Most tests are tables of cases run through one call, and each case's label is
 * printed on failure so the failing row can be found.
 */
#include "editor/resize_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/transform_limits.h"

using namespace ocelot::editor;

namespace {

// Builds the box state in the order width text, height text, custom-size flag, keep-ratio flag, so
// each table row reads like the dialog.
ResizeBoxes Boxes(const char* w, const char* h, bool custom, bool ratio) { return ResizeBoxes{w, h, custom, ratio}; }

}  // namespace

TEST(ResizeRules, TheDialogStartsWithTheImagesSizeAndCustomSize) {
  // The starting text is the image's own width and height, not an empty box.
  EXPECT_EQ(StartResizeBoxes(400, 200), Boxes("400", "200", true, false));
}

TEST(ResizeRules, WhatEachEventDoesToTheBoxes) {
  using E = ResizeEvent;
  // w0 and h0 are the image's original size, which the ratio events scale by; before and after are
  // the whole box state around one event.
  struct Case {
    const char* what;
    int w0, h0;
    ResizeBoxes before;
    ResizeEvent event;
    ResizeBoxes after;
  };
  // Worked ratios for a 400 x 200 image: width 300 gives height 300 x 200 / 400 = 150, width 3
  // gives 1.5 rounded half to even to 2, and width 5 gives 2.5, also 2. Leaving the height runs
  // the other way: height 50 gives width 100, and on a 3 x 2 image height 5 gives 7.5, rounded to
  // 8. Checking the ratio turns 640 into a height of 640 x 200 / 400 = 320. A change is ignored
  // when the ratio or custom flag is off, a box is empty or not a number, or the image is 0 x 0.
  const Case cases[] = {
      // The fixed sizes fill both boxes and clear the ratio box.
      {"640", 400, 200, Boxes("400", "200", true, true), E::Choose640by480, Boxes("640", "480", false, false)},
      {"800", 400, 200, Boxes("1", "2", true, false), E::Choose800by600, Boxes("800", "600", false, false)},
      {"1024", 400, 200, Boxes("", "", true, true), E::Choose1024by768, Boxes("1024", "768", false, false)},
      {"custom", 400, 200, Boxes("640", "480", false, false), E::ChooseCustom, Boxes("640", "480", true, false)},
      // The width leads the height while the ratio is kept.
      {"width, ratio", 400, 200, Boxes("300", "200", true, true), E::WidthChanged, Boxes("300", "150", true, true)},
      {"width, half up to even", 400, 200, Boxes("3", "", true, true), E::WidthChanged, Boxes("3", "2", true, true)},
      {"width, half down to even", 400, 200, Boxes("5", "9", true, true), E::WidthChanged, Boxes("5", "2", true, true)},
      {"width, no ratio", 400, 200, Boxes("300", "200", true, false), E::WidthChanged, Boxes("300", "200", true, false)},
      {"width, fixed size", 400, 200, Boxes("300", "480", false, true), E::WidthChanged,
       Boxes("300", "480", false, true)},
      {"width emptied", 400, 200, Boxes("", "200", true, true), E::WidthChanged, Boxes("", "200", true, true)},
      {"width no number", 400, 200, Boxes("3x", "200", true, true), E::WidthChanged, Boxes("3x", "200", true, true)},
      {"width of an empty image", 0, 0, Boxes("30", "0", true, true), E::WidthChanged, Boxes("30", "0", true, true)},
      // Leaving the height sets the width.
      {"height left", 400, 200, Boxes("400", "50", true, true), E::HeightLeft, Boxes("100", "50", true, true)},
      {"height left, 3 x 2", 3, 2, Boxes("3", "5", true, true), E::HeightLeft, Boxes("8", "5", true, true)},
      {"height left, no ratio", 400, 200, Boxes("400", "50", true, false), E::HeightLeft,
       Boxes("400", "50", true, false)},
      {"height left empty", 400, 200, Boxes("400", "", true, true), E::HeightLeft, Boxes("400", "", true, true)},
      // Checking the ratio box with both boxes filled: "Custom Size" and the height from the width.
      {"ratio checked", 400, 200, Boxes("640", "480", false, false), E::RatioChecked, Boxes("640", "320", true, true)},
      {"ratio checked, a box empty", 400, 200, Boxes("640", "", false, false), E::RatioChecked,
       Boxes("640", "", false, true)},
      {"ratio unchecked", 400, 200, Boxes("640", "320", true, true), E::RatioUnchecked,
       Boxes("640", "320", true, false)},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyResizeEvent(c.before, c.event, c.w0, c.h0), c.after) << c.what;
}

TEST(ResizeRules, WhatOkDecides) {
  // Width, height and keep are expected to stay 0, 0 and false unless the outcome is Accept.
  struct Case {
    const char* what;
    int w0, h0;
    ResizeBoxes boxes;
    ResizeOutcome outcome;
    std::string message;
    int width, height;
    bool keep;
  };
  // The same-size and too-small texts come from named constants; the other refusals are spelled
  // out so their formatted numbers are checked as well.
  const std::string same = kResizeSameSizeMessage;
  const std::string small = kResizeTooSmallMessage;
  // Stay, for an empty box, carries no message, and invalid text is quoted as typed. In these rows
  // the width limit is 40,000,000 divided by the original height: 200,000 for a 400 x 200 image,
  // and 5 (5.7 truncated) for the 1 x 7,000,000 column. 8000 x 5000 is exactly 40,000,000 and
  // passes; 8000 x 5001 does not. The 10000 x 5000 image holds 50,000,000 pixels, so 10000 x 4999
  // = 49,990,000 passes against its own count. With the ratio kept, a side of 40,000,001 is still
  // refused, and the message names the size as typed.
  const Case cases[] = {
      {"empty width", 400, 200, Boxes("", "200", true, false), ResizeOutcome::Stay, "", 0, 0, false},
      {"empty height", 400, 200, Boxes("100", "", true, false), ResizeOutcome::Stay, "", 0, 0, false},
      {"same size", 400, 200, Boxes("400", "200", true, true), ResizeOutcome::Refuse, same, 0, 0, false},
      {"a letter", 400, 200, Boxes("12a", "200", true, false), ResizeOutcome::Refuse,
       "'12a' is not a valid integer value", 0, 0, false},
      {"a fraction", 400, 200, Boxes("100", "2.5", true, false), ResizeOutcome::Refuse,
       "'2.5' is not a valid integer value", 0, 0, false},
      {"past int", 400, 200, Boxes("99999999999", "5", true, false), ResizeOutcome::Refuse,
       "'99999999999' is not a valid integer value", 0, 0, false},
      {"zero", 400, 200, Boxes("0", "100", true, false), ResizeOutcome::Refuse, small, 0, 0, false},
      {"negative", 400, 200, Boxes("100", "-5", true, false), ResizeOutcome::Refuse, small, 0, 0, false},
      {"blanks around", 400, 200, Boxes(" 100", "50 ", true, false), ResizeOutcome::Accept, "", 100, 50, false},
      {"a new size", 400, 200, Boxes("100", "100", true, true), ResizeOutcome::Accept, "", 100, 100, true},
      {"one side the same", 400, 200, Boxes("400", "201", true, false), ResizeOutcome::Accept, "", 400, 201, false},
      {"the largest", 400, 200, Boxes("8000", "5000", true, false), ResizeOutcome::Accept, "", 8000, 5000, false},
      {"too large", 400, 200, Boxes("100000", "100000", true, false), ResizeOutcome::Refuse,
       "The image cannot be resized to 100000 x 100000 pixels: the resized image may have at most 40,000,000 "
       "pixels, and this image may become at most 200,000 pixels wide.\rPlease enter a smaller Width or Height.",
       0, 0, false},
      {"one pixel too many", 400, 200, Boxes("8000", "5001", true, false), ResizeOutcome::Refuse,
       "The image cannot be resized to 8000 x 5001 pixels: the resized image may have at most 40,000,000 "
       "pixels, and this image may become at most 200,000 pixels wide.\rPlease enter a smaller Width or Height.",
       0, 0, false},
      // A column of 7,000,000 rows widened keeps few rows, but the resampler widens all
      // of them first.
      {"wide on the way", 1, 7000000, Boxes("10", "10", true, false), ResizeOutcome::Refuse,
       "The image cannot be resized to 10 x 10 pixels: the resized image may have at most 40,000,000 pixels, and "
       "this image may become at most 5 pixels wide.\rPlease enter a smaller Width or Height.",
       0, 0, false},
      {"the column narrowed", 1, 7000000, Boxes("5", "100", true, false), ResizeOutcome::Accept, "", 5, 100, false},
      // The kept ratio shrinks a huge request to a size that fits.
      {"kept ratio fits", 400, 200, Boxes("100000", "100", true, true), ResizeOutcome::Accept, "", 100000, 100, true},
      {"side past any image", 400, 200, Boxes("40000001", "1", true, true), ResizeOutcome::Refuse,
       "The image cannot be resized to 40000001 x 1 pixels: the resized image may have at most 40,000,000 pixels, "
       "and this image may become at most 200,000 pixels wide.\rPlease enter a smaller Width or Height.",
       0, 0, false},
      // An image larger than the limit may still be resized to its own count.
      {"large image", 10000, 5000, Boxes("10000", "4999", true, false), ResizeOutcome::Accept, "", 10000, 4999, false},
      // An empty image: its size is 0 x 0, any size is taken (the resampler then refuses).
      {"empty image", 0, 0, Boxes("10", "10", true, false), ResizeOutcome::Accept, "", 10, 10, false},
      {"empty image, same", 0, 0, Boxes("0", "0", true, false), ResizeOutcome::Refuse, same, 0, 0, false},
  };
  // Every field of the decision is compared, so a refusal must also leave the size at 0 x 0 and
  // keep_aspect false.
  for (const Case& c : cases) {
    const ResizeDecision d = DecideResizeOk(c.boxes, c.w0, c.h0);
    EXPECT_EQ(d.outcome, c.outcome) << c.what;
    EXPECT_EQ(d.message, c.message) << c.what;
    EXPECT_EQ(d.width, c.width) << c.what;
    EXPECT_EQ(d.height, c.height) << c.what;
    EXPECT_EQ(d.keep_aspect, c.keep) << c.what;
  }
}

TEST(ResizeRules, TheResultSizeKeepsTheAspectAndNeverLosesASide) {
  // 400 x 200 kept in proportion inside a 100 x 100 request scales by 100 / 400, giving 100 x 50.
  EXPECT_EQ(ResizeResultSize(400, 200, 100, 100, true), (ocelot::imaging::Size{100, 50}));
  EXPECT_EQ(ResizeResultSize(400, 200, 300, 100, true), (ocelot::imaging::Size{201, 100}));
  // With the ratio off, the requested size is taken as it stands.
  EXPECT_EQ(ResizeResultSize(400, 200, 640, 480, false), (ocelot::imaging::Size{640, 480}));
  // A thin image kept in proportion would lose its short side.
  EXPECT_EQ(ResizeResultSize(1000, 1, 10, 10, true), (ocelot::imaging::Size{10, 1}));
  // The tall case mirrors the thin one: 1 x 1000 into 10 x 10 keeps a width of 1 rather than
  // scaling it below one pixel.
  EXPECT_EQ(ResizeResultSize(1, 1000, 10, 10, true), (ocelot::imaging::Size{1, 10}));
}

TEST(TransformLimits, RotationsThatWouldPassTheLimitAreRefused) {
  // The rotated image's bounding box is what is weighed against the limit; a 1 x 7,000,000 column
  // at 45 degrees spans about 4.95 million pixels each way, far past 40,000,000.
  EXPECT_FALSE(RotateRefusal(200, 100, 45).has_value());
  EXPECT_FALSE(RotateRefusal(1, 7000000, 90).has_value());   // a right angle never grows
  EXPECT_FALSE(RotateRefusal(10000, 5000, 180).has_value());  // larger than the limit, but not grown
  EXPECT_EQ(RotateRefusal(1, 7000000, 45),
            "The image cannot be rotated by 45 degrees: the rotated image would be 4949749 x 4949749 pixels, more "
            "than the 40,000,000 pixels an image may have here.");
  // 8000 x 5000 is exactly at the limit, so even a one-degree turn widens its bounding box past it
  // and is refused.
  EXPECT_TRUE(RotateRefusal(8000, 5000, 1).has_value());
  // GroupedNumber puts a comma before each group of three digits counted from the right, and
  // leaves numbers under 1000 unchanged.
  EXPECT_EQ(GroupedNumber(0), "0");
  EXPECT_EQ(GroupedNumber(999), "999");
  EXPECT_EQ(GroupedNumber(1000), "1,000");
  EXPECT_EQ(GroupedNumber(40000000), "40,000,000");
}

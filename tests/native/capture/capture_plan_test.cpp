/*
 * Checks that PlanCapture turns each output mode, with or without SuperScroll, into the expected
 * CapturePlan of yes/no steps. A local equality operator lets a whole plan be compared in one
 * expectation.
 */
#include "capture/capture_plan.h"

#include <gtest/gtest.h>

using ocelot::capture::CapturePlan;
using ocelot::capture::PlanCapture;
using ocelot::settings::OutputMode;

namespace {
// Compares field by field; a field added to CapturePlan but not named here goes unchecked by the
// test below.
bool operator==(const CapturePlan& a, const CapturePlan& b) {
  return a.colour_options == b.colour_options && a.write_session_file == b.write_session_file &&
         a.to_save_folder == b.to_save_folder && a.show_written_file == b.show_written_file && a.print == b.print &&
         a.select_new_line == b.select_new_line && a.print_pages_at_end == b.print_pages_at_end &&
         a.clear_view_at_end == b.clear_view_at_end && a.send_email == b.send_email && a.paste_word == b.paste_word &&
         a.paste_powerpoint == b.paste_powerpoint;
}
}  // namespace

TEST(PlanCapture, EachOutputModeRoutesAsItsRow) {
  struct Case {
    OutputMode mode;
    bool super_scroll;
    CapturePlan plan;  // colour, write, save folder, show, print, select, pages at end, clear, mail, Word, PowerPoint
  };
  // Rows give only the leading fields, in the order of the comment above; later fields keep their
  // defaults. With SuperScroll on, Print and Capture and Print Only turn print off and pages at
  // end on, moving printing to the end of the capture.
  const Case cases[] = {
      {OutputMode::PrintAndCapture, false, {true, true, false, true, true, true, false, false}},    // Print and Capture
      {OutputMode::PrintAndCapture, true, {true, true, false, true, false, true, true, false}},     // ... SuperScroll: strips at the end
      {OutputMode::PrintOnly, false, {true, false, false, false, true, false, false, true}},  // Print Only
      {OutputMode::PrintOnly, true, {true, false, false, false, false, false, true, true}},
      {OutputMode::CaptureOnly, false, {true, true, false, false, false, true, false, false}},  // Capture Only
      {OutputMode::CaptureOnly, true, {true, true, false, false, false, true, false, false}},
      {OutputMode::File, false, {false, true, true, false, false, true, false, false}},  // File: no colour options
      {OutputMode::Email, false, {true, true, false, false, false, true, false, false, true}},  // Email: a session image, then mailed
      {OutputMode::MsWord, false, {false, false, false, false, false, false, false, false, false, true}},  // MS Word
      {OutputMode::MsPowerPoint, true, {false, false, false, false, false, false, false, false, false, false, true}},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(PlanCapture(c.mode, c.super_scroll) == c.plan) << "mode " << static_cast<int>(c.mode) << " super " << c.super_scroll;
}

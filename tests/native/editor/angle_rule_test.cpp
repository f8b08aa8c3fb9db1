#include "editor/angle_rule.h"

#include <gtest/gtest.h>

#include <string>

using namespace ocelot::editor;

TEST(AngleRule, AKeystrokeOrPasteThatBreaksTheRuleIsUndone) {
  struct Case {
    const char* before;
    const char* after;  // the edit's text once the keystroke or paste landed
    const char* kept;
  };
  const Case cases[] = {
      {"0", "09", "09"},      // digits, value 9
      {"36", "360", "360"},   // the largest angle
      {"36", "361", "36"},    // past 360: undone
      {"99", "990", "99"},
      {"40", "400", "40"},
      {"360", "3600", "360"},  // a fourth digit
      {"12", "120", "120"},
      {"12", "1a2", "12"},     // a pasted letter
      {"12", "-12", "12"},     // a sign
      {"12", " 12", "12"},     // a blank
      {"", "999", ""},         // a paste of a number too large
      {"0", "", ""},           // everything deleted: the user types next
      {"5", "005", "005"},     // leading zeros are digits too
      {"90", "1e2", "90"},
  };
  for (const Case& c : cases) EXPECT_EQ(AngleTextAfterChange(c.before, c.after), c.kept) << c.before << " -> " << c.after;
}

TEST(AngleRule, TheAngleOfAText) {
  EXPECT_EQ(AngleOf(kStartAngleText), 0);
  EXPECT_EQ(AngleOf("360"), 360);
  EXPECT_EQ(AngleOf("045"), 45);
  EXPECT_FALSE(AngleOf("").has_value());
  EXPECT_FALSE(AngleOf("361").has_value());
  EXPECT_FALSE(AngleOf("0360").has_value());
  EXPECT_FALSE(AngleOf("4 5").has_value());
  EXPECT_TRUE(IsAcceptableAngleText(""));
  EXPECT_FALSE(IsAcceptableAngleText("x"));
}

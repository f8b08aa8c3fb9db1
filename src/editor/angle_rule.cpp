// The angle edit's rule.
#include "editor/angle_rule.h"

#include <algorithm>

namespace ocelot::editor {

// The three-digit limit is checked first, so the value stays below 1000 and cannot overflow. "007"
// gives 7, and "361" gives nothing.
std::optional<int> AngleOf(std::string_view text) {
  if (text.empty() || text.size() > kMaxAngleDigits) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  if (value > kMaxAngle) return std::nullopt;
  return value;
}

bool IsAcceptableAngleText(std::string_view text) { return text.empty() || AngleOf(text).has_value(); }

// Going from "36" to "361" keeps "36". Clearing the edit is kept, because the empty text is
// acceptable.
std::string AngleTextAfterChange(std::string_view before, std::string_view after) {
  return std::string(IsAcceptableAngleText(after) ? after : before);
}

}  // namespace ocelot::editor

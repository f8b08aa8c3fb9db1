// The angle edit of the rotate dialog: decimal digits only, at most three of them, a value
// of 0 to 360. A keystroke or a paste that would break the rule is undone, so the edit
// always holds an acceptable text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ocelot::editor {

inline constexpr int kMaxAngle = 360;
inline constexpr std::size_t kMaxAngleDigits = 3;
inline constexpr char kStartAngleText[] = "0";

// Digits only, at most three, a value of at most 360; the empty text is acceptable too (the
// user is about to type), and OK with it rotates nothing.
bool IsAcceptableAngleText(std::string_view text);

// What the edit holds after its text changed from `before` to `after`: `after` when it is
// acceptable, else `before` (the keystroke or paste is undone).
std::string AngleTextAfterChange(std::string_view before, std::string_view after);

// The angle of an acceptable text; nothing for the empty text or one that breaks the rule.
std::optional<int> AngleOf(std::string_view text);

}  // namespace ocelot::editor

// Blank text as the dialogs judge it: blanks and control characters at either end do not
// count.
#pragma once

#include <string>
#include <string_view>

namespace ocelot::settings {

inline bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= ' '; }

inline std::string TrimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlankChar(s[b])) ++b;
  while (e > b && IsBlankChar(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

inline bool IsBlank(std::string_view s) { return TrimBlanks(s).empty(); }

}  // namespace ocelot::settings

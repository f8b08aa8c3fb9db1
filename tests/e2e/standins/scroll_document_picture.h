// The tall picture scroll_document.exe shows, as a function of the document position, so
// that a stitched capture of it can be checked pixel by pixel. Every row of every column
// differs from every other row (up to 4,096 rows), so no two pages are alike:
//   red   = y mod 256
//   green = 16 * (x mod 16) + (y div 256) mod 16
//   blue  = (7 * x + 3 * y) mod 256
#pragma once

#include <cstdint>

namespace ocelot::e2e {

struct DocumentColour {
  std::uint8_t r, g, b;
  friend bool operator==(const DocumentColour&, const DocumentColour&) = default;
};

inline DocumentColour ScrollDocumentColour(int x, int y) {
  return DocumentColour{static_cast<std::uint8_t>(y & 0xFF),
                        static_cast<std::uint8_t>(((x & 0x0F) << 4) | ((y >> 8) & 0x0F)),
                        static_cast<std::uint8_t>((7 * x + 3 * y) & 0xFF)};
}

// The frame classes of the two flavours: the first makes the capture dispatch take the
// window for the "IExplore" browser (page comparison), the second for no browser.
inline constexpr char kScrollFrameComparison[] = "OcelotScrollIEFrame";
inline constexpr char kScrollFramePosition[] = "OcelotScrollFrame";
inline constexpr char kScrollDocumentClass[] = "OcelotScrollDocument";
// A page down moves the document by the pane's height less this, as browsers keep a few
// rows of the page before in view.
inline constexpr int kScrollPageKeep = 40;

}  // namespace ocelot::e2e

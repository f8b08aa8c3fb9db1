// The clipboard as another program sees it: text and pictures the tests put there, and
// what the program left there, read with the program's own decoder.
#pragma once

#include <optional>
#include <string>

#include "imaging/image.h"

namespace ocelot::e2e {

// Text of the test's own on the clipboard, as a user's would be.
bool PutClipboardText(const std::string& text);
std::optional<std::string> ClipboardText();
// A picture of the test's own on the clipboard as a 24-bit CF_DIB, as a paint program puts
// one there.
bool PutClipboardImage(const imaging::Image& image);
// The clipboard's CF_DIB as the program's own decoder reads it.
std::optional<imaging::Image> ClipboardImage();

}  // namespace ocelot::e2e

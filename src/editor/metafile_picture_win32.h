// A metafile as an image: what Paste as New Image takes when the clipboard holds a
// drawing rather than a bitmap.
#pragma once

#include <windows.h>

#include <optional>

#include "imaging/image.h"

namespace ocelot::editor {

// A metafile larger than this on a side is not drawn: its size is a claim, not pixels.
inline constexpr int kMaxMetafileSide = 16384;

// The metafile drawn on white, at the size its frame has on the device it was made for
// (its bounds when it records no frame); nothing for an empty or absurdly large one.
std::optional<imaging::Image> ImageFromMetafile(HENHMETAFILE metafile);

}  // namespace ocelot::editor

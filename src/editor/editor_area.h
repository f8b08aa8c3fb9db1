// The editor's work on a selected rectangle of its image: copying it out (Copy, Crop) and
// filling it with white (Cut).
#pragma once

#include "editor/zoom_levels.h"
#include "imaging/image.h"

namespace ocelot::editor {

// The part of the image under the rectangle (clipped to the image), in the image's pixel
// format with its palette and resolution; an empty image when nothing of it is inside.
imaging::Image CopyArea(const imaging::Image& image, const EditRect& rect);

// Paints the rectangle (clipped to the image) white; an indexed image takes its palette
// entry nearest to white, as a paletted bitmap does.
void FillAreaWhite(imaging::Image& image, const EditRect& rect);

}  // namespace ocelot::editor

// The magnifier's rules: the factor kept in "zoommode.dat", the screen area shown for a
// mouse position, and the magnified picture (each pixel repeated, nearest neighbour).
#pragma once

#include <string>
#include <string_view>

#include "capture/repeat_rect.h"
#include "imaging/image.h"

namespace ocelot::capture {

inline constexpr char kZoomModeFile[] = "zoommode.dat";
inline constexpr char kZoomInfoFile[] = "show1.dat";
inline constexpr char kZoomInfoFileLine[] = "Don't show zoom message box again";
// The message the mouse hook posts to the magnifier.
inline constexpr unsigned kMouseMovedMessage = 2025;

// 2, 4 or 8 from the first line of "zoommode.dat"; 2 for anything else.
int ParseZoomFactor(std::string_view text);
// The file's content for a factor: "2", "4" or "8" and CR LF.
std::string ZoomFactorText(int factor);

// round(length / factor), halves to even, at least 1.
int MagnifiedSourceLength(int length, int factor);

// The screen area shown in an image of the size: from the mouse point (x, y), its size the
// image's divided by the factor, moved back inside the screen where it would leave it.
ScreenRect MagnifiedSource(int x, int y, int image_width, int image_height, int factor, int screen_width,
                           int screen_height);

// The source pixel that magnified pixel `dest` of `dest_length` repeats, of `source_length`.
int SourceIndex(int dest, int dest_length, int source_length);

// The source stretched to width x height, each pixel repeated; white when the source is
// empty (nothing grabbed yet).
imaging::Image Magnify(const imaging::Image& source, int width, int height);

}  // namespace ocelot::capture

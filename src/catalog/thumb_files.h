// The thumbnails viewer's two small files in the working folder, each one line ended by
// CR LF: "thumbview.dat" (the size, 1 to 3) and "quality.dat" (the quality: 0 plain
// stretching, any other value the resampler's filter of that index). And the rules by
// which each way of opening the viewer picks its size and quality.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/thumb_layout.h"

namespace ocelot::catalog {

inline constexpr char kThumbViewFileName[] = "thumbview.dat";
inline constexpr char kQualityFileName[] = "quality.dat";

// The qualities the commands write: "Low Quality" plain stretching, "High Quality" Hermite.
inline constexpr int kLowQuality = 0;
inline constexpr int kHighQuality = 2;
// The toolbar's quality when "quality.dat" is missing: B-Spline.
inline constexpr int kDefaultQuality = 4;
// Qualities are 0 to 6, the indexes of the resampler's filter table.
inline constexpr int kMaxQuality = 6;

// The first line as a size or quality; nothing when the file is missing, unreadable, or
// its line is not one of the values (a hand-edited file falls back to the default).
std::optional<ThumbSize> ParseThumbSize(std::string_view text);
std::optional<int> ParseThumbQuality(std::string_view text);
std::optional<ThumbSize> ReadThumbSize(const std::string& working_folder);
std::optional<int> ReadThumbQuality(const std::string& working_folder);
bool ThumbSizeFileExists(const std::string& working_folder);
// Create-or-truncate with the one line; throw Error.
void WriteThumbSize(const std::string& working_folder, ThumbSize size);
void WriteThumbQuality(const std::string& working_folder, int quality);

// The ways of opening the viewer: the toolbar "Thumbs", or one of the six Thumbnails menu
// commands (Low or High Quality, each Small, Medium or Large).
struct ThumbChoice {
  bool high_quality = false;
  ThumbSize size = ThumbSize::Small;
  friend bool operator==(const ThumbChoice&, const ThumbChoice&) = default;
};
struct ThumbOpening {
  ThumbSize size = ThumbSize::Small;
  int quality = kDefaultQuality;
};
// The toolbar: the quality of "quality.dat", else 4; the size of "thumbview.dat", which is
// first created with "1" when it is missing.
ThumbOpening OpenFromToolbar(const std::string& working_folder);
// A menu command or a View menu change: writes "0" or "2" and the size, and uses them.
ThumbOpening ApplyChoice(const std::string& working_folder, ThumbChoice choice);
// The View menu item that stands for the size and quality (High for any quality but 0).
ThumbChoice ChoiceOf(ThumbSize size, int quality);

// "The Thumbnail viewer has a limitation of 255 images.\rOnly the first 255 images will be
// displayed.", shown by the menu commands when the session holds more.
inline constexpr char kThumbLimitMessage[] =
    "The Thumbnail viewer has a limitation of 255 images.\rOnly the first 255 images will be displayed.";

}  // namespace ocelot::catalog

// Thumbnails made from image files, one full-size image at most at a time.
#include "catalog/thumbnail_maker.h"

#include "common/error.h"
#include "common/file_io.h"
#include "imaging/codec.h"
#include "imaging/resample.h"
#include "imaging/row_reader.h"
#include "imaging/transform.h"

namespace ocelot::catalog {

// Plain stretching is used for quality 0 or below, for any index past the filter table, and when a
// fitted side is under kMinFilteredSide. So filters run only on thumbnails that are large enough.
ThumbScaling ScalingFor(int quality, output::PrintSize fitted) {
  if (quality <= 0 || quality >= imaging::kResampleFilterCount) return ThumbScaling::Plain;
  if (fitted.width < kMinFilteredSide || fitted.height < kMinFilteredSide) return ThumbScaling::Plain;
  return ThumbScaling::Filtered;
}

output::ThumbnailFit FitInArea(int image_width, int image_height, CellSize area) {
  return output::FitThumbnail(image_width, image_height, area.width, area.height);
}

// An image without pixels throws a Format Error. The picture is scaled to the fitted size, and x
// and y give its offset inside the area.
Thumbnail MakeThumbnail(const imaging::Image& image, CellSize area, int quality) {
  if (image.Empty()) throw Error(ErrorKind::Format, "the image has no pixels");
  const output::ThumbnailFit fit = FitInArea(image.Width(), image.Height(), area);
  Thumbnail thumb;
  thumb.x = fit.offset.x;
  thumb.y = fit.offset.y;
  thumb.picture = ScalingFor(quality, fit.size) == ThumbScaling::Plain
                      ? imaging::StretchPlain(image, fit.size.width, fit.size.height)
                      : imaging::Resample(image, fit.size.width, fit.size.height,
                                          static_cast<imaging::ResampleFilter>(quality));
  thumb.picture.Dpi() = {};  // a thumbnail is shown, never printed at its file's resolution
  return thumb;
}

// When the bytes open as true-colour rows and filtered scaling applies, the thumbnail is resampled
// straight from the rows without a full-size image. Otherwise, or if that resample throws,
// ReadImage decodes the whole file using the extension hint.
Thumbnail ThumbnailFromBytes(std::span<const std::uint8_t> bytes, std::string_view extension_hint, CellSize area,
                             int quality) {
  if (auto rows = imaging::OpenTrueColourRows(bytes)) {
    const output::ThumbnailFit fit = FitInArea(rows->Width(), rows->Height(), area);
    if (ScalingFor(quality, fit.size) == ThumbScaling::Filtered) {
      try {
        Thumbnail thumb;
        thumb.picture = imaging::Resample(*rows, rows->Width(), rows->Height(), fit.size.width, fit.size.height,
                                          static_cast<imaging::ResampleFilter>(quality));
        thumb.x = fit.offset.x;
        thumb.y = fit.offset.y;
        return thumb;
      } catch (const Error&) {
        // A damaged file: decoded whole below, which shows what of it can be shown.
      }
    }
  }
  return MakeThumbnail(imaging::ReadImage(bytes, extension_hint), area, quality);
}

// The file is read into the loader's buffer_ member, and the path serves as the extension hint.
Thumbnail ThumbnailLoader::Load(const std::string& path, CellSize area, int quality) {
  ReadFileInto(path, buffer_);
  return ThumbnailFromBytes(buffer_, path, area, quality);
}

// Uses a fresh loader for a single file.
Thumbnail LoadThumbnail(const std::string& path, CellSize area, int quality) {
  return ThumbnailLoader().Load(path, area, quality);
}

}  // namespace ocelot::catalog

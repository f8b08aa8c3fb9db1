#include "editor/batch_converter.h"

#include <optional>

#include "common/error.h"
#include "common/file_io.h"
#include "imaging/convert.h"
#include "output/image_formats.h"

namespace ocelot::editor {

namespace {
// Beside the target, so that it can be renamed over it.
std::string TempPathFor(const std::string& target) { return target + ".ocelot-new"; }
}  // namespace

imaging::FileType BatchFileType(const std::string& format_text) {
  const auto type = imaging::FileTypeFromExtension(format_text);
  if (!type || format_text.size() != 4) throw Error(ErrorKind::Unsupported, "No image format " + format_text + ".");
  return *type;
}

void BatchConverter::Load(const std::string& source_path) {
  image_ = imaging::Image();
  // A folder would open as nothing on one system and as an empty file on another.
  if (FolderExists(source_path)) throw Error(ErrorKind::Format, "\"" + source_path + "\" is a folder.");
  ReadFileInto(source_path, file_bytes_);
  image_ = imaging::ReadImage(file_bytes_, source_path);
}

std::optional<imaging::Image> BatchConverter::Conversion() const {
  switch (format_.type) {
    case imaging::FileType::Gif:
      return imaging::ToGifPalette(image_);
    case imaging::FileType::Jpeg:
      if (image_.Format() == imaging::PixelFormat::TrueColour) return std::nullopt;
      return imaging::ToTrueColour(image_);
    default:
      break;
  }
  const auto reduction = output::ColourReductionForSave(std::nullopt, format_.screen_colours);
  if (!reduction || image_.Format() == *reduction) return std::nullopt;
  return imaging::ConvertToFormat(image_, *reduction);
}

void BatchConverter::Write(const std::string& target_path) {
  if (image_.Empty()) throw Error(ErrorKind::Format, "There is no image to write.");
  // Most batches convert nothing: the loaded image is encoded as it is.
  const std::optional<imaging::Image> converted = Conversion();
  const imaging::WriteOptions options{format_.jpeg.quality, format_.jpeg.progressive};
  const std::vector<std::uint8_t> bytes = imaging::WriteImage(converted ? *converted : image_, format_.type, options);

  if (FileExists(target_path)) {
    if (IsReadOnlyFile(target_path)) throw Error("Cannot write file \"" + target_path + "\": the file is read-only.");
    ReplaceFileContents(target_path, TempPathFor(target_path), bytes);
    return;
  }
  if (FolderExists(target_path)) throw Error("Cannot write file \"" + target_path + "\": a folder has that name.");
  // Nothing to keep safe: written in place, and removed again when the write fails.
  try {
    WriteFileBytes(target_path, bytes);
  } catch (...) {
    RemoveFile(target_path);
    throw;
  }
}

}  // namespace ocelot::editor

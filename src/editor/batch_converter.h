// BatchConverter: the work of batch conversion for one file after another: the file read
// into a buffer kept from file to file, decoded, prepared for the new format and written.
// The dialog drives it through RunBatch; the benchmarks call it directly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imaging/codec.h"
#include "imaging/image.h"
#include "output/save_rules.h"

namespace ocelot::editor {

struct BatchFormat {
  imaging::FileType type = imaging::FileType::Bmp;
  output::JpegSettings jpeg;   // JPEG only: "jpeg.cfg" as it was when the conversion began
  long long screen_colours = 1LL << 24;  // at 256 or 16 colours the other formats are reduced to them
};
// The format of a "New Format" entry (".BMP" ... ".TIF"); throws Error for any other text.
imaging::FileType BatchFileType(const std::string& format_text);

class BatchConverter {
 public:
  explicit BatchConverter(BatchFormat format) : format_(format) {}

  // Reads and decodes the file; throws Error (and bad_alloc) when it is no image we read,
  // a folder, or unreadable.
  void Load(const std::string& source_path);
  // Writes the loaded image: GIF with its palette, JPEG in true colour with the quality
  // and progressive flag, the others after the display's colour reduction. A target that
  // exists is replaced only once the new file is complete, and never when it is
  // read-only; a new file that fails half-way is removed. Throws Error.
  void Write(const std::string& target_path);

  const imaging::Image& Loaded() const { return image_; }

 private:
  // The image the format needs, when it is not the loaded one.
  std::optional<imaging::Image> Conversion() const;

  BatchFormat format_;
  std::vector<std::uint8_t> file_bytes_;  // kept: one allocation for a whole batch
  imaging::Image image_;
};

}  // namespace ocelot::editor

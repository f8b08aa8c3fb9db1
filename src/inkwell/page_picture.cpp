// Bitmap to JPEG for inkwell's pages. libjpeg reports errors by calling error_exit, which
// must not return: ours longjmps back into the small step that called libjpeg, and those
// steps hold no C++ object with a destructor.
#include "inkwell/page_picture.h"

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>

#include "common/error.h"
#include "imaging/codec_bmp.h"
#include "imaging/image.h"
#include "imaging/row_reader.h"

namespace ocelot::inkwell {
namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }
void OutputMessage(j_common_ptr) {}

class JpegWriter {
 public:
  JpegWriter() = default;
  JpegWriter(const JpegWriter&) = delete;
  JpegWriter& operator=(const JpegWriter&) = delete;
  ~JpegWriter() {
    if (created_) jpeg_destroy_compress(&cinfo_);
    std::free(buffer_);
  }

  bool Start(int width, int height, bool gray, int quality) {
    cinfo_.err = jpeg_std_error(&err_.pub);
    err_.pub.error_exit = ErrorExit;
    err_.pub.output_message = OutputMessage;
    if (setjmp(err_.jump)) return false;
    jpeg_create_compress(&cinfo_);
    created_ = true;
    jpeg_mem_dest(&cinfo_, &buffer_, &size_);
    cinfo_.image_width = static_cast<JDIMENSION>(width);
    cinfo_.image_height = static_cast<JDIMENSION>(height);
    cinfo_.input_components = gray ? 1 : 3;
    cinfo_.in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo_);
    jpeg_set_quality(&cinfo_, quality, TRUE);
    // Luminance at full resolution, colour at full height and half width (4:2:2): text
    // stays sharp, and a page takes a quarter of the time of full colour with tables made
    // for each picture (see bench/README.md).
    if (!gray) {
      cinfo_.comp_info[0].h_samp_factor = 2;
      cinfo_.comp_info[0].v_samp_factor = 1;
      for (int c = 1; c < cinfo_.num_components; ++c) {
        cinfo_.comp_info[c].h_samp_factor = 1;
        cinfo_.comp_info[c].v_samp_factor = 1;
      }
    }
    jpeg_start_compress(&cinfo_, TRUE);
    return true;
  }
  bool WriteRow(const std::uint8_t* row) {
    if (setjmp(err_.jump)) return false;
    JSAMPROW r = const_cast<JSAMPROW>(row);  // libjpeg only reads the row
    jpeg_write_scanlines(&cinfo_, &r, 1);
    return true;
  }
  bool Finish() {
    if (setjmp(err_.jump)) return false;
    jpeg_finish_compress(&cinfo_);
    return true;
  }
  std::vector<std::uint8_t> Bytes() const { return {buffer_, buffer_ + size_}; }

 private:
  jpeg_compress_struct cinfo_{};
  ErrorManager err_{};
  unsigned char* buffer_ = nullptr;
  unsigned long size_ = 0;
  bool created_ = false;
};

template <typename NextRow>
std::optional<PagePicture> Encode(int width, int height, bool gray, int quality, NextRow&& next_row) {
  JpegWriter writer;
  if (!writer.Start(width, height, gray, quality)) return std::nullopt;
  for (int y = 0; y < height; ++y)
    if (!writer.WriteRow(next_row())) return std::nullopt;
  if (!writer.Finish()) return std::nullopt;
  return PagePicture{width, height, gray, writer.Bytes()};
}

// A bitmap of another depth, decoded whole; its rows are made true colour (or gray) one
// at a time.
std::optional<PagePicture> EncodeDecoded(std::span<const std::uint8_t> bmp_file, int quality) {
  const imaging::Image image = imaging::DecodeBmp(bmp_file);
  if (image.Empty()) return std::nullopt;
  const bool gray = imaging::IsGray(image.Format());
  const bool true_colour = image.Format() == imaging::PixelFormat::TrueColour;
  const auto& palette = image.Palette();
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.Width()) * 3);
  int y = 0;
  return Encode(image.Width(), image.Height(), gray, quality, [&]() -> const std::uint8_t* {
    const std::uint8_t* src = image.Row(y++);
    if (true_colour) return src;
    for (int x = 0; x < image.Width(); ++x) {
      const imaging::Rgb c = src[x] < palette.size() ? palette[src[x]] : imaging::Rgb{};
      if (gray) {
        row[x] = c.r;
      } else {
        row[3 * x] = c.b;
        row[3 * x + 1] = c.g;
        row[3 * x + 2] = c.r;
      }
    }
    return row.data();
  });
}

}  // namespace

std::optional<PagePicture> BitmapAsJpeg(std::span<const std::uint8_t> bmp_file, int quality) {
  if (bmp_file.size() < 2 || bmp_file[0] != 'B' || bmp_file[1] != 'M') return std::nullopt;
  try {
    if (const std::unique_ptr<imaging::TrueColourRows> rows = imaging::OpenBmpRows(bmp_file)) {
      if (rows->Width() <= 0 || rows->Height() <= 0) return std::nullopt;
      return Encode(rows->Width(), rows->Height(), false, quality, [&] { return rows->NextRow(); });
    }
    return EncodeDecoded(bmp_file, quality);
  } catch (const Error&) {
    return std::nullopt;  // damaged: no page
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

}  // namespace ocelot::inkwell

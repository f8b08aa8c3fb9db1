// Windows bitmap reader and writer.
#include "imaging/codec_bmp.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <optional>
#include <string>

#include "imaging/codec_util.h"
#include "imaging/row_reader.h"

namespace ocelot::imaging {
namespace {

// The format name used in every error message of this file.
constexpr std::string_view kName = "BMP";
// Compression codes of the Windows bitmap info header: plain, 8-bit runs, 4-bit runs, bit fields,
// and bit fields with an alpha mask.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// One channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint64_t max = 0;
  // The shift is the mask's trailing zeros and max the mask moved down: 0x7C00 gives shift 10 and
  // max 31.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (m != 0) {
      shift = std::countr_zero(m);
      max = m >> shift;
    }
  }
  std::uint8_t Get(std::uint32_t px) const {
    if (max == 0) return 0;
    const std::uint64_t v = (px & mask) >> shift;
    // Scaled with rounding in 64 bits so a full 32-bit mask times 255 cannot overflow: a 5-bit
    // value 16 gives (4080 + 15) / 31 = 132, and 31 gives 255.
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (v * 255 + max / 2) / max));
  }
};

// Run-length data of RLE8 (bits 8) or RLE4 (bits 4) into one index per pixel. Stored row 0
// is the bottom row unless the bitmap is top-down. Records that run past the row or image
// are clipped; data ending without an end-of-bitmap record leaves the rest at index 0.
void DecodeRle(detail::ByteReader& r, int bits, bool top_down, Image& image) {
  const int w = image.Width(), h = image.Height();
  int x = 0, y = 0;
  auto put = [&](unsigned index) {
    // Writes outside the image are dropped but x still advances, which clips records running past
    // a row.
    if (x < w && y < h) image.Row(top_down ? y : h - 1 - y)[x] = static_cast<std::uint8_t>(index);
    ++x;
  };
  // Each record takes two bytes; decoding stops after the last row or when fewer than two bytes
  // remain.
  while (y < h && r.Remaining() >= 2) {
    const unsigned count = r.U8();
    const unsigned value = r.U8();
    if (count > 0) {
      for (unsigned i = 0; i < count && x < w; ++i)
        put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 15));
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      // A delta moves right and down by the next two bytes; with bottom-up storage down moves up
      // the picture.
      x += r.U8();
      y += r.U8();
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      // Absolute runs take one byte per pixel in RLE8 and half a byte rounded up in RLE4: 5 pixels
      // take 3 bytes, then one pad byte.
      const std::size_t bytes = bits == 8 ? value : (value + 1) / 2;
      auto run = r.Take(bytes);
      for (unsigned i = 0; i < value; ++i)
        put(bits == 8 ? run[i] : (i % 2 == 0 ? run[i / 2] >> 4 : run[i / 2] & 15));
      // The pad is skipped only as far as data remains, so a run at the very end without its pad
      // still decodes.
      if (bytes % 2 != 0) r.Skip(std::min<std::size_t>(1, r.Remaining()));
    }
  }
}

// The pixels of an uncompressed DIB: rows padded to 4 bytes, from `pixels` on.
void DecodeRows(std::span<const std::uint8_t> pixels, int bits, const std::uint32_t (&masks)[3], bool top_down,
                Image& image) {
  const int w = image.Width(), h = image.Height();
  // Bytes per row rounded up, then padded to four: 3 pixels of 24 bits give 9 and 12, 10 pixels of
  // 1 bit give 2 and 4.
  const std::size_t row_bytes = (static_cast<std::size_t>(w) * static_cast<std::size_t>(bits) + 7) / 8;
  const std::size_t stride = (row_bytes + 3) / 4 * 4;
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  // Screen grabs are 32 bits with the plain masks: copied without per-pixel arithmetic.
  const bool plain32 = bits == 32 && masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 && masks[2] == 0x000000FF;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = pixels.data() + stride * static_cast<std::size_t>(y);
    std::uint8_t* dst = image.Row(top_down ? y : h - 1 - y);
    if (bits <= 8) {
      detail::UnpackIndexes(src, w, bits, dst);
    } else if (bits == 24) {
      // Both the file and the image keep 24-bit pixels in blue, green, red order, so rows copy as
      // they are.
      std::copy(src, src + 3 * static_cast<std::size_t>(w), dst);
    } else if (plain32) {
      for (int x = 0; x < w; ++x, src += 4, dst += 3) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
      }
    } else {
      for (int x = 0; x < w; ++x, dst += 3) {
        // Little-endian assembly; the top byte is widened before shifting by 24 so the shift does
        // not overflow a signed int.
        const std::uint32_t px = bits == 16 ? static_cast<std::uint32_t>(src[2 * x] | src[2 * x + 1] << 8)
                                            : static_cast<std::uint32_t>(src[4 * x] | src[4 * x + 1] << 8 |
                                                                         src[4 * x + 2] << 16) |
                                                  static_cast<std::uint32_t>(src[4 * x + 3]) << 24;
        dst[0] = blue.Get(px);
        dst[1] = green.Get(px);
        dst[2] = red.Get(px);
      }
    }
  }
}

// Recognised codes: anything else is invalid, while a known code that is not decoded is reported
// as unsupported.
bool IsKnownCompression(std::uint32_t c) { return c <= 6 || (c >= 11 && c <= 13); }

// A DIB from its info header on. pixel_offset is where the rows start, counted from the
// info header; 0 for a packed DIB, whose rows follow the palette.
Image DecodeDib(std::span<const std::uint8_t> dib, std::uint64_t pixel_offset,
                const ReadOptions& options, std::optional<PixelDimensions>& claimed) {
  detail::ByteReader r(dib, kName);
  const std::uint32_t header_size = r.U32LE();
  std::int64_t width = 0, height = 0;
  int bits = 0;
  std::uint32_t compression = kRgb, colours_used = 0;
  std::int32_t ppm_x = 0, ppm_y = 0;
  std::size_t entry_size = 4;
  std::uint32_t masks[3] = {0, 0, 0};
  bool have_masks = false;
  // The core header has unsigned 16-bit sizes and three-byte palette entries with no reserved
  // byte.
  if (header_size == 12) {  // OS/2 core header
    width = r.U16LE();
    height = r.U16LE();
    // The plane count is skipped.
    r.U16LE();
    bits = r.U16LE();
    entry_size = 3;
  } else if (header_size >= 40 && header_size <= 124) {
    width = r.S32LE();
    height = r.S32LE();
    r.U16LE();
    bits = r.U16LE();
    compression = r.U32LE();
    r.U32LE();
    ppm_x = r.S32LE();
    ppm_y = r.S32LE();
    colours_used = r.U32LE();
    r.U32LE();
    // With a 64-byte header, codes above RLE4 are refused rather than read as bit fields.
    if (header_size == 64 && compression > kRle4)
      detail::FailRead(kName, "OS/2 compression " + std::to_string(compression) + " is not supported",
                       ErrorKind::Unsupported);
    if (compression == kBitFields || compression == kAlphaBitFields) {
      // Version 2 and later headers hold the masks; a plain info header is followed by them.
      r.Seek(40);
      for (auto& m : masks) m = r.U32LE();
      have_masks = true;
    }
  } else if (header_size > 12 && header_size < 40) {
    detail::FailRead(kName, "header size " + std::to_string(header_size) + " is not supported", ErrorKind::Unsupported);
  } else {
    detail::FailRead(kName, "invalid header size " + std::to_string(header_size));
  }
  std::uint64_t palette_offset = header_size;
  // After a 40-byte header the palette follows the masks: 12 bytes of them, or 16 with the alpha
  // mask.
  if (have_masks && header_size == 40) palette_offset += compression == kAlphaBitFields ? 16 : 12;

  // Zero or negative widths, zero heights and a height whose turn-around does not fit are lies.
  if (width <= 0 || height == 0 || height == INT32_MIN)
    detail::FailRead(kName, "invalid image size " + std::to_string(width) + " x " + std::to_string(height));
  // A negative height marks a top-down bitmap; the sign check above makes the negation fit.
  const bool top_down = height < 0;
  if (top_down) height = -height;
  // These depths are known but not decoded, which gives a different error kind than an invalid
  // depth.
  if (bits == 0 || bits == 2 || bits == 64)
    detail::FailRead(kName, std::to_string(bits) + " bits per pixel are not supported", ErrorKind::Unsupported);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    detail::FailRead(kName, "invalid bit count " + std::to_string(bits));
  if (!IsKnownCompression(compression)) detail::FailRead(kName, "invalid compression " + std::to_string(compression));
  if (compression != kRgb && compression != kRle8 && compression != kRle4 && compression != kBitFields &&
      compression != kAlphaBitFields)
    detail::FailRead(kName, "compression " + std::to_string(compression) + " is not supported", ErrorKind::Unsupported);
  // Runs must match their depth, and bit fields need 16 or 32 bits.
  const bool bad_compression = (compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4) ||
                               ((compression == kBitFields || compression == kAlphaBitFields) && bits != 16 && bits != 32);
  if (bad_compression)
    detail::FailRead(kName, "compression " + std::to_string(compression) + " does not go with " + std::to_string(bits) +
                                " bits");

  std::vector<Rgb> palette;
  std::uint64_t palette_end = palette_offset;  // where the rows of a packed DIB start
  if (bits <= 8) {
    // No count means the full 2 to the bits entries; a larger count is cut to that: 4 bits give 16
    // entries of 64 bytes at four bytes each.
    std::size_t n = colours_used == 0 ? std::size_t{1} << bits : colours_used;
    n = std::min(n, std::size_t{1} << bits);
    r.Seek(static_cast<std::size_t>(palette_offset));
    auto entries = r.Take(n * entry_size);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t* e = entries.data() + i * entry_size;
      // Entries are stored blue, green, red.
      palette.push_back(Rgb{e[2], e[1], e[0]});
    }
    palette_end += n * entry_size;
  } else {
    // Deeper bitmaps may carry a palette for displays of fewer colours; it is skipped.
    palette_end += std::uint64_t{colours_used} * entry_size;
  }
  // A file's pixel offset pointing into its headers or its indexes' palette is a writer's
  // mistake (often 0): the rows then follow the palette, as in a packed DIB.
  const std::uint64_t headers_end = bits <= 8 ? palette_end : palette_offset;
  // An 8-bit info header with 256 colours ends at 40 + 1024 = 1064; a file offset of 0 falls below
  // that, so the rows are taken from 1064. A packed DIB passes 0 and always lands after the
  // palette.
  const std::uint64_t rows_at = pixel_offset >= headers_end ? pixel_offset : palette_end;
  // The rows must start inside the data.
  if (rows_at >= dib.size()) detail::FailRead(kName, "the pixel data is missing");

  const PixelFormat format = bits <= 8 ? detail::IndexedFormatFor(bits, palette) : PixelFormat::TrueColour;
  // The size is checked against the read options before any pixels are allocated, and recorded in
  // claimed for GuardRead.
  claimed = detail::CheckReadSize(kName, width, height, bits <= 8 ? 1 : 3, options);
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  const auto data = dib.subspan(static_cast<std::size_t>(rows_at));

  Image image;
  if (compression == kRle8 || compression == kRle4) {
    // A run record of two bytes paints at most 255 pixels; allow generously for deltas.
    detail::CheckCompressionBound(kName, w, h, data.size(), 4096);
    image = Image(w, h, format);
    image.Palette() = palette;
    detail::ByteReader rle(data, kName);
    DecodeRle(rle, bits, top_down, image);
  } else {
    // Sized in 64 bits so huge widths cannot wrap: 3 pixels by 2 rows at 24 bits need 12 + 9 = 21
    // bytes.
    const std::uint64_t row_bytes = (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(bits) + 7) / 8;
    const std::uint64_t stride = (row_bytes + 3) / 4 * 4;
    // The last row's padding may be missing; anything shorter is truncated.
    if (stride * static_cast<std::uint64_t>(h - 1) + row_bytes > data.size())
      detail::FailRead(kName, "the pixel data is truncated");
    // Without masks, 16 bits mean five bits per channel and 32 bits eight per channel, red
    // highest.
    if (bits == 16 && !have_masks) {
      masks[0] = 0x7C00;
      masks[1] = 0x03E0;
      masks[2] = 0x001F;
    } else if (bits == 32 && !have_masks) {
      masks[0] = 0x00FF0000;
      masks[1] = 0x0000FF00;
      masks[2] = 0x000000FF;
    }
    image = Image(w, h, format);
    image.Palette() = palette;
    DecodeRows(data, bits, masks, top_down, image);
  }
  // Resolution is set only when the file gives a positive value.
  if (ppm_x > 0) image.Dpi().x = detail::DpiFromPixelsPerMetre(static_cast<std::uint32_t>(ppm_x));
  if (ppm_y > 0) image.Dpi().y = detail::DpiFromPixelsPerMetre(static_cast<std::uint32_t>(ppm_y));
  return image;
}

// The rows of an uncompressed 24-bit file, read where they lie.
class BmpRows : public TrueColourRows {
 public:
  // Keeps a pointer into the caller's bytes, which must outlive the reader.
  BmpRows(const std::uint8_t* rows, std::size_t stride, int width, int height, bool top_down)
      : rows_(rows), stride_(stride), width_(width), height_(height), top_down_(top_down) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  const std::uint8_t* NextRow() override {
    const int y = next_++;
    // Rows come out from the top of the picture down; a bottom-up file hands out its last stored
    // row first.
    return rows_ + stride_ * static_cast<std::size_t>(top_down_ ? y : height_ - 1 - y);
  }

 private:
  const std::uint8_t* rows_;
  std::size_t stride_;
  int width_, height_;
  bool top_down_;
  int next_ = 0;
};

}  // namespace

std::unique_ptr<TrueColourRows> OpenBmpRows(std::span<const std::uint8_t> bytes) {
  // Only the plain layout is read in place; every other case goes to DecodeBmp.
  constexpr std::size_t kFileHeader = 14;
  // A file header plus a 40-byte info header is needed before any field is read.
  if (bytes.size() < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M') return nullptr;
  auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8); };
  // Little-endian fields at fixed offsets: pixel offset at 10, header size at 14, width at 18,
  // height at 22, bits at 28, compression at 30.
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  const std::uint32_t pixel_offset = u32(10);
  const std::uint32_t header_size = u32(kFileHeader);
  const auto width = static_cast<std::int32_t>(u32(kFileHeader + 4));
  const auto height = static_cast<std::int32_t>(u32(kFileHeader + 8));
  const std::uint32_t bits = u16(kFileHeader + 14);
  const std::uint32_t compression = u32(kFileHeader + 16);
  // Only uncompressed 24-bit files with an info header of 40 to 124 bytes other than 64 are read
  // in place; anything else returns null.
  if (header_size < 40 || header_size > 124 || header_size == 64 || bits != 24 || compression != kRgb) return nullptr;
  if (width <= 0 || height == 0 || height == INT32_MIN) return nullptr;
  // The rows must start after the headers and inside the file.
  if (pixel_offset < kFileHeader + header_size || pixel_offset >= bytes.size()) return nullptr;
  const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  const std::uint64_t row_bytes = static_cast<std::uint64_t>(width) * 3;
  const std::uint64_t stride = (row_bytes + 3) / 4 * 4;
  // rows is at least one here, so rows - 1 cannot wrap; the last row may lack its padding.
  if (stride * (rows - 1) + row_bytes > bytes.size() - pixel_offset) return nullptr;
  return std::make_unique<BmpRows>(bytes.data() + pixel_offset, static_cast<std::size_t>(stride),
                                   static_cast<int>(width), static_cast<int>(rows), height < 0);
}

Image DecodeBmp(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  return detail::GuardRead(kName, [&](std::optional<PixelDimensions>& claimed) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') detail::FailRead(kName, "no BMP signature");
    detail::ByteReader r(bytes, kName);
    r.Seek(10);
    const std::uint32_t pixel_offset = r.U32LE();
    constexpr std::size_t kFileHeader = 14;
    if (pixel_offset >= bytes.size()) detail::FailRead(kName, "the pixel data is missing");
    // The file's pixel offset counts from the file start, DecodeDib's from the info header; an
    // offset under 14 becomes 0, which DecodeDib places after the palette.
    const std::uint64_t rows_at = pixel_offset >= kFileHeader ? pixel_offset - kFileHeader : 0;
    return DecodeDib(bytes.subspan(kFileHeader), rows_at, options, claimed);
  });
}

Image DecodePackedDib(std::span<const std::uint8_t> dib, const ReadOptions& options) {
  return detail::GuardRead(kName, [&](std::optional<PixelDimensions>& claimed) {
    // Offset 0 places the rows right after the palette.
    return DecodeDib(dib, 0, options, claimed);
  });
}

std::vector<std::uint8_t> EncodeBmp(const Image& image) {
  detail::CheckWritable(kName, image);
  const int bits = BitsPerPixel(image.Format());
  const int w = image.Width(), h = image.Height();
  const std::size_t row_bytes = (static_cast<std::size_t>(w) * static_cast<std::size_t>(bits) + 7) / 8;
  const std::size_t stride = (row_bytes + 3) / 4 * 4;
  // An indexed image with an empty palette writes the full 2 to the bits entries, each from
  // PaletteAt.
  const std::size_t colours = bits <= 8 ? (image.Palette().empty() ? std::size_t{1} << bits : image.Palette().size()) : 0;
  // File header, 40-byte info header and four bytes a colour: 8 bits with 256 colours put the rows
  // at 1078.
  const std::size_t pixel_offset = 14 + 40 + 4 * colours;
  const std::size_t total = pixel_offset + stride * static_cast<std::size_t>(h);
  // The file-size field is 32 bits wide.
  if (total > UINT32_MAX) detail::FailWrite(kName, "the image is too large", ErrorKind::Limit);
  std::vector<std::uint8_t> out;
  out.reserve(total);
  out.push_back('B');
  out.push_back('M');
  detail::PutU32LE(out, static_cast<std::uint32_t>(total));
  detail::PutU32LE(out, 0);
  detail::PutU32LE(out, static_cast<std::uint32_t>(pixel_offset));
  detail::PutU32LE(out, 40);
  detail::PutU32LE(out, static_cast<std::uint32_t>(w));
  // A positive height marks a bottom-up bitmap, so rows are written from the last one up.
  detail::PutU32LE(out, static_cast<std::uint32_t>(h));
  detail::PutU16LE(out, 1);
  detail::PutU16LE(out, static_cast<unsigned>(bits));
  detail::PutU32LE(out, kRgb);
  detail::PutU32LE(out, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(h)));
  detail::PutU32LE(out, detail::PixelsPerMetreFromDpi(image.Dpi().x));
  detail::PutU32LE(out, detail::PixelsPerMetreFromDpi(image.Dpi().y));
  detail::PutU32LE(out, static_cast<std::uint32_t>(colours));
  detail::PutU32LE(out, 0);
  for (std::size_t i = 0; i < colours; ++i) {
    const Rgb c = detail::PaletteAt(image.Palette(), i);
    // Each entry is blue, green, red and a zero reserved byte.
    out.insert(out.end(), {c.b, c.g, c.r, 0});
  }
  // The row buffer starts zeroed and is reused; nothing writes past row_bytes, so the padding
  // stays zero.
  std::vector<std::uint8_t> row(stride);
  for (int y = h - 1; y >= 0; --y) {
    // 24-bit rows are copied in the blue, green, red order that DecodeRows fills; indexed rows are
    // packed to their depth.
    if (bits == 24)
      std::copy(image.Row(y), image.Row(y) + row_bytes, row.begin());
    else
      detail::PackIndexes(image.Row(y), w, bits, row.data());
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace ocelot::imaging

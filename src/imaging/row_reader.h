// Image files read row by row from the top down, for the resampler: the plain true-colour
// BMP and PNG files that captures write are handed over without the whole image ever
// being made. Any other file is not offered here and is decoded whole by ReadImage.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "imaging/resample.h"

namespace ocelot::imaging {

// The rows of one file, blue-green-red, the same bytes ReadImage gives for it. NextRow
// throws Error when the file turns out to be damaged; the caller then decodes it whole.
class TrueColourRows : public ResampleRowSource {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

// Rows read in place from an uncompressed 24-bit BMP (bottom-up or top-down), or decoded
// one at a time from an 8-bit RGB PNG without transparency or interlacing; nothing for any
// other file. The bytes must outlive the reader.
std::unique_ptr<TrueColourRows> OpenTrueColourRows(std::span<const std::uint8_t> bytes);

// The two readers behind it, by format.
std::unique_ptr<TrueColourRows> OpenBmpRows(std::span<const std::uint8_t> bytes);
std::unique_ptr<TrueColourRows> OpenPngRows(std::span<const std::uint8_t> bytes);

}  // namespace ocelot::imaging

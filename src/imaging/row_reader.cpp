// Choosing the row reader of a file by its signature.
#include "imaging/row_reader.h"

#include "imaging/codec.h"

namespace ocelot::imaging {

std::unique_ptr<TrueColourRows> OpenTrueColourRows(std::span<const std::uint8_t> bytes) {
  switch (FileTypeFromSignature(bytes).value_or(FileType::Tga)) {
    case FileType::Bmp: return OpenBmpRows(bytes);
    case FileType::Png: return OpenPngRows(bytes);
    default: return nullptr;
  }
}

}  // namespace ocelot::imaging

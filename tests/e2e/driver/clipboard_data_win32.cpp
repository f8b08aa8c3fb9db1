// The clipboard from outside the program.
#include "clipboard_data.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/error.h"
#include "imaging/codec_bmp.h"

namespace ocelot::e2e {

namespace {

// Replaces the whole clipboard with one block of this format, since EmptyClipboard drops every
// other format first. The clipboard owns the moveable block once SetClipboardData succeeds, so it
// is freed here only when that call fails. The result is false when the clipboard cannot be opened
// or the allocation fails.
bool PutGlobal(UINT format, const void* data, std::size_t size) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
  bool put = false;
  if (mem) {
    std::memcpy(GlobalLock(mem), data, size);
    GlobalUnlock(mem);
    put = SetClipboardData(format, mem) != nullptr;
    if (!put) GlobalFree(mem);
  }
  CloseClipboard();
  return put;
}

}  // namespace

// The size counts the terminating NUL, so "ab" puts three bytes, as CF_TEXT readers expect.
bool PutClipboardText(const std::string& text) { return PutGlobal(CF_TEXT, text.c_str(), text.size() + 1); }

std::optional<std::string> ClipboardText() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::string> text;
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    // Copies up to the first NUL while the block is still locked; the pointer is not used after
    // GlobalUnlock.
    text = static_cast<const char*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

bool PutClipboardImage(const imaging::Image& image) {
  // Each DIB row is padded to a multiple of four bytes: 5 pixels take 15 bytes, rounded up to 16.
  const std::size_t stride = (static_cast<std::size_t>(image.Width()) * 3 + 3) & ~std::size_t{3};
  std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + stride * image.Height());
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = image.Width();
  header.biHeight = image.Height();  // bottom-up
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  std::memcpy(dib.data(), &header, sizeof header);
  for (int y = 0; y < image.Height(); ++y) {
    // Image row y goes to DIB row Height-1-y because a positive biHeight stores the bottom row
    // first; with a height of 48, row 0 lands at index 47.
    std::uint8_t* row = dib.data() + sizeof header + stride * (image.Height() - 1 - y);
    for (int x = 0; x < image.Width(); ++x) {
      const imaging::Rgb c = image.PixelColour(x, y);
      // DIB pixels are stored blue, green, red.
      row[x * 3] = c.b;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.r;
    }
  }
  return PutGlobal(CF_DIB, dib.data(), dib.size());
}

std::optional<imaging::Image> ClipboardImage() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<imaging::Image> image;
  if (HANDLE h = GetClipboardData(CF_DIB)) {
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(h));
    try {
      // A DIB the decoder rejects with an Error leaves the result empty instead of ending the
      // test, and the unlock below still runs.
      image = imaging::DecodePackedDib({bytes, GlobalSize(h)});
    } catch (const Error&) {
    }
    GlobalUnlock(h);
  }
  CloseClipboard();
  return image;
}

}  // namespace ocelot::e2e

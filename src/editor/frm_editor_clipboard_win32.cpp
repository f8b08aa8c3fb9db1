// TfrmEditor: the pictures of the clipboard, and printing through the editor's own view.
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "common/error.h"
#include "editor/frm_editor.h"
#include "imaging/codec.h"
#include "output/printing_win32.h"
#include "win/clipboard.h"
#include "win/dib.h"
#include "win/gdi.h"
#include "win/wait_cursor.h"

namespace ocelot::editor {

namespace {

// A metafile larger than this on a side is not drawn: its size is a claim, not pixels.
constexpr int kMaxMetafileSide = 16384;

// The clipboard's enhanced metafile (the system also offers an old-style metafile as one)
// drawn on white at the size its frame gives on the device it was made for.
std::optional<imaging::Image> MetafilePicture(HWND owner) {
  win::ScopedClipboard clipboard(owner);
  if (!clipboard.opened()) return std::nullopt;
  auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  if (!metafile) return std::nullopt;
  ENHMETAHEADER header{};
  if (!GetEnhMetaFileHeader(metafile, sizeof header, &header)) return std::nullopt;
  long long width = 0, height = 0;
  if (header.szlMillimeters.cx > 0 && header.szlMillimeters.cy > 0) {
    width = (static_cast<long long>(header.rclFrame.right) - header.rclFrame.left) * header.szlDevice.cx /
            (header.szlMillimeters.cx * 100LL);
    height = (static_cast<long long>(header.rclFrame.bottom) - header.rclFrame.top) * header.szlDevice.cy /
             (header.szlMillimeters.cy * 100LL);
  }
  if (width <= 0 || height <= 0) {
    width = static_cast<long long>(header.rclBounds.right) - header.rclBounds.left + 1;
    height = static_cast<long long>(header.rclBounds.bottom) - header.rclBounds.top + 1;
  }
  if (width <= 0 || height <= 0 || width > kMaxMetafileSide || height > kMaxMetafileSide ||
      width * height * 3 > static_cast<long long>(imaging::kMaxPixelBytes))
    return std::nullopt;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  win::ScopedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return std::nullopt;
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  std::memset(bits, 0xFF, stride * static_cast<std::size_t>(height));
  win::MemoryDC dc(nullptr);
  if (!dc) return std::nullopt;
  {
    win::SelectedObject selected(dc.get(), bitmap.get());
    const RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    PlayEnhMetaFile(dc.get(), metafile, &area);
    GdiFlush();
  }
  imaging::Image image(static_cast<int>(width), static_cast<int>(height), imaging::PixelFormat::TrueColour);
  const auto* source = static_cast<const std::uint8_t*>(bits);
  for (int y = 0; y < image.Height(); ++y)
    std::memcpy(image.Row(y), source + static_cast<std::size_t>(y) * stride, image.Stride());
  return image;
}

}  // namespace

bool TfrmEditor::ClipboardHoldsPicture() {
  return IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB) ||
         IsClipboardFormatAvailable(CF_DIBV5) || IsClipboardFormatAvailable(CF_ENHMETAFILE) ||
         IsClipboardFormatAvailable(CF_METAFILEPICT);
}

std::optional<imaging::Image> TfrmEditor::ClipboardPicture() const {
  // A bitmap comes as a DIB (the system converts between the bitmap formats); a DIB that
  // cannot be read, or claims an absurd size, gives nothing.
  if (IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP) ||
      IsClipboardFormatAvailable(CF_DIBV5))
    return win::ImageFromClipboard(hwnd());
  if (IsClipboardFormatAvailable(CF_ENHMETAFILE) || IsClipboardFormatAvailable(CF_METAFILEPICT))
    return MetafilePicture(hwnd());
  return std::nullopt;
}

void TfrmEditor::PutOnClipboard(const imaging::Image& image) const {
  if (image.Empty()) return;
  if (!win::PutImageOnClipboard(hwnd(), image))
    throw ocelot::Error("The image could not be put on the clipboard. Another program may be using it.");
}

// The print layouts work through a view: the editor's own. A print in strips shows each
// strip in it and puts the whole image back; should printing fail half-way, the image
// the view held before is put back all the same.
class TfrmEditor::PrintView : public output::PrintView {
 public:
  explicit PrintView(TfrmEditor& editor) : editor_(editor) {}
  ~PrintView() override {
    if (!kept_) return;
    try {
      editor_.view_.SetImage(std::move(*kept_));
    } catch (...) {
      // No memory left to show it again; the view stays as it is.
    }
  }
  PrintView(const PrintView&) = delete;
  PrintView& operator=(const PrintView&) = delete;

  const imaging::Image& Current() const override { return editor_.view_.Image(); }
  void Show(imaging::Image image) override {
    if (!kept_) {
      kept_.emplace(std::exchange(editor_.view_.MutableImage(), imaging::Image()));
    } else if (image == *kept_) {
      kept_.reset();  // the original comes back: nothing left to restore
    }
    editor_.view_.SetImage(std::move(image));
    editor_.view_.Redraw();
  }
  bool Load(const std::string& path) override {
    try {
      Show(imaging::ReadImageFile(path));
      return true;
    } catch (const ocelot::Error&) {
      return false;
    }
  }
  HWND Owner() const override { return editor_.hwnd(); }

 private:
  TfrmEditor& editor_;
  std::optional<imaging::Image> kept_;
};

void TfrmEditor::Print1Click() {
  if (view_.Image().Empty()) return;
  if (!output::RunPrintDialog(hwnd())) return;
  win::WaitCursor wait;
  PrintView print_view(*this);
  output::PrintImagePages(print_view);
}

}  // namespace ocelot::editor

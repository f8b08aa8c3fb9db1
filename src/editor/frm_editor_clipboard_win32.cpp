// TfrmEditor: the pictures of the clipboard, and printing through the editor's own view.
#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "common/error.h"
#include "editor/frm_editor.h"
#include "editor/metafile_picture_win32.h"
#include "imaging/codec.h"
#include "output/printing_win32.h"
#include "win/clipboard.h"
#include "win/dib.h"
#include "win/wait_cursor.h"

namespace ocelot::editor {

namespace {

// Another program (a clipboard viewer, say) may hold the clipboard open for a moment:
// each access is tried again for up to half a second before it counts as failed.
constexpr int kClipboardTries = 20;
constexpr DWORD kClipboardPause = 25;

template <typename Attempt>
auto Retrying(Attempt attempt) {
  for (int i = 1;; ++i) {
    auto result = attempt();
    if (result || i == kClipboardTries) return result;
    Sleep(kClipboardPause);
  }
}

constexpr char kClipboardBusy[] = "The clipboard is in use by another program. Please try again.";

// The clipboard's enhanced metafile (the system also offers an old-style metafile as one).
std::optional<imaging::Image> MetafilePicture(HWND owner) {
  win::ScopedClipboard clipboard(owner);
  if (!clipboard.opened()) return std::nullopt;
  return ImageFromMetafile(static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE)));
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
    return Retrying([this] { return win::ImageFromClipboard(hwnd()); });
  if (IsClipboardFormatAvailable(CF_ENHMETAFILE) || IsClipboardFormatAvailable(CF_METAFILEPICT))
    return Retrying([this] { return MetafilePicture(hwnd()); });
  return std::nullopt;
}

void TfrmEditor::PutOnClipboard(const imaging::Image& image) const {
  if (image.Empty()) return;
  if (!Retrying([&] { return win::PutImageOnClipboard(hwnd(), image); })) throw ocelot::Error(kClipboardBusy);
}

void TfrmEditor::ClearTheClipboard() const {
  if (!Retrying([this] { return win::EmptyTheClipboard(hwnd()); })) throw ocelot::Error(kClipboardBusy);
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

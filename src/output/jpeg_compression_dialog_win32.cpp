// The JPEG Compression dialog.
#include "output/jpeg_compression_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "common/text.h"
#include "imaging/codec.h"
#include "imaging/convert.h"
#include "output/saving_resource.h"
#include "win/dib.h"
#include "win/gdi.h"
#include "win/wait_cursor.h"

namespace ocelot::output {

TfrmJPEGCompression::TfrmJPEGCompression(imaging::Image preview, PreviewSource source, std::string working_folder)
    : preview_(std::move(preview)), source_(std::move(source)), working_folder_(std::move(working_folder)) {}

// True only when OnOK ended the dialog; closing it any other way returns false and leaves
// "jpeg.cfg" as it was.
bool TfrmJPEGCompression::Run(HWND owner) { return ShowModal(owner, IDD_JPEG_COMPRESSION) == IDOK; }

void TfrmJPEGCompression::OnInit() {
  // The label's bold font is copied from the dialog's own font; when that font cannot be read, the
  // label keeps its normal weight.
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(hwnd(), WM_GETFONT, 0, 0));
  LOGFONTA lf{};
  if (font && GetObjectA(font, sizeof lf, &lf)) {
    lf.lfWeight = FW_BOLD;
    // bold_font_ owns the font for the dialog's lifetime, because the label keeps drawing with it
    // after WM_SETFONT.
    bold_font_.reset(CreateFontIndirectA(&lf));
    SendMessageA(Item(IDC_LBL_COMPRESSION), WM_SETFONT, reinterpret_cast<WPARAM>(bold_font_.get()), TRUE);
  }
  HWND track = Item(IDC_TB_COMPRESS);
  SendMessageA(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, kCompressionPositions));
  SendMessageA(track, TBM_SETTICFREQ, 1, 0);
  SendMessageA(track, TBM_SETPAGESIZE, 0, 1);
  // Without "jpeg.cfg" this is position 0 (quality 100), unchecked.
  const JpegSettings saved = ReadJpegConfig(working_folder_);
  // Recording the start position means tbCompressChange does not re-encode until the user moves
  // the thumb to a different position.
  shown_position_ = PositionOfQuality(saved.quality);
  SendMessageA(track, TBM_SETPOS, TRUE, shown_position_);
  CheckDlgButton(hwnd(), IDC_CB_PROGRESSIVE, saved.progressive ? BST_CHECKED : BST_UNCHECKED);
  // The first preview is the unencoded image. Only a later position change replaces it with a
  // decoded JPEG.
  SetPreview(imaging::ToTrueColour(preview_));
}

// Reads the live controls, so it is only meaningful while the dialog window exists.
JpegSettings TfrmJPEGCompression::Chosen() const {
  const int position = static_cast<int>(SendMessageA(Item(IDC_TB_COMPRESS), TBM_GETPOS, 0, 0));
  return JpegSettings{QualityOfPosition(position), IsDlgButtonChecked(hwnd(), IDC_CB_PROGRESSIVE) == BST_CHECKED};
}

void TfrmJPEGCompression::OnOK() {
  // The choice reaches AskJpegSettings only through this file, so it must be written before End
  // closes the dialog.
  WriteJpegConfig(working_folder_, Chosen());
  End(IDOK);
}

void TfrmJPEGCompression::tbCompressChange() {
  const int position = static_cast<int>(SendMessageA(Item(IDC_TB_COMPRESS), TBM_GETPOS, 0, 0));
  // The trackbar sends several WM_HSCROLL notifications per move, and an unchanged position skips
  // them. Toggling "progressive" alone does not refresh the preview.
  if (position == shown_position_ || preview_.Empty()) return;
  shown_position_ = position;
  win::WaitCursor wait;
  const JpegSettings chosen = Chosen();
  const std::string file = JoinPath(working_folder_, kJpegPreviewFileName);
  // The preview is a real round trip: source_() is encoded into "del1.jpg" with the chosen quality
  // and read back, so it shows the true compression artefacts.
  imaging::WriteImageFile(file, source_(), imaging::WriteOptions{chosen.quality, chosen.progressive});
  SetPreview(imaging::ReadImageFile(file));
}

void TfrmJPEGCompression::SetPreview(imaging::Image image) {
  preview_ = std::move(image);
  // The bitmap is null for an empty image, and DrawPreview then paints only the background.
  preview_bitmap_.reset(preview_.Empty() ? nullptr : win::CreateBitmapFromImage(preview_));
  // FALSE skips erasing, because DrawPreview fills the whole rectangle itself.
  InvalidateRect(Item(IDC_TEST_IMAGE), nullptr, FALSE);
}

void TfrmJPEGCompression::DrawPreview(const DRAWITEMSTRUCT& item) const {
  const RECT& rc = item.rcItem;
  FillRect(item.hDC, &rc, GetSysColorBrush(COLOR_BTNFACE));
  if (!preview_bitmap_) return;
  win::MemoryDC mem(item.hDC);
  win::SelectedObject keep(mem.get(), preview_bitmap_.get());
  // 100 %: the top left part that fits.
  BitBlt(item.hDC, rc.left, rc.top, std::min<LONG>(preview_.Width(), rc.right - rc.left),
         std::min<LONG>(preview_.Height(), rc.bottom - rc.top), mem.get(), 0, 0, SRCCOPY);
}

INT_PTR TfrmJPEGCompression::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lp) == Item(IDC_TB_COMPRESS)) tbCompressChange();
      // TRUE is returned for every horizontal scroll, including scrolls from other controls.
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item->CtlID != IDC_TEST_IMAGE) return FALSE;
      DrawPreview(*item);
      return TRUE;
    }
    default:
      return Dialog::HandleMessage(msg, wp, lp);
  }
}

JpegSettings AskJpegSettings(HWND owner, const imaging::Image& true_colour, const std::string& working_folder) {
  TfrmJPEGCompression dialog(
      true_colour, [&true_colour]() -> const imaging::Image& { return true_colour; }, working_folder);
  dialog.Run(owner);
  // The result comes from the file, not from the dialog, so a cancelled dialog gives the last
  // saved choice or the defaults.
  return ReadJpegConfig(working_folder);
}

}  // namespace ocelot::output

// The "Wave" dialog.
#include "editor/frm_wave.h"

#include <algorithm>

#include "common/error.h"
#include "editor/transforms_resource.h"
#include "imaging/codec.h"
#include "imaging/transform.h"
#include "win/message_box.h"

namespace ocelot::editor {
namespace {

// WM_TIMER with this id is handed to recompute_, which runs RecomputePreview.
constexpr UINT_PTR kRecomputeTimer = 1;
constexpr int kStartWidth = 600, kStartHeight = 400;
constexpr int kMinWidth = 420, kMinHeight = 240;
constexpr int kAmountIds[] = {IDC_X_AMOUNT, IDC_Y_AMOUNT, IDC_Z_AMOUNT};

}  // namespace

TfrmWave::TfrmWave(imaging::Image preview, std::string path)
    : preview_(std::move(preview)), path_(std::move(path)), recompute_(kRecomputeTimer, [this] { RecomputePreview(); }) {}

bool TfrmWave::Run(HWND owner) {
  // The box's window class must exist before the dialog template creates its preview control.
  ImageScrollBox::Register();
  const INT_PTR result = ShowModal(owner, IDD_WAVE);
  // A dialog that could not be made is no silent Discard (one whose set-up failed has
  // been reported already).
  if (result == kFailed && !shown_) throw Error("The Wave dialog could not be opened.");
  return result == IDOK;
}

void TfrmWave::OnInit() {
  SetMinimumSize({kMinWidth, kMinHeight});
  shown_ = true;
  // The source is the preview as the dialog is shown; every recompute starts from it.
  source_ = preview_;
  for (int id : kAmountIds) {
    // Each bar gets the range 1 to 20000, no page size and position 1, the same state Reset gives.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS | SIF_PAGE, kWaveAmountMin, kWaveAmountMax, 0, kWaveAmountMin, 0};
    SetScrollInfo(Item(id), SB_CTL, &si, TRUE);
  }
  // The box keeps a pointer to preview_, which RecomputePreview rewrites in place before calling
  // ImageChanged.
  box_.Attach(Item(IDC_WAVE_PREVIEW), &preview_);
  // 600 x 400 pixels, centred over the desktop's work area.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int w = std::min<int>(kStartWidth, work.right - work.left);
  const int h = std::min<int>(kStartHeight, work.bottom - work.top);
  // The size is first cut to the work area; a 1920 x 1040 work area at 0, 0 puts the 600 x 400
  // dialog at 660, 320.
  SetWindowPos(hwnd(), nullptr, work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2,
               w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  LayoutControls();
}

void TfrmWave::LayoutControls() {
  RECT r{};
  GetClientRect(hwnd(), &r);
  const int w = r.right, h = r.bottom;
  constexpr int kPanel = 92, kMargin = 8, kButtonW = 80, kButtonH = 24, kBarH = 17, kLabelW = 12;
  // Two 80-pixel buttons with a 6-pixel gap sit 8 pixels from the right edge: a client 600 wide
  // gives 600 - 8 - 160 - 6 = 426.
  const int buttons_x = w - kMargin - 2 * kButtonW - 6;
  auto place = [this](int id, int x, int y, int cx, int cy) {
    // Sizes are at least 1 pixel, so a very small dialog never passes zero or negative sizes.
    SetWindowPos(Item(id), nullptr, x, y, std::max(cx, 1), std::max(cy, 1), SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(IDC_WAVE_PREVIEW, 0, 0, w, h - kPanel);
  const int bar_x = kMargin + kLabelW + 4;
  // The bars run from x 24 to 8 pixels before the buttons: 426 - 8 - 24 = 394 at that width.
  const int bar_w = buttons_x - kMargin - bar_x;
  const int labels[] = {IDC_LBL_X_AMOUNT, IDC_LBL_Y_AMOUNT, IDC_LBL_Z_AMOUNT};
  for (int i = 0; i < 3; ++i) {
    const int y = h - kPanel + 10 + i * 26;
    place(labels[i], kMargin, y + 1, kLabelW, 16);
    place(kAmountIds[i], bar_x, y, bar_w, kBarH);
  }
  place(IDC_BTN_RESET, buttons_x, h - kPanel + 8, kButtonW, kButtonH);
  place(IDC_CB_WRAP, buttons_x + kButtonW + 6, h - kPanel + 10, kButtonW + 10, 20);
  place(IDOK, buttons_x, h - kMargin - kButtonH, kButtonW, kButtonH);
  place(IDCANCEL, buttons_x + kButtonW + 6, h - kMargin - kButtonH, kButtonW, kButtonH);
  // The whole dialog is repainted, so nothing is left where the controls used to be.
  InvalidateRect(hwnd(), nullptr, TRUE);
}

int TfrmWave::Amount(int id) const {
  return std::clamp(GetScrollPos(Item(id), SB_CTL), kWaveAmountMin, kWaveAmountMax);
}

void TfrmWave::SetAmount(int id, int position) {
  position = std::clamp(position, kWaveAmountMin, kWaveAmountMax);
  // A position that does not change requests nothing: SB_LINELEFT at 1 draws nothing again.
  if (GetScrollPos(Item(id), SB_CTL) == position) return;
  SetScrollPos(Item(id), SB_CTL, position, TRUE);
  recompute_.Request(hwnd());
}

void TfrmWave::AmountScrolled(HWND bar, int code) {
  const int id = GetDlgCtrlID(bar);
  if (id != IDC_X_AMOUNT && id != IDC_Y_AMOUNT && id != IDC_Z_AMOUNT) return;
  // Steps start from the current position and are clamped: at 50, a page left gives -50, then 1.
  const int pos = Amount(id);
  switch (code) {
    case SB_LINELEFT: SetAmount(id, pos - 1); break;
    case SB_LINERIGHT: SetAmount(id, pos + 1); break;
    case SB_PAGELEFT: SetAmount(id, pos - kWaveAmountLargeStep); break;
    case SB_PAGERIGHT: SetAmount(id, pos + kWaveAmountLargeStep); break;
    case SB_LEFT: SetAmount(id, kWaveAmountMin); break;
    case SB_RIGHT: SetAmount(id, kWaveAmountMax); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // A scroll bar control does not move its thumb itself; the track position read here is set
      // through SetAmount.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(bar, SB_CTL, &si);
      SetAmount(id, si.nTrackPos);
      break;
    }
    default: break;
  }
}

void TfrmWave::RecomputePreview() {
  // Bars at z 100, x 1000 and y 500 give an amplitude of 5.0 and divisors of 10.0 and 5.0.
  const double amplitude = Amount(IDC_Z_AMOUNT) * 0.05;
  const double x_divisor = Amount(IDC_X_AMOUNT) * 0.01;
  const double y_divisor = Amount(IDC_Y_AMOUNT) * 0.01;
  const bool wrap = IsDlgButtonChecked(hwnd(), IDC_CB_WRAP) == BST_CHECKED;
  imaging::Wave(source_, preview_, amplitude, x_divisor, y_divisor, wrap);
  box_.ImageChanged();
}

bool TfrmWave::OnCommand(int id, int notification) {
  if (id == IDC_BTN_RESET && notification == BN_CLICKED) {
    // The three changes each request a recompute, and these join into a single one.
    for (int bar : kAmountIds) SetAmount(bar, kWaveAmountMin);
    return true;
  }
  if (id == IDC_CB_WRAP && notification == BN_CLICKED) {
    // No bar moved, but the wrap setting feeds the same recompute.
    recompute_.Request(hwnd());
    return true;
  }
  return Dialog::OnCommand(id, notification);
}

void TfrmWave::OnOK() {
  // A change still waiting is drawn first: Keep keeps what the bars say.
  recompute_.Flush(hwnd());
  try {
    imaging::WriteImageFile(path_, preview_);
  } catch (const std::exception& e) {
    // The dialog stays: the user may try again or discard.
    win::ShowError(hwnd(), e.what());
    return;
  }
  End(IDOK);
}

INT_PTR TfrmWave::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_HSCROLL:
      AmountScrolled(reinterpret_cast<HWND>(lp), LOWORD(wp));
      return TRUE;
    case WM_TIMER:
      // Timer ids that recompute_ does not own return FALSE and are not passed to Dialog.
      return recompute_.OnTimer(hwnd(), wp) ? TRUE : FALSE;
    default:
      return Dialog::HandleMessage(msg, wp, lp);
  }
}

}  // namespace ocelot::editor

// TfrmAdjust: the adjustment dialog. The label follows the slider at once; the preview
// is made again only when the message queue has nothing else to do, so a drag or a held
// key never piles up recomputes: the positions passed on the way are dropped and the
// preview shows the latest one.
#include "editor/frm_adjust.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "editor/adjust_resource.h"
#include "win/wait_cursor.h"

namespace ocelot::editor {

namespace {

constexpr int kWidth = 600;  // the window, in pixels
constexpr int kHeight = 430;
constexpr int kPanelHeight = 51;
constexpr int kMinWidth = 420;
constexpr int kMinHeight = 160;

constexpr UINT_PTR kRecomputeTimer = 1;

SCROLLINFO ScrollInfo(UINT mask) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = mask;
  return si;
}

}  // namespace

TfrmAdjust::TfrmAdjust(const imaging::Image& editor_image, AdjustMode mode, imaging::Random& random)
    : editor_image_(editor_image),
      info_(AdjustModeOf(mode)),
      random_(random),
      recompute_(kRecomputeTimer, [this] { Recompute(); }) {}

std::optional<imaging::Image> TfrmAdjust::Run(HWND owner) {
  if (ShowModal(owner, IDD_ADJUST) != IDOK) return std::nullopt;
  return std::move(kept_);
}

void TfrmAdjust::OnInit() {
  SetMinimumSize({kMinWidth, kMinHeight});
  SetWindowTextA(hwnd(), std::string(info_.caption).c_str());
  if (!preview_.Create(hwnd(), IDC_IMG_ADJUST, {})) throw std::runtime_error("The preview cannot be shown.");
  for (const int id : {IDC_SB_ADJUST, IDC_SB_TURB}) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, kSliderMin, kSliderMax, 0, kSliderStart, 0};
    SetScrollInfo(Item(id), SB_CTL, &si, TRUE);
  }
  // A plain copy first; the start position is set while no mode is, so it stays one.
  preview_.SetImage(editor_image_);
  SetItemText(IDC_LBL_POSITION, std::string(info_.start_label));
  if (info_.start_position != kSliderStart) SetPosition(IDC_SB_ADJUST, info_.start_position);
  mode_ = &info_;
  ShowWindow(Item(IDC_LBL_INTENSITY), info_.shows_intensity ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(IDC_SB_TURB), info_.shows_intensity ? SW_SHOW : SW_HIDE);

  // 600 x 430 pixels over the middle of the owner, inside its monitor's work area.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  HWND owner = GetWindow(hwnd(), GW_OWNER);
  if (GetMonitorInfoA(MonitorFromWindow(owner ? owner : hwnd(), MONITOR_DEFAULTTONEAREST), &monitor))
    area = monitor.rcWork;
  RECT over = area;
  if (owner) GetWindowRect(owner, &over);
  const int width = std::min<int>(kWidth, area.right - area.left);
  const int height = std::min<int>(kHeight, area.bottom - area.top);
  const int x = std::clamp<int>((over.left + over.right - width) / 2, area.left, area.right - width);
  const int y = std::clamp<int>((over.top + over.bottom - height) / 2, area.top, area.bottom - height);
  SetWindowPos(hwnd(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  LayoutControls();
}

void TfrmAdjust::OnOK() {
  // A movement whose preview has not been made yet is what the user keeps.
  recompute_.Flush(hwnd());
  kept_ = preview_.Image();
  End(IDOK);
}

int TfrmAdjust::Position(int id) const {
  SCROLLINFO si = ScrollInfo(SIF_POS);
  GetScrollInfo(Item(id), SB_CTL, &si);
  return si.nPos;
}

void TfrmAdjust::SetPosition(int id, int position) {
  SCROLLINFO si = ScrollInfo(SIF_POS);
  si.nPos = std::clamp(position, kSliderMin, kSliderMax);
  SetScrollInfo(Item(id), SB_CTL, &si, TRUE);
}

void TfrmAdjust::OnScroll(HWND bar, int code) {
  const int id = GetDlgCtrlID(bar);
  if (id != IDC_SB_ADJUST && id != IDC_SB_TURB) return;
  const int old = Position(id);
  int position = old;
  switch (code) {
    case SB_LINELEFT: position -= 1; break;
    case SB_LINERIGHT: position += 1; break;
    case SB_PAGELEFT: position -= kSliderLargeStep; break;
    case SB_PAGERIGHT: position += kSliderLargeStep; break;
    case SB_LEFT: position = kSliderMin; break;
    case SB_RIGHT: position = kSliderMax; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si = ScrollInfo(SIF_TRACKPOS);
      GetScrollInfo(bar, SB_CTL, &si);
      position = si.nTrackPos;
      break;
    }
    default:
      return;  // SB_ENDSCROLL
  }
  position = std::clamp(position, kSliderMin, kSliderMax);
  if (id == IDC_SB_ADJUST) SetItemText(IDC_LBL_POSITION, std::to_string(position));
  if (position == old) return;
  SetPosition(id, position);
  recompute_.Request(hwnd());
}

void TfrmAdjust::Recompute() {
  std::optional<win::WaitCursor> wait;
  if (mode_ && mode_->shows_hourglass) wait.emplace();
  // Always from the editor image, never from the previous preview.
  preview_.SetImage(mode_ ? mode_->operation(editor_image_, Position(IDC_SB_ADJUST), Position(IDC_SB_TURB), random_)
                          : editor_image_);
}

void TfrmAdjust::LayoutControls() {
  RECT client;
  GetClientRect(hwnd(), &client);
  const int w = client.right;
  const int top = std::max(0, static_cast<int>(client.bottom) - kPanelHeight);
  preview_.Move(0, 0, w, top);
  auto place = [this](int id, int x, int y, int cx, int cy) {
    SetWindowPos(Item(id), nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(IDC_LBL_ADJUSTMENT, 8, top + 6, 120, 14);
  place(IDC_SB_ADJUST, 8, top + 24, 200, 17);
  place(IDC_LBL_POSITION, 214, top + 26, 34, 14);
  place(IDC_LBL_INTENSITY, 256, top + 6, 120, 14);
  place(IDC_SB_TURB, 256, top + 24, 150, 17);
  place(IDOK, w - 172, top + 13, 78, 25);
  place(IDCANCEL, w - 86, top + 13, 78, 25);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

INT_PTR TfrmAdjust::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_HSCROLL:
      if (lp) OnScroll(reinterpret_cast<HWND>(lp), LOWORD(wp));
      return TRUE;
    case WM_TIMER:
      return recompute_.OnTimer(hwnd(), wp) ? TRUE : FALSE;
    default:
      return Dialog::HandleMessage(msg, wp, lp);
  }
}

}  // namespace ocelot::editor

// TfrmAdjust: the adjustment dialog, one frame for every slider-driven colour adjustment
// and effect of the editor. A preview at actual size, made again from the editor image
// whenever the sliders move, and "Keep" or "Discard".
#pragma once

#include <windows.h>

#include <optional>

#include "editor/adjust_modes.h"
#include "editor/zoom_view_win32.h"
#include "imaging/image.h"
#include "imaging/random.h"
#include "win/dialog.h"
#include "win/idle_update.h"

namespace ocelot::editor {

class TfrmAdjust : public win::Dialog {
 public:
  // The editor image stays unchanged while the dialog is open; every preview is made from
  // it afresh. `random` is the program's generator (noise, random ripple).
  TfrmAdjust(const imaging::Image& editor_image, AdjustMode mode, imaging::Random& random);

  // Shows the dialog over the owner: the kept preview, or nothing on "Discard".
  std::optional<imaging::Image> Run(HWND owner);

 protected:
  void OnInit() override;
  void OnOK() override;
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnSize() override { LayoutControls(); }

 private:
  int Position(int id) const;
  void SetPosition(int id, int position);
  // A scroll bar moved: its new place at once, the preview when the queue is idle.
  void OnScroll(HWND bar, int code);
  void Recompute();
  void LayoutControls();

  const imaging::Image& editor_image_;
  const AdjustModeInfo& info_;
  const AdjustModeInfo* mode_ = nullptr;  // none yet: the preview is a plain copy
  imaging::Random& random_;
  ZoomView preview_;
  win::IdleUpdate recompute_;  // the preview follows the sliders once their input is handled
  std::optional<imaging::Image> kept_;
};

}  // namespace ocelot::editor

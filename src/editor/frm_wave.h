// TfrmWave: the "Wave" dialog. The preview at its actual size in a scroll box, the scroll
// bars `xAmount`, `yAmount` and `zAmount` (1 to 20000, large step 100), "&Reset",
// "&Wrap Edges", "Keep" and "Discard". Every change recomputes the preview from the source
// copy taken when the dialog is shown, without clearing it first: with A = z x 0.05,
// Dx = x x 0.01 and Dy = y x 0.01. A drag of a bar never queues more than one recompute:
// positions that pass meanwhile are dropped and the latest one is drawn.
#pragma once

#include <windows.h>

#include <string>

#include "editor/image_scroll_box_win32.h"
#include "imaging/image.h"
#include "win/dialog.h"
#include "win/idle_update.h"

namespace ocelot::editor {

inline constexpr int kWaveAmountMin = 1;
inline constexpr int kWaveAmountMax = 20000;
inline constexpr int kWaveAmountLargeStep = 100;

class TfrmWave : public win::Dialog {
 public:
  // The preview as loaded from the hand-over file, and that file's path.
  TfrmWave(imaging::Image preview, std::string path);
  // True on "Keep", once the file holds the preview; false on "Discard" or any other close.
  bool Run(HWND owner);

 protected:
  void OnInit() override;
  bool OnCommand(int id, int notification) override;
  void OnOK() override;
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void OnSize() override { LayoutControls(); }

 private:
  void LayoutControls();
  void AmountScrolled(HWND bar, int code);
  void RecomputePreview();
  int Amount(int id) const;
  void SetAmount(int id, int position);

  imaging::Image preview_;
  imaging::Image source_;
  std::string path_;
  ImageScrollBox box_;
  win::IdleUpdate recompute_;
  bool shown_ = false;  // the dialog was made (its set-up ran)
};

}  // namespace ocelot::editor

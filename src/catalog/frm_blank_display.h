// TfrmBlankDisplay: covers the screen while the thumbnails viewer makes its cells: black,
// maximized, always on top, without a caption bar, with the progress bar `pbarThumb` along
// its top edge counting the cells; the cursor is an hourglass until it goes.
#pragma once

#include <windows.h>

#include <cstddef>

#include "win/wait_cursor.h"
#include "win/window.h"

namespace ocelot::catalog {

inline constexpr char kBlankDisplayClass[] = "TfrmBlankDisplay";

class TfrmBlankDisplay : public win::Window {
 public:
  // Shown at once over the whole screen, counting up to `cells`.
  explicit TfrmBlankDisplay(std::size_t cells);
  // The cell `made` (1..cells) is made.
  void Step(std::size_t made);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  win::WaitCursor wait_;
  HWND pbarThumb = nullptr;  // a child: destroyed with the window
};

}  // namespace ocelot::catalog

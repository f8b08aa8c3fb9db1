// TfrmMessages: the window that refuses a capture while the thumbnails viewer is open:
// caption "Error", always on top, centred on the screen, the message and an "OK" button.
// It beeps as it opens.
#pragma once

#include <string>

#include "win/dialog.h"

namespace ocelot::capture {

inline constexpr char kViewerOpenMessage[] =
    "You must exit the thumbnail viewer before you can continue capturing.";

class TfrmMessages : public win::Dialog {
 public:
  // Modal over the owner until OK.
  void Run(HWND owner, const std::string& message);

 protected:
  void OnInit() override;

 private:
  std::string message_;
};

}  // namespace ocelot::capture

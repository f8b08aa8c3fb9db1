// The zoom information "Information": how to keep a web image's address when the magnifier
// was clicked. "Don't show again" with OK writes "show1.dat" into the working folder.
#pragma once

#include <string>

#include "win/dialog.h"

namespace ocelot::capture {

class TfrmZoomInfo : public win::Dialog {
 public:
  explicit TfrmZoomInfo(std::string working_folder) : folder_(std::move(working_folder)) {}
  // Modal over the owner; nothing when "show1.dat" exists.
  void RunUnlessSuppressed(HWND owner);

 protected:
  void OnOK() override;

 private:
  std::string folder_;
};

}  // namespace ocelot::capture

// TfrmAngle: the "Rotate" dialog. One edit, `edAngle`, takes the angle in whole degrees
// (digits only, at most three, 0 to 360; a keystroke or paste that would break that is
// undone); OK hands over its text.
#pragma once

#include <string>

#include "win/dialog.h"

namespace ocelot::editor {

class TfrmAngle : public win::Dialog {
 public:
  // The edit's text on OK (possibly empty); empty on Cancel and any other close.
  std::string Run(HWND owner);

 protected:
  void OnInit() override;
  bool OnCommand(int id, int notification) override;
  void OnOK() override;
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void edAngleChange();

  std::string accepted_;  // the edit's last acceptable text
  std::string angle_text_;
  bool restoring_ = false;
};

}  // namespace ocelot::editor

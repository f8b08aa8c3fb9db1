// TfrmResize: the "Resize" dialog. The new size in `edWidth` and `edHeight`, three fixed
// sizes and "Custom Size", "Maintain Aspect Ratio"; the rules of resize_rules.h, given the
// image's size when the dialog opens.
#pragma once

#include <optional>

#include "editor/resize_rules.h"
#include "win/dialog.h"

namespace ocelot::editor {

struct ResizeRequest {
  int width = 0;
  int height = 0;
  bool keep_aspect = false;
};

class TfrmResize : public win::Dialog {
 public:
  TfrmResize(int image_width, int image_height) : w0_(image_width), h0_(image_height) {}
  // The size taken on OK; nothing on Cancel or any other close.
  std::optional<ResizeRequest> Run(HWND owner);

 protected:
  void OnInit() override;
  bool OnCommand(int id, int notification) override;
  void OnOK() override;

 private:
  ResizeBoxes Read() const;
  void Show(const ResizeBoxes& boxes);
  void Apply(ResizeEvent event);

  int w0_;
  int h0_;
  std::optional<ResizeRequest> request_;
  bool showing_ = false;  // the dialog's own changes of the boxes are no user's typing
};

}  // namespace ocelot::editor

// InputBox: asks for one line of text under a caption and a prompt. Its template is
// res/input_box.rc, linked into every program that uses it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "win/dialog.h"

namespace ocelot::win {

class InputBox : public Dialog {
 public:
  // text: what the edit holds when it opens, selected; max_length 0: no limit.
  InputBox(std::string caption, std::string prompt, std::string text = "", int max_length = 0)
      : caption_(std::move(caption)), prompt_(std::move(prompt)), text_(std::move(text)), max_length_(max_length) {}
  // The text as typed on OK; nothing on Cancel or when the box could not be shown.
  std::optional<std::string> Run(HWND owner);

 protected:
  void OnInit() override;
  void OnOK() override;
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  std::string caption_;
  std::string prompt_;
  std::string text_;
  int max_length_;
};

}  // namespace ocelot::win

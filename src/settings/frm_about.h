// TfrmAbout: "About Ocelot", the program's name, its file version and its web page.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "win/dialog.h"
#include "win/gdi.h"

namespace ocelot::settings {

inline constexpr char kProjectWebPage[] = "https://ocelot-capture.example/";

class TfrmAbout : public win::Dialog {
 public:
  INT_PTR Run(HWND owner);

 protected:
  void OnInit() override;
  bool OnCommand(int id, int notification) override;
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void lblLinkClick();
  win::ScopedFont link_font_;
};

struct FileVersion {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned release = 0;
  unsigned build = 0;
};
// The file version of the running executable's version resource; nothing without one.
std::optional<FileVersion> ProgramFileVersion();

}  // namespace ocelot::settings

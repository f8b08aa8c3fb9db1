// The editor's end-to-end fixture: a session of one image, "pic1.bmp" (a 64 x 48 gradient
// in the working folder, taken into the list at start-up), a folder "out" beside the
// working folder, the editor opened on that image from the main window's toolbar, and
// the message boxes it shows answered.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "commands/command_ids.h"
#include "common/file_io.h"
#include "driver/editor_window.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/toolbar.h"
#include "imaging/codec.h"
#include "settings/settings_file.h"

namespace ocelot::e2e {

struct EditorSession {
  explicit EditorSession(const std::string& name, void (*change)(settings::SettingsRecord&) = nullptr,
                         imaging::Image picture = Gradient(64, 48))
      : s(name), original(std::move(picture)) {
    EXPECT_TRUE(CreateFolders(Work()));
    EXPECT_TRUE(CreateFolders(Out()));
    settings::SettingsRecord r = settings::SettingsRecord::Defaults();
    r.OutputMode = 2;  // "Capture Only"
    r.TurnOffSound = 1;
    r.SetDefaultSaveFolder(Out());
    if (change) change(r);
    settings::WriteSettings(Work(), r);
    imaging::WriteImageFile(Picture(), original);
  }
  std::string Work() const { return s.docs.DefaultWorkingFolder(); }
  std::string Work(const std::string& file) const { return Work() + "\\" + file; }
  std::string Picture() const { return Work("pic1.bmp"); }
  std::string Out() const { return s.docs.Path() + "\\out"; }
  std::string Out(const std::string& file) const { return Out() + "\\" + file; }

  HWND Start() {
    if (!s.Start()) return nullptr;
    main = s.WaitStarted();
    if (!main || !WaitFor([&] { return IsVisible(main); })) return nullptr;
    if (!WaitFor([&] { return !ListLines(main).empty(); })) return nullptr;
    return main;
  }
  // The first line selected and the toolbar's "Editor" clicked: the editor on its image.
  HWND OpenEditor() {
    SelectLines(main, {0});
    if (!ClickToolbarButton(main, s.app.Pid(), IDM_IMAGEEDITOR)) return nullptr;
    return WaitEditor(s.app.Pid());
  }
  // The next message box, which must say this; it is answered with the button.
  ::testing::AssertionResult Expect(const std::string& caption, const std::string& text, const std::string& button,
                                    const std::vector<std::string>& buttons = {"OK"}) const {
    const auto box = WaitMessageBoxOnly(s.app, box_timeout);
    if (!box) return ::testing::AssertionFailure() << "no message box for: " << text;
    if (box->caption != caption || box->text != text || box->buttons != buttons)
      return ::testing::AssertionFailure() << "box \"" << box->caption << "\": " << box->text;
    if (!PressButton(*box, button) || !WaitClosed(box->hwnd))
      return ::testing::AssertionFailure() << "no button " << button;
    return ::testing::AssertionSuccess();
  }
  bool NoBoxOpen() const { return !WaitMessageBoxOnly(s.app, 1s).has_value(); }

  OcelotSession s;
  HWND main = nullptr;
  const imaging::Image original;
  Duration box_timeout = 10s;  // how long Expect waits for its box
};

// A menu item of the window's menu bar exists and is enabled.
inline bool MenuEnabled(HWND window, std::initializer_list<std::string> path) {
  const auto item = MenuBarItem(window, path);
  return item && item->enabled;
}

}  // namespace ocelot::e2e

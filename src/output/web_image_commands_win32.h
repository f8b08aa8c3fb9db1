// The commands of images that came from a web page: "&Go to URL" (the "&Image" menu and
// the pop-up menu) and "&View/Edit note".
#pragma once

#include "commands/command_context.h"
#include "commands/command_table.h"
#include "output/web_image_items.h"

namespace ocelot::output {

// The main window keeps "&Go to URL" as it was while not exactly one image is selected and
// words its refusals without a full stop; the thumbnails viewer enables it only for exactly
// one selected image with a web address and ends its refusals with one.
enum class WebImageStyle { MainWindow, ThumbnailViewer };

class WebImageCommands {
 public:
  explicit WebImageCommands(commands::CommandContext context, WebImageStyle style = WebImageStyle::MainWindow)
      : c_(context), style_(style) {}
  void AddTo(commands::CommandTable& table);
  // The pop-up image menu is about to open: its "&View/Edit note" takes its state.
  void ImageMenuOpening();

 private:
  void GotoURL1Click();
  void ViewEditnote1Click();

  commands::CommandContext c_;
  WebImageStyle style_;
  WebImageItems items_;
};

}  // namespace ocelot::output

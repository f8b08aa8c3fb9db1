// The main window's commands that open the thumbnails viewer: the toolbar "Thumbs" and
// "&Thumbnails" > "&Low Quality " / "&High Quality " > "&Small", "&Medium", "&Large".
// Each is enabled only while the session holds images.
#pragma once

#include "catalog/thumb_files.h"
#include "commands/command_context.h"
#include "commands/command_table.h"

namespace ocelot::catalog {

class ThumbCommands {
 public:
  explicit ThumbCommands(commands::CommandContext context) : c_(context) {}
  void AddTo(commands::CommandTable& table);

 private:
  void Thumbs1Click();
  void ThumbnailsMenuClick(ThumbChoice choice);
  // Shows the viewer modally; the session's viewer-open flag is set meanwhile.
  void ShowViewer(ThumbOpening opening);

  commands::CommandContext c_;
};

}  // namespace ocelot::catalog

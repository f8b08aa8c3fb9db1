// "&Paste in" > "&MS Word" and "&PowerPoint" (menus, the image pop-up and the toolbar
// "MS Paste" with its drop-down): the view's image pasted into MS Word or MS PowerPoint.
#pragma once

#include "commands/command_context.h"
#include "commands/command_table.h"

namespace ocelot::output {

class OfficeCommands {
 public:
  explicit OfficeCommands(commands::CommandContext context) : c_(context) {}
  void AddTo(commands::CommandTable& table);

  // Also run by the capture dispatch for the output modes "MS Word" and "MS PowerPoint":
  // while that mode is stored the list's selection is not checked, the fresh capture in
  // the view is what goes.
  void CopytoMSWord97or20001Click();
  void PowerPoint1Click();

 private:
  enum class Target { Word, PowerPoint };
  void PasteViewImage(Target target);

  commands::CommandContext c_;
};

}  // namespace ocelot::output

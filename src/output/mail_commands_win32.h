// The e-mail commands: the items of "&E-mail" and "Send &Mail To" (one per entry of the
// mail menu list) and the toolbar's "E-mail". The main window and the thumbnails viewer
// each build one over their own selection.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "commands/command_table.h"

namespace ocelot::output {

class MailCommands {
 public:
  explicit MailCommands(commands::CommandContext context) : c_(context) {}
  // The rows of the mail items in the menus and of the toolbar's "E-mail".
  void AddTo(commands::CommandTable& table);
  // The toolbar's "E-mail": sends the selection with the entry last used ("defmail.dat"),
  // or tells how to choose one. The capture dispatch runs it for the output mode "Email".
  void tbEmailClick();
  // Sends the selected images with the mail menu entry of that index.
  void SendImagesByMail(std::size_t index);

 private:
  void SendThroughMailer(const std::vector<std::size_t>& selected);
  void StartShortcut(const std::string& shortcut, const std::string& arguments);
  // The number of mail items the menus carry.
  static std::size_t MenuItemCount();

  commands::CommandContext c_;
};

}  // namespace ocelot::output

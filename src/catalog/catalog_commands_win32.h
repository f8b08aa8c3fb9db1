// The catalog commands of a window: "Image &Catalogs" > "&Open" (and the toolbar's
// "Catalog"), "&Move Image(s)", "&Import Image(s)", "&Remove Image(s)", "Clo&se", and
// "&Save to catalog", which records images through Save As in its catalog mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "commands/command_table.h"
#include "output/save_commands_win32.h"

namespace ocelot::catalog {

class CatalogCommands {
 public:
  // save: the window's Save As, which keeps its dialog's state between uses.
  CatalogCommands(commands::CommandContext context, output::SaveCommands& save) : c_(context), save_(save) {}
  // Remove and Close are enabled only while a catalog is open.
  void AddTo(commands::CommandTable& table);

  void Open1Click();
  void MoveImages1Click();
  void ImportImages1Click();
  void RemoveImages1Click();
  void Close1Click();
  void Savetocatalog1Click();

 private:
  std::string CatalogsFolder() const;
  // The catalog picker; nothing when the user cancelled.
  std::optional<std::string> PickTarget() const;
  // The capacity check of the target for `asked` images; false after its message.
  bool Fits(const std::string& target, std::size_t asked) const;
  // The import dialog `ImportDlg`: the chosen files in order; empty on Cancel.
  std::vector<std::string> ShowImportDialog() const;
  void Refuse(const std::string& text) const;
  void Warn(const std::string& text) const;
  void ClearView() const;

  commands::CommandContext c_;
  output::SaveCommands& save_;
};

}  // namespace ocelot::catalog

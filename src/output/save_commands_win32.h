// The save commands: "Save &As" (with its catalog mode), "&Quick Save", and the state of
// the save dialog between uses.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "commands/command_table.h"

namespace ocelot::output {

// What Save As tells the thumbnails viewer that runs it: a session entry it is about to
// drop (another image's file was overwritten), and an entry it appended for a catalog
// image that was saved under a new name.
class SaveAsViewer {
 public:
  virtual ~SaveAsViewer() = default;
  virtual void EntryDropped(std::size_t index) = 0;
  virtual void ListGrown() = 0;
};

// One Quick Save: the images to copy in order, the message when there are none, the
// folder rule, and whether each copy is shown in the view. The main window copies its
// selected lines in list order and shows each copy; the thumbnails viewer copies its
// selection in selection order with its own folder rule, leaves the view alone and counts
// the images on its progress bar.
struct QuickSaveRun {
  std::vector<std::size_t> entries;
  const char* select_message = nullptr;
  bool viewer_folder_rule = false;
  bool show_copies = true;
  std::function<void(std::size_t done, std::size_t total)> progress;
};

class SaveCommands {
 public:
  explicit SaveCommands(commands::CommandContext context) : c_(context) {}
  void AddTo(commands::CommandTable& table);

  // Save As; in catalog mode every saved image is recorded in the session's target
  // catalog, which is used up by the command.
  void SaveAs1Click(bool catalog_mode);
  void QuickSave1Click();
  void QuickSave(const QuickSaveRun& run);

  // The thumbnails viewer that runs these commands (not owned; nullptr: the main window).
  void SetViewer(SaveAsViewer* viewer) { viewer_ = viewer; }

 private:
  class Host;
  std::optional<std::string> ShowSaveDialog(const std::string& file_text, int type);

  commands::CommandContext c_;
  SaveAsViewer* viewer_ = nullptr;  // not owned
  int save_dialog_type_ = 1;                // the file type (1-7), kept between uses
  bool SaveDialogFirstUse = true;           // the dialog's first-use flag
  std::string save_dialog_initial_folder_;  // set on first use, cleared after each file written
  std::string save_dialog_last_folder_;     // where the dialog was last used
};

}  // namespace ocelot::output

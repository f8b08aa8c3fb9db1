// TfrmEditor: "&Batch Convert" and the "Batch Convert" button open batch conversion with
// the format list at ".BMP" and the editor's image as the JPEG preview.
#include "commands/command_ids.h"
#include "common/file_io.h"
#include "editor/frm_bconvert.h"
#include "editor/frm_editor.h"
#include "output/save_rules.h"
#include "settings/working_folder.h"

namespace ocelot::editor {

void TfrmEditor::AddBatchCommands() {
  commands_.Add(IDM_EDITOR_BATCHCONVERT, [this] { BatchConvert1Click(); });
}

void TfrmEditor::BatchConvert1Click() {
  // The source list opens where the edited file lies, the target list in the current save
  // folder; the one missing takes the other.
  std::string source(output::FolderOfPath(EditFileName));
  const std::string& save_folder = settings::CurrentSaveFolder();
  if (source.empty() || !FolderExists(source)) source = save_folder;
  const std::string target = !save_folder.empty() && FolderExists(save_folder) ? save_folder : source;
  TfrmBConvert dialog(view_.Image(), source, target, settings::WorkingFolder());
  dialog.Run(hwnd(), 0);
  // The conversion worked beside the editor's image; it is shown again as it was.
  view_.Redraw();
  ShowSizeStatus();
}

}  // namespace ocelot::editor

#include "editor/frm_editor.h"

namespace ocelot::editor {

void TfrmEditor::AddBatchCommands() {}

}  // namespace ocelot::editor

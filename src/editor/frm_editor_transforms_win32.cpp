#include "editor/frm_editor.h"

namespace ocelot::editor {

void TfrmEditor::AddTransformCommands() {}

}  // namespace ocelot::editor

#include "editor/frm_editor.h"

namespace ocelot::editor {

void TfrmEditor::AddColourAndEffectCommands() {}

}  // namespace ocelot::editor

#include "editor/frm_editor.h"

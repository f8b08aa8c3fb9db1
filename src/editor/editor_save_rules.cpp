#include "editor/editor_save_rules.h"

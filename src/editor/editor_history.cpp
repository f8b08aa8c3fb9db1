#include "editor/editor_history.h"

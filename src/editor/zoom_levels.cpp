#include "editor/zoom_levels.h"

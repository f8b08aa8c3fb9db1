#include "editor/zoom_view_win32.h"

// The message box flags of a message's icon, for the saves of every window.
#pragma once

#include <windows.h>

#include "output/save_as.h"

namespace ocelot::output {

inline UINT IconFlags(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning: return MB_ICONWARNING;
    case MessageIcon::Error: return MB_ICONERROR;
    case MessageIcon::None: break;
  }
  return 0;
}

}  // namespace ocelot::output

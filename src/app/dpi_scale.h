// The main window's enlargement on 120-dpi screens.
#pragma once

#include "common/dpi_scale.h"

namespace ocelot::app {

using ocelot::ScaleBy125;

}  // namespace ocelot::app

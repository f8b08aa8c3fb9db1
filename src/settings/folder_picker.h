// The shell's folder browser with a caption and a start folder.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ocelot::settings {

// The chosen folder, or nothing when the user cancelled.
std::optional<std::string> PickFolder(HWND owner, const std::string& caption, const std::string& start_folder);

}  // namespace ocelot::settings

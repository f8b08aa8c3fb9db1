// The rules of the configuration dialogs.
#include "settings/configure_rules.h"

#include <array>

#include "common/text.h"

namespace ocelot::settings {

namespace {

// The hidden list's positions are the stored capture values, so a stored value from 0 to 12
// selects an item.
constexpr std::array<const char*, 13> kCaptureItems = {
    "Full Screen",
    "Active Window",
    "Active Window Client Area",
    "User-Defined Rectangle",
    "User-Defined Rectangle With Repeat",
    "User-Defined Circle",
    "User-Defined Circle With Repeat",
    "Mouse Selected Region",
    "Full DOS Screen: Text As Graphic",
    "Full DOS Screen: Text To Text File",
    "Full DOS Screen: Graphics Only",
    "Zoom Capture",
    "SuperScroll",
};
// Stored output values 0 to 4 select these items; 5 and 6 select none.
constexpr std::array<const char*, 5> kOutputItems = {"Print and Capture", "Print Only", "Capture Only", "File",
                                                     "Email Only"};
constexpr std::array<const char*, 7> kFormatItems = {"BMP", "GIF", "JPEG", "PCX", "PNG", "TGA", "TIFF"};

constexpr std::size_t kMaxFolderText = 255;

}  // namespace

// Only space, tab, CR and LF count as blanks. An empty text is blank.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

bool IsReservedDefaultFolder(std::string_view folder_text, std::string_view working_folder) {
  // Texts of three characters or fewer, such as "c:\" or "D:", are always allowed. Longer ones are
  // refused when they occur anywhere in the working folder, ignoring case. For example, "C:\Oc"
  // inside "C:\Ocelot\Work" is refused.
  if (folder_text.size() <= 3) return false;
  return ToLower(working_folder).find(ToLower(folder_text)) != std::string::npos;
}

std::string DefaultSaveFolderToStore(std::string_view folder_text) {
  // Non-blank text is kept as typed, not trimmed, and only its first 255 characters are stored.
  if (IsBlank(folder_text)) return "C:\\";
  return std::string(folder_text.substr(0, kMaxFolderText));
}

bool IsInsideWindowsFolder(std::string_view path, std::string_view windows_folder) {
  // An empty Windows folder refuses nothing; an empty search text would otherwise match every
  // path.
  if (windows_folder.empty()) return false;
  return ToLower(path).find(ToLower(windows_folder)) != std::string::npos;
}

std::string ConfigurationFolderFor(std::string_view picked) {
  // "ocelot" anywhere in the path, in any case, keeps the pick as it is, for example
  // "D:\MyOcelot\Data". Otherwise "D:\" gives "D:\Ocelot" and "D:\Data" gives "D:\Data\Ocelot".
  if (ToLower(picked).find("ocelot") != std::string::npos) return std::string(picked);
  // A drive root comes back from the browser with its backslash.
  if (!picked.empty() && (picked.back() == '\\' || picked.back() == '/')) return std::string(picked) + "Ocelot";
  return std::string(picked) + "\\Ocelot";
}

std::string WorkingFolderFromTyped(std::string_view expanded) {
  std::string folder(expanded);
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

std::span<const char* const> CaptureListItems() { return kCaptureItems; }
std::span<const char* const> OutputListItems() { return kOutputItems; }
std::span<const char* const> FormatListItems() { return kFormatItems; }

// A negative value, or one at or past the item count, selects nothing.
std::optional<int> HiddenListSelection(std::int32_t stored, std::span<const char* const> items) {
  if (stored < 0 || static_cast<std::size_t>(stored) >= items.size()) return std::nullopt;
  return stored;
}

// The selected text must equal an item exactly, with case. A text that matches no item keeps the
// value as read, the same as no selection.
std::int32_t HiddenListValue(std::int32_t read, const std::optional<std::string>& selected_text,
                             std::span<const char* const> items) {
  if (!selected_text) return read;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (*selected_text == items[i]) return static_cast<std::int32_t>(i);
  return read;
}

std::string AboutVersionText(unsigned major, unsigned minor, unsigned release, unsigned build) {
  const std::string minor_text = minor == 0 ? "00" : std::to_string(minor);
  return "Ocelot Summit v:" + std::to_string(major) + "." + minor_text + "." + std::to_string(release) + "." +
         std::to_string(build);
}

}  // namespace ocelot::settings

// The rules of the configuration dialogs that need no Windows API: which folders may be
// the default save folder or the configuration folder, and the texts they store.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ocelot::settings {

inline constexpr char kEditorFileName[] = "editor.dat";
inline constexpr char kTrayPasswordFileName[] = "iconpw.dat";
inline constexpr char kStartupShortcutName[] = "Ocelot.lnk";
inline constexpr char kHelpFileName[] = "ochelp.chm";

// True when the text has nothing but blanks (spaces, tabs, line breaks).
bool IsBlank(std::string_view text);

// A default save folder must not be the working folder nor any folder that holds it: the
// text is refused when it occurs inside the working folder (case-insensitively) and is
// longer than three characters, so a drive root such as "c:\" is always accepted.
bool IsReservedDefaultFolder(std::string_view folder_text, std::string_view working_folder);

// What "DefaultSaveFolder" stores for the edit's text: "C:\" when blank, else the text
// cut to 255 characters.
std::string DefaultSaveFolderToStore(std::string_view folder_text);

// A configuration folder inside the Windows folder is refused, whether or not it exists.
bool IsInsideWindowsFolder(std::string_view path, std::string_view windows_folder);

// The configuration folder for a folder picked in the browser: taken as it is when it
// names an "Ocelot" folder anywhere in it, otherwise "Ocelot" inside it.
std::string ConfigurationFolderFor(std::string_view picked);

// The working folder a confirmed configuration folder gives: held without a trailing
// backslash, a drive root ("D:\\") keeping its own.
std::string WorkingFolderFromTyped(std::string_view expanded);

// The hidden lists that carry the record's three list settings through the dialog.
std::span<const char* const> CaptureListItems();
std::span<const char* const> OutputListItems();  // five items: 5 and 6 select nothing
std::span<const char* const> FormatListItems();

// The list position a stored value selects; nothing when the list has no such item.
std::optional<int> HiddenListSelection(std::int32_t stored, std::span<const char* const> items);
// The value stored back: the selected item's position (found by its text), or the value
// as read when nothing is selected.
std::int32_t HiddenListValue(std::int32_t read, const std::optional<std::string>& selected_text,
                             std::span<const char* const> items);

// The About box's version line: "Ocelot Summit v:" and the four numbers of the file
// version, a minor number of 0 shown as "00".
std::string AboutVersionText(unsigned major, unsigned minor, unsigned release, unsigned build);

}  // namespace ocelot::settings

// What a catalog may be called: its name becomes a file name in the Catalogs folder, so
// a name that Windows would read as a device, a stream or a path is refused with the
// characters message. The checks of "Create", "Rename" and the picker, and their texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ocelot::catalog {

inline constexpr std::size_t kMaxCatalogNameLength = 50;

// The 22 characters the dialogs refuse by name: . , * / \ ' " ^ & $ # < > ? % ! ` @ ( ) + =
inline constexpr std::string_view kRefusedNameCharacters = ".,*/\\'\"^&$#<>?%!`@()+=";

inline constexpr char kNameTooLongMessage[] = "Please keep the name under 50 characters.";
inline constexpr char kNameCharactersMessage[] = "Please use only A through Z, 0 through 9, hyphen, space.";
// The picker's own wording of the same refusal.
inline constexpr char kPickerNameCharactersMessage[] = "Please use only A to Z and 0 to 9 for catalog name.";

// The name without blanks and control characters at either end.
std::string TrimCatalogName(std::string_view name);

// Whether the name, as typed, holds a character a catalog name may not have: one of the
// 22, or one a file name cannot hold (":" would name a stream, "|" and control
// characters are refused by the file system).
bool HasRefusedCharacter(std::string_view name);

// CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9 in any letter case: names of devices.
bool IsReservedDeviceName(std::string_view name);

// Whether the (trimmed) name would make a bad file name: a refused character, a device
// name, or a trailing dot or blank, which Windows drops from a file name.
bool MakesBadFileName(std::string_view name);

// "The catalog " + name + " already exists. Please use another name."
std::string CatalogExistsMessage(std::string_view name);
// The wording of Rename while no catalog is open.
std::string CatalogExistsChooseAnotherMessage(std::string_view name);

enum class NewNameCheck { Accepted, AlreadyExists, TooLong, BadCharacters };

// The checks of "Create" on a trimmed, non-empty name, in their order: a listed name
// equal to it ignoring case, more than 50 characters, a bad file name.
NewNameCheck CheckNewCatalogName(std::string_view name, const std::vector<std::string>& listed);
// The message of a failed check; "" for Accepted.
std::string NewNameMessage(NewNameCheck check, std::string_view name);

// The picker's checks when it creates the first catalog (no list to compare with): more
// than 50 characters, then a bad file name.
NewNameCheck CheckPickerCatalogName(std::string_view name);

enum class RenameCheck {
  Rename,         // go ahead
  Unchanged,      // the answer is the selected name: nothing to do
  BadCharacters,  // the characters message, and the dialog again
  AlreadyExists,  // CatalogExistsMessage, and the dialog again
  AlreadyExistsChooseAnother,  // CatalogExistsChooseAnotherMessage, and the dialog again
};

// Rename of the selected catalog to the answer of the rename dialog (as typed; it is
// trimmed here). While a catalog is open every listed name is taken, the selected one
// included; otherwise the selected name in another letter case changes nothing. A blank
// answer changes nothing either.
RenameCheck CheckRename(std::string_view selected, std::string_view answer, const std::vector<std::string>& listed,
                        bool catalog_open);

}  // namespace ocelot::catalog

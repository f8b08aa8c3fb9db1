// Catalog names.
#include "catalog/catalog_names.h"

#include <algorithm>
#include <array>

#include "common/text.h"

namespace ocelot::catalog {

namespace {
// Every byte up to and including the space counts as blank, so tabs, line breaks and other control
// bytes are trimmed too. The cast keeps bytes from 0x80 up from reading as negative and being
// taken for blanks.
bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Membership ignores letter case, so "Holiday" is found in a list that holds "HOLIDAY". An empty
// list finds nothing.
bool IsListed(std::string_view name, const std::vector<std::string>& listed) {
  return std::any_of(listed.begin(), listed.end(), [&](const std::string& l) { return EqualsIgnoreCase(l, name); });
}
}  // namespace

std::string TrimCatalogName(std::string_view name) {
  // Two indexes close in from both ends. For "  Trip\t", b stops at 2 and e at 6, which gives
  // "Trip". An all-blank name leaves b equal to e and yields "".
  std::size_t b = 0, e = name.size();
  while (b < e && IsBlankChar(name[b])) ++b;
  while (e > b && IsBlankChar(name[e - 1])) --e;
  return std::string(name.substr(b, e - b));
}

bool HasRefusedCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned copy makes the control-character test hold for a signed char. Bytes from 0x80
    // up are not refused.
    return kRefusedNameCharacters.find(c) != std::string_view::npos || c == ':' || c == '|' || u < ' ' || u == 0x7F;
  });
}

bool IsReservedDeviceName(std::string_view name) {
  // The entries are compared with the lowercased name, so "CON" and "Nul" match. Only a whole name
  // matches, so "console" does not.
  static constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
  const std::string lower = ToLower(name);
  if (std::find(kDevices.begin(), kDevices.end(), lower) != kDevices.end()) return true;
  // The name must be exactly four characters and end in a digit from 1 to 9. "COM1" and "lpt9"
  // match; "com0" and "com10" do not.
  return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1' &&
         lower[3] <= '9';
}

bool MakesBadFileName(std::string_view name) {
  // An empty name is bad before any other check runs, so back() below never reads an empty view.
  if (name.empty()) return true;
  const char last = name.back();
  return HasRefusedCharacter(name) || IsReservedDeviceName(name) || last == '.' || last == ' ';
}

std::string CatalogExistsMessage(std::string_view name) {
  return "The catalog " + std::string(name) + " already exists. Please use another name.";
}

std::string CatalogExistsChooseAnotherMessage(std::string_view name) {
  return "The catalog " + std::string(name) + " already exists, please choose another name.";
}

NewNameCheck CheckNewCatalogName(std::string_view name, const std::vector<std::string>& listed) {
  // The order decides the message: a listed name that is also too long is reported as existing.
  if (IsListed(name, listed)) return NewNameCheck::AlreadyExists;
  if (name.size() > kMaxCatalogNameLength) return NewNameCheck::TooLong;
  if (MakesBadFileName(name)) return NewNameCheck::BadCharacters;
  return NewNameCheck::Accepted;
}

std::string NewNameMessage(NewNameCheck check, std::string_view name) {
  switch (check) {
    case NewNameCheck::AlreadyExists: return CatalogExistsMessage(name);
    case NewNameCheck::TooLong: return kNameTooLongMessage;
    case NewNameCheck::BadCharacters: return kNameCharactersMessage;
    case NewNameCheck::Accepted: break;
  }
  return {};
}

NewNameCheck CheckPickerCatalogName(std::string_view name) {
  // These are the checks of CheckNewCatalogName without the list, so this function never yields
  // AlreadyExists.
  if (name.size() > kMaxCatalogNameLength) return NewNameCheck::TooLong;
  if (MakesBadFileName(name)) return NewNameCheck::BadCharacters;
  return NewNameCheck::Accepted;
}

RenameCheck CheckRename(std::string_view selected, std::string_view answer, const std::vector<std::string>& listed,
                        bool catalog_open) {
  // This runs on the untrimmed answer, so a control character anywhere, even at an end, is refused
  // before trimming could drop it.
  if (HasRefusedCharacter(answer)) return RenameCheck::BadCharacters;
  const std::string name = TrimCatalogName(answer);
  if (name.empty()) return RenameCheck::Unchanged;
  // A device name would copy the catalog to the device; the answer is refused as a name.
  if (MakesBadFileName(name)) return RenameCheck::BadCharacters;
  // The selected name is itself listed, so while a catalog is open, typing it again in any case
  // gives AlreadyExists, not Unchanged.
  if (catalog_open) return IsListed(name, listed) ? RenameCheck::AlreadyExists : RenameCheck::Rename;
  if (EqualsIgnoreCase(name, selected)) return RenameCheck::Unchanged;
  return IsListed(name, listed) ? RenameCheck::AlreadyExistsChooseAnother : RenameCheck::Rename;
}

}  // namespace ocelot::catalog

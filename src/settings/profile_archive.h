// Profiles: the main settings files of a working folder kept together in a ZIP archive,
// so a user can switch between prepared configurations.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ocelot::settings {

inline constexpr char kProfilesFolderName[] = "Profiles";
inline constexpr char kJpegSettingsFileName[] = "jpeg.cfg";
inline constexpr char kPrinterSetupSettingsFileName[] = "PrinterSetup.cfg";

// Larger archives are not profiles: three small files compress to a few kilobytes.
inline constexpr std::size_t kMaxProfileArchiveBytes = std::size_t{1} << 20;
// The largest "jpeg.cfg" we take from an archive (two short lines).
inline constexpr std::size_t kMaxJpegSettingsBytes = 4096;
// The largest "PrinterSetup.cfg": a name and a DEVMODE, whose sizes are 16-bit counts.
inline constexpr std::size_t kMaxPrinterSetupBytes = 72 * 1024;

// The full paths of the files a profile holds, in archive order: "ocelot.cfg" (the
// default record is written first when it is missing), then "jpeg.cfg" and
// "PrinterSetup.cfg" when present.
std::vector<std::string> CollectProfileFiles(const std::string& working_folder);

// The name of a profile: the archive's file name up to the first occurrence of its
// extension ("Office.zip" gives "Office").
std::string ProfileName(std::string_view archive_path);

// An entry's name in the archive: the path with its folders, without the drive or a
// leading separator, separated by "/".
std::string ZipEntryName(std::string_view path);

// Deletes an existing archive, then writes a new one holding the files, deflated at
// level 9 under their ZipEntryName. Throws Error when a file cannot be read or the
// archive cannot be written.
void SaveProfileArchive(const std::string& archive_path, const std::vector<std::string>& files);

// Writes the profile files the archive holds directly into the working folder, matched
// by the file-name part of each entry (letter case ignored); every other entry is
// ignored. False, with nothing changed, when the archive cannot be read, is damaged,
// holds an entry larger than its file can be, or holds no "ocelot.cfg" of exactly one
// settings record; or when a file cannot be written (the ones already replaced are then
// put back).
// A record that locks the tray is stored unlocked when the working folder has no
// "iconpw.dat" (the lock could never be opened).
[[nodiscard]] bool ExtractProfileArchive(const std::string& archive_path, const std::string& working_folder);

}  // namespace ocelot::settings

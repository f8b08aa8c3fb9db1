// What office_standin.exe and the tests that register it share: the automation identities
// of MS Word and MS PowerPoint it stands in for, the type library that lets COM carry the
// application interfaces between processes, and the class of its hidden window (a
// WM_CLOSE to it ends the stand-in).
#pragma once

#include <windows.h>

namespace ocelot::e2e {

inline constexpr CLSID kStandInWordClass = {0x000209FF, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID kStandInWordApplication = {0x00020970, 0x0000, 0x0000,
                                                {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr CLSID kStandInPowerPointClass = {0x91493441, 0x5A91, 0x11CF,
                                                  {0x87, 0x00, 0x00, 0xAA, 0x00, 0x60, 0x26, 0x3B}};
inline constexpr IID kStandInPowerPointApplication = {0x91493442, 0x5A91, 0x11CF,
                                                      {0x87, 0x00, 0x00, 0xAA, 0x00, 0x60, 0x26, 0x3B}};

// The stand-in's own type library: the two application interfaces as dispinterfaces.
inline constexpr GUID kStandInTypeLibrary = {0x6B3F0C1E, 0x8E52, 0x4D8A, {0x9C, 0x41, 0x2F, 0x7D, 0x3A, 0x5B, 0x9E, 0x10}};

inline constexpr char kStandInWordClassText[] = "{000209FF-0000-0000-C000-000000000046}";
inline constexpr char kStandInWordApplicationText[] = "{00020970-0000-0000-C000-000000000046}";
inline constexpr char kStandInPowerPointClassText[] = "{91493441-5A91-11CF-8700-00AA0060263B}";
inline constexpr char kStandInPowerPointApplicationText[] = "{91493442-5A91-11CF-8700-00AA0060263B}";
inline constexpr char kStandInTypeLibraryText[] = "{6B3F0C1E-8E52-4D8A-9C41-2F7D3A5B9E10}";

inline constexpr char kStandInWindowClass[] = "OcelotOfficeStandIn";

}  // namespace ocelot::e2e

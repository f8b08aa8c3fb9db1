// Pasting the clipboard's picture into MS Word or MS PowerPoint through OLE automation:
// the running instance when there is one, otherwise, if the user agrees, a new one.
// Each caller puts its image on the clipboard first.
#pragma once

#include <windows.h>

#include "win/window_services.h"

namespace ocelot::output {

// The automation identities: the class of each application and its application interface,
// which is taken as a late-bound IDispatch.
inline constexpr CLSID kWordClass = {0x000209FF, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID kWordApplication = {0x00020970, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr CLSID kPowerPointClass = {0x91493441, 0x5A91, 0x11CF, {0x87, 0x00, 0x00, 0xAA, 0x00, 0x60, 0x26, 0x3B}};
inline constexpr IID kPowerPointApplication = {0x91493442, 0x5A91, 0x11CF,
                                               {0x87, 0x00, 0x00, 0xAA, 0x00, 0x60, 0x26, 0x3B}};

inline constexpr char kWordNotRunningQuestion[] =
    "MS Word is not currently running. Do you want\rto insert this image in a new session of MS Word?";
inline constexpr char kPowerPointNotRunningQuestion[] =
    "MS PowerPoint is not currently running. Do you want\rto insert this image in a new session of MS PowerPoint?";

// Word pastes into its selection: of the active document, or of a new one when none is
// open. With Word not running the window asks whether to start it; No counts as success
// (nothing is pasted). False when Word cannot be reached or refuses a call.
bool PasteIntoWord(const win::WindowServices& window);

// PowerPoint pastes into the view of its active window, adding a presentation with a
// first slide when none is open. Same question and results as PasteIntoWord.
bool PasteIntoPowerPoint(const win::WindowServices& window);

}  // namespace ocelot::output

// The image editor from outside.
#include "editor_window.h"

#include "driver/main_window.h"
#include "editor/editor_resource.h"

namespace ocelot::e2e {

namespace {

// Carries the wanted id into MatchId and the matching child back out; found stays nullptr when no
// child has the id.
struct Search {
  int id;
  HWND found;
};

// EnumChildWindows visits descendants at every depth, which is how controls inside the toolbar are
// found. Returning FALSE stops the walk at the first match.
BOOL CALLBACK MatchId(HWND child, LPARAM lp) {
  auto* search = reinterpret_cast<Search*>(lp);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
}

std::string TextOf(HWND control) {
  char text[1024] = {};
  DWORD_PTR result = 0;
  // The timeout keeps a hung editor from blocking the test. On failure the zeroed buffer gives an
  // empty string, and text longer than 1023 characters is cut.
  SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, &result);
  return text;
}

}  // namespace

HWND WaitEditor(DWORD pid, Duration timeout) {
  HWND found = nullptr;
  WaitFor([&] {
    for (HWND w : TopLevelWindows(pid, "TfrmEditor"))
      if (IsVisible(w)) found = w;
    return found != nullptr;
  }, timeout);
  return found;
}

HWND FindControl(HWND window, int id) {
  Search search{id, nullptr};
  EnumChildWindows(window, &MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string EditorStatus(HWND editor) { return TextOf(FindControl(editor, IDC_EDITOR_STATUS)); }

void ChooseEditorZoom(HWND editor, int entry) {
  HWND combo = FindControl(editor, IDC_CBO_ZOOM);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  // CB_SETCURSEL raises no notification, so the CBN_SELCHANGE a user's choice would cause is sent
  // by hand to the combo's direct parent.
  SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(IDC_CBO_ZOOM, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

std::optional<RECT> DisplayedImageOnScreen(HWND editor) {
  HWND view = FindControl(editor, IDC_EDIT_IMAGE);
  if (!view) return std::nullopt;
  const Pixels pixels = ClientPixels(view);
  if (pixels.width == 0 || pixels.height == 0) return std::nullopt;
  // The top-left pixel is taken as the background, and the image is whatever differs from it. An
  // inverted result means nothing differs.
  RECT r = BoundsOfPixelsOtherThan(pixels, pixels.At(0, 0));
  if (r.right <= r.left || r.bottom <= r.top) return std::nullopt;
  // A RECT is two POINTs, so both corners are converted to screen coordinates in one call.
  MapWindowPoints(view, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool DragOnImage(HWND editor, POINT from, POINT to) {
  const auto shown = DisplayedImageOnScreen(editor);
  if (!shown) return false;
  // The points are offsets added straight to the shown rectangle, so they are screen pixels of the
  // displayed image, not source pixels, whenever the zoom is not 100%.
  MouseDrag(POINT{shown->left + from.x, shown->top + from.y}, POINT{shown->left + to.x, shown->top + to.y});
  return true;
}

bool ClickOnImage(HWND editor, POINT at) {
  const auto shown = DisplayedImageOnScreen(editor);
  if (!shown) return false;
  ClickAt(POINT{shown->left + at.x, shown->top + at.y});
  return true;
}

}  // namespace ocelot::e2e

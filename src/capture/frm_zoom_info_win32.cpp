// The zoom information window.
#include "capture/frm_zoom_info.h"

#include <string_view>

#include "capture/capture_resource.h"
#include "capture/magnifier_rules.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"

namespace ocelot::capture {

void TfrmZoomInfo::RunUnlessSuppressed(HWND owner) {
  // The box never opens once the file exists, whatever the file holds.
  if (FileExists(JoinPath(folder_, kZoomInfoFile))) return;
  ShowModal(owner, IDD_ZOOM_INFO);
}

void TfrmZoomInfo::OnOK() {
  // The file is written only when the box is checked, as one line ending in CRLF. A write error is
  // reported, but OK still closes the box.
  if (IsDlgButtonChecked(hwnd(), IDC_CHK_DONT_SHOW_AGAIN) == BST_CHECKED) {
    const std::string line = std::string(kZoomInfoFileLine) + "\r\n";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
    try {
      WriteFileBytes(JoinPath(folder_, kZoomInfoFile), {bytes, line.size()});
    } catch (const Error& e) {
      // The box closes anyway; it is shown again next time.
      MessageBoxA(hwnd(), e.what(), "Error", MB_OK | MB_ICONERROR);
    }
  }
  End(IDOK);
}

}  // namespace ocelot::capture

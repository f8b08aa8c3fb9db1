// TfrmMessages: the capture refusal.
#include "capture/frm_messages.h"

#include "capture/capture_resource.h"

namespace ocelot::capture {

void TfrmMessages::Run(HWND owner, const std::string& message) {
  // Kept for OnInit, which runs inside ShowModal and writes the message into the label.
  message_ = message;
  MessageBeep(MB_OK);
  ShowModal(owner, IDD_MESSAGES);
}

void TfrmMessages::OnInit() {
  SetItemText(IDC_LBL_MESSAGES, message_);
  RECT box{};
  GetWindowRect(hwnd(), &box);
  const int w = box.right - box.left, h = box.bottom - box.top;
  // The box keeps its own size and is centred on the screen: 400 pixels wide on a 1920-pixel
  // screen gives x = 760. It is made topmost and brought to the foreground.
  SetWindowPos(hwnd(), HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
               0, 0, SWP_NOSIZE);
  SetForegroundWindow(hwnd());
}

}  // namespace ocelot::capture

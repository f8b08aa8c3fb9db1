// The "Resize" dialog.
#include "editor/frm_resize.h"

#include "editor/transforms_resource.h"
#include "win/message_box.h"

namespace ocelot::editor {

std::optional<ResizeRequest> TfrmResize::Run(HWND owner) {
  // Cleared on each run, so a second Run after a Cancel cannot return the size of an earlier OK;
  // only OnOK's Accept sets it.
  request_.reset();
  if (ShowModal(owner, IDD_RESIZE) != IDOK) return std::nullopt;
  return request_;
}

void TfrmResize::OnInit() {
  // Custom is checked before the first Show, which only ever checks that button and never unchecks
  // it.
  CheckDlgButton(hwnd(), IDC_OPT_CUSTOM, BST_CHECKED);
  Show(StartResizeBoxes(w0_, h0_));
}

ResizeBoxes TfrmResize::Read() const {
  return ResizeBoxes{ItemText(IDC_ED_WIDTH), ItemText(IDC_ED_HEIGHT),
                     IsDlgButtonChecked(hwnd(), IDC_OPT_CUSTOM) == BST_CHECKED,
                     IsDlgButtonChecked(hwnd(), IDC_CB_RATIO) == BST_CHECKED};
}

void TfrmResize::Show(const ResizeBoxes& boxes) {
  // SetItemText sends EN_CHANGE while it runs; the flag makes OnCommand ignore those, so the
  // dialog's own writes never feed back into Apply.
  showing_ = true;
  // Only what changed: rewriting a box the user types in would move the caret.
  if (ItemText(IDC_ED_WIDTH) != boxes.width) SetItemText(IDC_ED_WIDTH, boxes.width);
  if (ItemText(IDC_ED_HEIGHT) != boxes.height) SetItemText(IDC_ED_HEIGHT, boxes.height);
  if (boxes.custom && IsDlgButtonChecked(hwnd(), IDC_OPT_CUSTOM) != BST_CHECKED)
    CheckRadioButton(hwnd(), IDC_OPT_640BY480, IDC_OPT_CUSTOM, IDC_OPT_CUSTOM);
  CheckDlgButton(hwnd(), IDC_CB_RATIO, boxes.keep_ratio ? BST_CHECKED : BST_UNCHECKED);
  showing_ = false;
}

// Each event reads all boxes, passes them through the rules with the opening size, and writes back
// only what changed.
void TfrmResize::Apply(ResizeEvent event) { Show(ApplyResizeEvent(Read(), event, w0_, h0_)); }

bool TfrmResize::OnCommand(int id, int notification) {
  if (showing_ && (id == IDC_ED_WIDTH || id == IDC_ED_HEIGHT)) return true;
  switch (id) {
    case IDC_OPT_640BY480:
    case IDC_OPT_800BY600:
    case IDC_OPT_1024BY768:
    case IDC_OPT_CUSTOM:
      // Other button notices return false and go to the default handling.
      if (notification != BN_CLICKED) return false;
      Apply(id == IDC_OPT_640BY480   ? ResizeEvent::Choose640by480
            : id == IDC_OPT_800BY600 ? ResizeEvent::Choose800by600
            : id == IDC_OPT_1024BY768 ? ResizeEvent::Choose1024by768
                                      : ResizeEvent::ChooseCustom);
      return true;
    case IDC_CB_RATIO:
      if (notification != BN_CLICKED) return false;
      Apply(IsDlgButtonChecked(hwnd(), IDC_CB_RATIO) == BST_CHECKED ? ResizeEvent::RatioChecked
                                                                    : ResizeEvent::RatioUnchecked);
      return true;
    case IDC_ED_WIDTH:
      // The width reacts to each keystroke, the height only when its box loses focus.
      if (notification == EN_CHANGE) Apply(ResizeEvent::WidthChanged);
      return true;
    case IDC_ED_HEIGHT:
      if (notification == EN_KILLFOCUS) Apply(ResizeEvent::HeightLeft);
      return true;
    default:
      return Dialog::OnCommand(id, notification);
  }
}

void TfrmResize::OnOK() {
  // Leaving the height for OK has already set the width (EN_KILLFOCUS comes first).
  const ResizeDecision decision = DecideResizeOk(Read(), w0_, h0_);
  switch (decision.outcome) {
    // Stay keeps the dialog open without a message.
    case ResizeOutcome::Stay:
      return;
    case ResizeOutcome::Refuse:
      win::ShowMessage(hwnd(), decision.message, "Error", MB_OK | MB_ICONERROR);
      return;
    case ResizeOutcome::Accept:
      request_ = ResizeRequest{decision.width, decision.height, decision.keep_aspect};
      End(IDOK);
      return;
  }
}

}  // namespace ocelot::editor

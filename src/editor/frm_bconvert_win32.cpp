// TfrmBConvert: the dialog, its captions and lists, and Convert.
#include "editor/frm_bconvert.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "common/file_io.h"
#include "common/scope_exit.h"
#include "editor/batch_converter.h"
#include "editor/batch_rules.h"
#include "editor/bconvert_resource.h"
#include "imaging/convert.h"
#include "output/image_formats.h"
#include "output/jpeg_compression_dialog.h"
#include "output/save_rules.h"
#include "win/message_box.h"
#include "win/system_info.h"
#include "win/wait.h"

namespace ocelot::editor {

// One conversion's steps: the converter does the work, the dialog asks and reports.
class TfrmBConvert::Steps : public BatchSteps {
 public:
  // Steps keeps a reference to the dialog and lives only inside btnConvertClick, while the dialog
  // is open.
  Steps(TfrmBConvert& dialog, BatchFormat format) : dialog_(dialog), converter_(format) {}

  // The bar's range runs from 0 to the item count minus one, so index is the file's place in the
  // request.
  void Progress(int index) override {
    HWND bar = dialog_.Item(IDC_BCONVERT_PBAR);
    SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(index), 0);
    UpdateWindow(bar);
    // Exit and the close box are heard between two files; the other controls are disabled.
    win::PumpMessages();
  }
  void Load(const std::string& source) override { converter_.Load(source); }
  void Write(const std::string& target) override { converter_.Write(target); }
  // A folder with the target's name counts as existing too, so it also raises the overwrite
  // question.
  bool TargetExists(const std::string& target) override { return FileExists(target) || FolderExists(target); }
  bool ConfirmOverwrite(const std::string& question) override {
    return win::ShowMessage(dialog_.hwnd(), question, kOverwriteCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  // The failure's text is not shown: every failing file gets the same warning.
  void ReportFailure(const std::string&) override {
    win::ShowMessage(dialog_.hwnd(), kBatchUnsupportedMessage, "Error", MB_OK | MB_ICONWARNING);
  }
  // stop_ is set by OnCancel while Progress pumps messages, so a stop is only seen between two
  // files.
  bool StopRequested() override { return dialog_.stop_; }

 private:
  TfrmBConvert& dialog_;
  BatchConverter converter_;
};

TfrmBConvert::TfrmBConvert(const imaging::Image& editor_image, std::string source_folder, std::string target_folder,
                           std::string working_folder)
    : editor_image_(editor_image),
      start_source_(std::move(source_folder)),
      start_target_(std::move(target_folder)),
      working_folder_(std::move(working_folder)) {}

void TfrmBConvert::Run(HWND owner, int format_index) {
  format_index_ = format_index;
  ShowModal(owner, IDD_BCONVERT);
}

void TfrmBConvert::OnInit() {
  HWND formats = Item(IDC_BCONVERT_CBOFORMAT);
  for (const char* text : kBatchFormats) SendMessageA(formats, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // An index outside the list leaves the combo box with no selection; FormatText then falls back
  // to the first format.
  SendMessageA(formats, CB_SETCURSEL, static_cast<WPARAM>(format_index_), 0);

  lvFiles1.Attach(Item(IDC_BCONVERT_LVFILES1));
  lvFiles2.Attach(Item(IDC_BCONVERT_LVFILES2));
  Tree1.Attach(Item(IDC_BCONVERT_TREE1));
  Tree2.Attach(Item(IDC_BCONVERT_TREE2));
  // Selecting a folder fills its list through the tree's notice; a selection that sent
  // none (the item was selected already) is shown here.
  Tree1.SelectFolder(start_source_);
  Tree2.SelectFolder(start_target_);
  if (lvFiles1.Folder() != Tree1.SelectedFolder()) lvFiles1.Show(Tree1.SelectedFolder());
  if (lvFiles2.Folder() != Tree2.SelectedFolder()) lvFiles2.Show(Tree2.SelectedFolder());
  ShowFromCaption();
  ShowToCaption();
}

std::string TfrmBConvert::FormatText() const {
  // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected, which the range check sends to the
  // first format.
  const LRESULT index = SendMessageA(Item(IDC_BCONVERT_CBOFORMAT), CB_GETCURSEL, 0, 0);
  return index >= 0 && static_cast<std::size_t>(index) < kBatchFormats.size() ? kBatchFormats[static_cast<std::size_t>(index)]
                                                                              : kBatchFormats[0];
}

void TfrmBConvert::ShowFromCaption() { SetItemText(IDC_BCONVERT_PFROM, FromCaption(lvFiles1.Folder())); }
void TfrmBConvert::ShowToCaption() { SetItemText(IDC_BCONVERT_PTO, ToCaption(lvFiles2.Folder())); }

bool TfrmBConvert::OnCommand(int id, int notification) {
  switch (id) {
    case IDC_BCONVERT_CONVERT:
      // Conversion pumps messages between files, so a second Convert must not start inside a
      // running one.
      if (notification == BN_CLICKED && !converting_) btnConvertClick();
      return true;
    case IDC_BCONVERT_EXIT:
      if (notification == BN_CLICKED) OnCancel();
      return true;
    case IDC_BCONVERT_CBOFORMAT:
      if (notification == CBN_SELCHANGE) cboFormatChange();
      return true;
    // The controls are disabled during conversion, but Enter can still reach the dialog, hence the
    // same guard.
    case IDOK:  // Enter in a list: the default button
      if (!converting_) btnConvertClick();
      return true;
    default:
      return win::Dialog::OnCommand(id, notification);
  }
}

// While converting, Exit and the close box only ask for a stop; the dialog ends on a later Exit,
// after RunBatch has returned.
void TfrmBConvert::OnCancel() {
  if (converting_) {
    stop_ = true;
    return;
  }
  End(IDCANCEL);
}

INT_PTR TfrmBConvert::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lp));
      return FALSE;
    case WM_SETCURSOR:
      // DWLP_MSGRESULT TRUE tells the dialog manager the cursor is set, so pumped mouse moves do
      // not replace the wait cursor.
      if (converting_) {
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        SetWindowLongPtrA(hwnd(), DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    default:
      return win::Dialog::HandleMessage(msg, wp, lp);
  }
}

void TfrmBConvert::OnNotify(const NMHDR& header) {
  // A selection change in either tree refills its list and caption; opening a folder in a list
  // selects it in its tree, whose own notice then refills that list.
  if (Tree1.OnNotify(header)) {
    lvFiles1.Show(Tree1.SelectedFolder());
    ShowFromCaption();
  } else if (Tree2.OnNotify(header)) {
    lvFiles2.Show(Tree2.SelectedFolder());
    ShowToCaption();
  } else if (const auto opened = lvFiles1.FolderOpened(header)) {
    Tree1.SelectFolder(*opened);
  } else if (const auto opened2 = lvFiles2.FolderOpened(header)) {
    Tree2.SelectFolder(*opened2);
  } else if (header.hwndFrom == lvFiles1.hwnd() && (header.code == NM_CLICK || header.code == LVN_ITEMCHANGED)) {
    ShowFromCaption();
  }
}

void TfrmBConvert::cboFormatChange() {
  // Only the JPEG entry opens a dialog; choosing any other format does nothing here.
  if (FormatText() != kBatchJpegFormat) return;
  // The editor's image is the preview, in true colour as the dialog shows it.
  const imaging::Image& image = editor_image_;
  // An empty image is passed unchanged, since there is nothing to convert for the preview.
  if (image.Empty() || image.Format() == imaging::PixelFormat::TrueColour) {
    output::AskJpegSettings(hwnd(), image, working_folder_);
  } else {
    output::AskJpegSettings(hwnd(), imaging::ToTrueColour(image), working_folder_);
  }
}

void TfrmBConvert::EnableControls(bool enabled) {
  for (int id : {IDC_BCONVERT_TREE1, IDC_BCONVERT_LVFILES1, IDC_BCONVERT_TREE2, IDC_BCONVERT_LVFILES2,
                 IDC_BCONVERT_CBOFORMAT, IDC_BCONVERT_CONVERT})
    EnableWindow(Item(id), enabled ? TRUE : FALSE);
}

void TfrmBConvert::btnConvertClick() {
  BatchRequest request{lvFiles1.Folder(), lvFiles2.Folder(), lvFiles1.Items(), FormatText()};
  if (!CanConvert(request)) return;

  BatchFormat format;
  format.type = BatchFileType(request.format_text);
  format.jpeg = output::ReadJpegConfig(working_folder_);  // quality 100, baseline without "jpeg.cfg"
  format.screen_colours = output::ScreenColorCount(win::DisplayColourBits(), 1);

  HWND bar = Item(IDC_BCONVERT_PBAR);
  // Five files, for example, give a range of 0 to 4.
  SendMessageA(bar, PBM_SETRANGE32, 0, static_cast<LPARAM>(request.items.size()) - 1);
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  converting_ = true;
  stop_ = false;
  EnableControls(false);
  {
    // These steps also run when RunBatch throws; the exception then skips the refresh and the done
    // message below.
    ScopeExit done([&] {
      converting_ = false;
      EnableControls(true);
      SetCursor(previous);
    });
    Steps steps(*this, format);
    RunBatch(request, steps);
  }
  // The target list is refreshed and the done message shown after a stop as well as after a full
  // run.
  lvFiles2.Refresh();
  win::ShowMessage(hwnd(), kBatchDoneMessage, kBatchDoneCaption, MB_OK | MB_ICONWARNING);
  SendMessageA(bar, PBM_SETPOS, 0, 0);
}

}  // namespace ocelot::editor

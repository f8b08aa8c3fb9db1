// TfrmBConvert: "Batch Conversion". Image files chosen in one folder are converted into
// another format in a second folder: a folder tree and a file list for each, the "New
// Format" list (the JPEG Compression dialog on ".JPG"), Convert with its progress bar, the
// overwrite question and a message for each file that fails.
#pragma once

#include <windows.h>

#include <string>

#include "editor/folder_lists_win32.h"
#include "imaging/image.h"
#include "win/dialog.h"

namespace ocelot::editor {

class TfrmBConvert : public win::Dialog {
 public:
  // editor_image: the JPEG Compression dialog's preview; the lists open in the folders
  // given (each may be "" or gone: the desktop is shown then).
  TfrmBConvert(const imaging::Image& editor_image, std::string source_folder, std::string target_folder,
               std::string working_folder);

  // Shows the dialog modally with the format list at `format_index`.
  void Run(HWND owner, int format_index);

 protected:
  void OnInit() override;
  bool OnCommand(int id, int notification) override;
  void OnCancel() override;
  INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  class Steps;

  void OnNotify(const NMHDR& header);
  void ShowFromCaption();
  void ShowToCaption();
  void cboFormatChange();
  void btnConvertClick();
  void EnableControls(bool enabled);
  std::string FormatText() const;

  const imaging::Image& editor_image_;
  std::string start_source_;
  std::string start_target_;
  std::string working_folder_;
  int format_index_ = 0;

  FolderTree Tree1, Tree2;
  FileList lvFiles1, lvFiles2;
  bool converting_ = false;
  bool stop_ = false;  // Exit or the close box while converting: stop after the current file
};

}  // namespace ocelot::editor

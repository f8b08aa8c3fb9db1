// The PDF export request: the save dialog, the BMP files and the list, then inkwell.
#include "output/pdf_export_commands_win32.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <cstdint>
#include <span>
#include <vector>

#include "commands/command_ids.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "imaging/codec.h"
#include "output/pdf_export_files.h"
#include "output/pdf_export_request.h"
#include "output/save_dialog_win32.h"
#include "output/show_image.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "win/system_info.h"
#include "win/wait_cursor.h"

namespace ocelot::output {

namespace {

// Title of the save dialog and of every message box the export shows.
constexpr char kDialogTitle[] = "Export To PDF";
// "PDF (*.pdf)|*.pdf" as the dialog takes it.
constexpr char kPdfFilter[] = "PDF (*.pdf)\0*.pdf\0";

// Each name is added after a "\r", so it starts its own line of the message; an empty list gives
// the heading alone.
std::string LeftOutText(const std::vector<std::string>& names) {
  std::string text = "These images could not be read and were left out of the PDF:";
  for (const auto& name : names) text += "\r" + name;
  return text;
}

}  // namespace

void PdfExportCommands::AddTo(commands::CommandTable& table) {
  // Always offered, as Save and Print are: without a selection it says what to do.
  table.Add(IDM_EXPORTTOPDF, [this] { mnuExportToPDFClick(); });
}

std::optional<std::string> PdfExportCommands::pdfSaveDlg() const {
  const std::string start = AsStartFolder(settings::CurrentSaveFolder());
  // The dialog writes the chosen path here, NUL-terminated; starting all zeros offers no suggested
  // file name, and nMaxFile below caps the path at this size.
  std::vector<char> file(4096, '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = c_.window.Owner();
  ofn.lpstrFilter = kPdfFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  // An empty start folder passes nullptr, so the dialog chooses its own first folder.
  ofn.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  ofn.lpstrTitle = kDialogTitle;
  ofn.lpstrDefExt = "pdf";  // a name typed without an extension gets ".pdf"
  // OFN_OVERWRITEPROMPT asks before an existing PDF is replaced; OFN_NOCHANGEDIR keeps the
  // process's current directory as it was.
  ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_ENABLESIZING |
              OFN_NOCHANGEDIR;
  // Cancel and a dialog failure both return false and give nullopt.
  if (!GetSaveFileNameA(&ofn)) return std::nullopt;
  return std::string(file.data());
}

void PdfExportCommands::mnuExportToPDFClick() {
  session::Session& s = c_.session;
  // An empty session returns without any message, before RequireSelection could show one.
  if (s.Empty()) return;
  if (!c_.RequireSelection()) return;
  const settings::Settings options = settings::ReadTypedSettings(settings::WorkingFolder());
  const auto pdf_path = pdfSaveDlg();
  if (!pdf_path) return;

  const std::string& working = settings::WorkingFolder();
  std::vector<PdfExportSource> sources;
  // Indexes past the session's end are skipped; the rest keep selection order, and the session
  // position names the bitmap.
  for (const std::size_t i : c_.selection.Selected())
    if (i < s.Size()) sources.push_back({i, s.At(i).path});
  PdfExportFiles files;
  try {
    const win::WaitCursor hourglass;  // back on leaving, whatever happens
    files = WritePdfExportFiles(sources, working);
    // The view ends on the last exported image.
    if (!files.listed.empty()) ShowImageFile(s, sources[files.last_exported].path);
  } catch (const Error& e) {
    // An Error from writing a bitmap or the list ends the command before inkwell is started; the
    // wait cursor is already restored.
    c_.window.Error(e.Detail());
    return;
  }
  std::vector<std::string> left_out;
  // left_out holds indexes into sources, so each goes back through its session position to the
  // list name.
  for (const std::size_t k : files.left_out) left_out.push_back(s.At(sources[k].position).name);
  // With nothing listed, no list file was written either.
  if (files.listed.empty()) {
    c_.window.Message("None of the selected images could be read, so no PDF was made.", kDialogTitle,
                      MB_OK | MB_ICONWARNING);
    return;
  }

  // The program path is quoted so that spaces in the program folder stay part of it.
  const std::string inkwell = "\"" + JoinPath(win::ProgramFolder(), kInkwellFileName) + "\"";
  const std::string parameters = InkwellParameters(*pdf_path, options.open_pdf_after_save);
  // Not waited for: inkwell writes the PDF on its own.
  const auto started = reinterpret_cast<INT_PTR>(
      ShellExecuteA(c_.window.Owner(), "open", inkwell.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL));
  // ShellExecuteA returns a value above 32 on success; 32 or less is an error code.
  if (started <= 32) {
    c_.window.Message(std::string(kInkwellFileName) + " could not be started, so no PDF was made.", kDialogTitle,
                      MB_OK | MB_ICONWARNING);
    return;
  }
  // The left-out warning follows only once inkwell has started.
  if (!left_out.empty()) c_.window.Message(LeftOutText(left_out), kDialogTitle, MB_OK | MB_ICONWARNING);
}

}  // namespace ocelot::output

// The print commands over the selected session images and after a capture; the layouts
// themselves are in printing_win32.
#include "output/print_commands_win32.h"

#include <exception>

#include "commands/command_ids.h"
#include "common/error.h"
#include "imaging/codec.h"
#include "output/print_image_sizes.h"
#include "output/save_rules.h"
#include "output/printing_win32.h"
#include "settings/settings_file.h"
#include "settings/working_folder.h"
#include "win/wait.h"

namespace ocelot::output {

namespace {

// The session's current image as the layouts see it.
class SessionPrintView : public PrintView {
 public:
  // Both are held by reference, so the view must not outlive the window or the session.
  SessionPrintView(HWND owner, session::Session& session) : owner_(owner), session_(session) {}
  const imaging::Image& Current() const override { return session_.Current(); }
  // The new image replaces the session's current one, and pending window messages are handled
  // before the next page.
  void Show(imaging::Image image) override {
    session_.SetCurrent(std::move(image));
    win::PumpMessages();
  }
  // Only Error is caught: false leaves the current image as it was, and any other exception
  // reaches the caller's catch.
  bool Load(const std::string& path) override {
    imaging::Image image;
    try {
      image = imaging::ReadImageFile(path);
    } catch (const Error&) {
      return false;
    }
    Show(std::move(image));
    return true;
  }
  HWND Owner() const override { return owner_; }

 private:
  HWND owner_;                 // not owned
  session::Session& session_;  // not owned
};

}  // namespace

// Built once on first call; AddTo registers the commands in this order.
const std::vector<std::pair<int, PrintCommands::Layout>>& PrintCommands::LayoutCommands() {
  static const std::vector<std::pair<int, Layout>> rows = {
      {IDM_PRINTIMAGES, Layout::Pages},
      {IDM_PRINTCAPTIONABOVE, Layout::CaptionAbove},
      {IDM_PRINTCAPTIONBELOW, Layout::CaptionBelow},
      {IDM_PRINTCAPTIONDATEABOVE, Layout::CaptionDateAbove},
      {IDM_PRINTCAPTIONDATEBELOW, Layout::CaptionDateBelow},
      {IDM_PRINTFULLPAGE, Layout::Fitted},
      {IDM_PRINTMANYTOPAGE, Layout::Many},
      {IDM_PRINTTHUMBNAILS, Layout::Thumbnails},
  };
  return rows;
}

void PrintCommands::AddTo(commands::CommandTable& table) {
  // Each lambda keeps its own copy of the layout, so every command prints the layout of its row.
  for (const auto& [id, layout] : LayoutCommands()) table.Add(id, [this, layout = layout] { PrintMenuClick(layout); });
  table.Add(IDM_SETUPPRINTER, [this] { PrinterSetup1Click(); });
}

void PrintCommands::LoadPrinterSetup() { output::LoadPrinterSetup(settings::WorkingFolder()); }

void PrintCommands::PrinterSetup1Click() {
  try {
    RunPrinterSetup(c_.window.Owner(), settings::WorkingFolder());
  } catch (const std::exception& e) {
    // A setup failure is shown to the user instead of leaving the handler.
    c_.window.Error(e.what());
  }
}

void PrintCommands::PrintMenuClick(Layout layout) {
  session::Session& s = c_.session;
  // Image(s) on an empty session does nothing; Stretch to Full Page warns on an empty session;
  // every other layout goes through RequireSelection.
  if (layout == Layout::Pages && s.Empty()) return;
  if (layout == Layout::Fitted) {
    if (s.Empty()) {
      c_.window.Message("Please select an image.", "Error", MB_OK | MB_ICONWARNING);
      return;
    }
  } else if (!c_.RequireSelection()) {
    return;
  }
  // The main menu path: list names, no progress.
  PrintEntries(layout, c_.selection.Selected(), false, {});
}

void PrintCommands::PrintFromViewer(Layout layout, const ViewerRun& run) {
  // An empty viewer selection gets the same warning as an empty session.
  if (run.entries.empty()) {
    c_.window.Message("Please select an image.", "Error", MB_OK | MB_ICONWARNING);
    return;
  }
  PrintEntries(layout, run.entries, true, run.progress);
}

void PrintCommands::PrintEntries(Layout layout, const std::vector<std::size_t>& indexes, bool viewer,
                                 const std::function<void(std::size_t, std::size_t)>& progress) {
  session::Session& s = c_.session;
  const HWND owner = c_.window.Owner();
  // A copy of the current image, put back at the end, also after a caught exception; a cancelled
  // print dialog returns before anything has been shown.
  const imaging::Image kept = s.Current();
  SessionPrintView view(owner, s);
  // The total is always the count of indexes given, including any dropped as out of range.
  const auto count = [&](std::size_t done) {
    if (progress) progress(done, indexes.size());
  };
  try {
    if (!RunPrintDialog(owner)) return;
    std::vector<PrintEntry> entries;
    // Indexes past the session's end are left out.
    for (const std::size_t i : indexes)
      if (i < s.Size()) entries.push_back({s.At(i).name, s.At(i).path});
    // The viewer names an image by its file name; the main window by its list line.
    const auto name_of = [&](const PrintEntry& e) { return viewer ? std::string(FileNameOfPath(e.path)) : e.name; };
    // The print size setting is read once for the whole run.
    const bool stretch_option =
        settings::ReadTypedSettings(settings::WorkingFolder()).print_image_size ==
        settings::PrintImageSize::StretchToFullPage;
    switch (layout) {
      // Many and Thumbnails take all entries at once, so progress goes from 0 straight to the
      // total.
      case Layout::Many:
        count(0);
        PrintManyToAPage(view, entries);
        break;
      case Layout::Thumbnails:
        count(0);
        PrintThumbnailSheet(view, entries);
        break;
      default:
        for (std::size_t k = 0; k < entries.size(); ++k) {
          count(k);
          const PrintEntry& entry = entries[k];
          // An unreadable file is skipped without a message and without a page.
          if (!view.Load(entry.path)) continue;
          // Height above kMaxCaptionImageHeight decides pages versus fitted, and which layouts
          // refuse the image.
          const bool tall = view.Current().Height() > kMaxCaptionImageHeight;
          if (layout == Layout::Pages) {
            // Image(s) from the viewer prints a short image fitted, mode 1 when stretching else 0;
            // from the main menu it always prints pages.
            if (viewer && !tall)
              PrintImageFitted(view.Current(), stretch_option ? 1 : 0);
            else
              PrintImagePages(view);
          } else if (layout == Layout::Fitted) {
            // Stretch to Full Page refuses a tall image only from the viewer; the main menu fits
            // any image with mode 1.
            if (viewer && tall)
              ShowPrintError(owner, name_of(entry));
            else
              PrintImageFitted(view.Current(), 1);
          } else if (tall) {
            // The caption layouts refuse a tall image from either window.
            ShowPrintError(owner, name_of(entry));
          } else {
            // The four caption layouts differ only in these two flags.
            const bool above = layout == Layout::CaptionAbove || layout == Layout::CaptionDateAbove;
            const bool dated = layout == Layout::CaptionDateAbove || layout == Layout::CaptionDateBelow;
            PrintImageWithCaption(view, above, dated);
          }
        }
        break;
    }
    // Reported once more at the end, so the count reaches the total.
    count(indexes.size());
  } catch (const std::exception& e) {
    c_.window.Error(e.what());
  }
  // Restores the image that was current before the run.
  s.SetCurrent(kept);
}

void PrintCommands::PrintAfterCapture(bool super_scroll) {
  SessionPrintView view(c_.window.Owner(), c_.session);
  try {
    if (super_scroll) {
      // Two seconds pass before a SuperScroll image is printed in pages.
      win::WaitSeconds(2);
      PrintImagePages(view);
      return;
    }
    const settings::Settings record = settings::ReadTypedSettings(settings::WorkingFolder());
    // Date/time or user name printing uses the header layout; otherwise the image is fitted in the
    // mode of the print size setting.
    if (record.print_date_time || record.print_user_name) {
      PrintImageWithHeader(view);
    } else {
      PrintImageFitted(view.Current(), Describe(record.print_image_size).fitted_mode);
    }
  } catch (const std::exception& e) {
    c_.window.Error(e.what());
  }
}

}  // namespace ocelot::output

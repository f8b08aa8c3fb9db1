// Opening the thumbnails viewer from the main window.
#include "catalog/thumb_commands_win32.h"

#include <exception>

#include "catalog/frm_thumb.h"
#include "commands/command_ids.h"
#include "common/scope_exit.h"
#include "settings/working_folder.h"

namespace ocelot::catalog {

// Adds the toolbar command and the six menu commands, all enabled by has_images. Each menu lambda
// keeps its own ThumbChoice by value.
void ThumbCommands::AddTo(commands::CommandTable& table) {
  const auto has_images = [this] { return !c_.session.Empty(); };
  table.Add(IDM_THUMBS, [this] { Thumbs1Click(); }, has_images);
  const struct {
    int id;
    ThumbChoice choice;
  } items[] = {
      {IDM_THUMBLOWSMALL, {false, ThumbSize::Small}},  {IDM_THUMBLOWMEDIUM, {false, ThumbSize::Medium}},
      {IDM_THUMBLOWLARGE, {false, ThumbSize::Large}},  {IDM_THUMBHIGHSMALL, {true, ThumbSize::Small}},
      {IDM_THUMBHIGHMEDIUM, {true, ThumbSize::Medium}}, {IDM_THUMBHIGHLARGE, {true, ThumbSize::Large}},
  };
  for (const auto& item : items)
    table.Add(item.id, [this, choice = item.choice] { ThumbnailsMenuClick(choice); }, has_images);
}

void ThumbCommands::Thumbs1Click() {
  try {
    ShowViewer(OpenFromToolbar(settings::WorkingFolder()));
  } catch (const std::exception& e) {
    c_.window.Error(e.what());
  }
}

// The warning is only a notice: the viewer still opens, showing the first kMaxThumbCells images.
void ThumbCommands::ThumbnailsMenuClick(ThumbChoice choice) {
  if (c_.session.Size() > kMaxThumbCells) c_.window.Message(kThumbLimitMessage, "Warning", MB_OK | MB_ICONWARNING);
  try {
    ShowViewer(ApplyChoice(settings::WorkingFolder(), choice));
  } catch (const std::exception& e) {
    c_.window.Error(e.what());
  }
}

// Returns when there are no images or a viewer is already open. The ScopeExit clears the flag even
// when the viewer throws, so after the caller shows the error the viewer can be opened again.
void ThumbCommands::ShowViewer(ThumbOpening opening) {
  if (c_.session.Empty() || c_.session.ViewerOpen()) return;
  c_.session.SetViewerOpen(true);
  ScopeExit closed([this] { c_.session.SetViewerOpen(false); });
  TfrmThumb viewer(c_.session, c_.selection, opening);
  viewer.ShowModal(c_.window.Owner());
}

}  // namespace ocelot::catalog

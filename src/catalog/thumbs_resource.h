// Resource ids of the thumbnails viewer (res/thumbs.rc), 9400-9999. The commands of its
// menus are the program's command ids (commands/command_ids.h).
#pragma once

// The viewer's menu bar `MainThumbMenu` and the pop-up menu of a thumbnail `PopThumbMenu`.
#define IDR_MAINTHUMBMENU 9400
#define IDR_POPTHUMBMENU 9401

// Controls of `TfrmThumb`: the cells, the status panel and its progress bar.
#define IDC_THUMB_CELLS 9410
#define IDC_THUMB_STATUS 9411
#define IDC_THUMB_PROGRESS 9412

// `TfrmBlankDisplay`'s progress bar `pbarThumb`.
#define IDC_PBAR_THUMB 9420

// Resource ids of the image editor (res/editor.rc), 10000-10999. The commands of its
// menus and toolbar are the program's command ids (commands/command_ids.h).
#pragma once

// The menu bar `MainMenu` and the drop-down menu of the "Paste in MS Word" button.
#define IDR_EDITORMENU 10000
#define IDR_EDITORPASTEMENU 10001

// The toolbar's glyphs: one strip of 19 glyphs, 24 x 24 each, on magenta.
#define IDB_EDITOR_TOOLBAR 10010

// Controls of `TfrmEditor`.
#define IDC_EDITOR_TOOLBAR 10100
#define IDC_CBO_ZOOM 10101
#define IDC_EDIT_IMAGE 10102
#define IDC_EDITOR_STATUS 10103
#define IDC_EDITOR_PROGRESS 10104

// Resource ids of batch conversion's dialog `TfrmBConvert` (res/bconvert.rc), 10400-10499.
#pragma once

#define IDD_BCONVERT 10400

// Controls, named after the dialog's parts.
#define IDC_BCONVERT_PFROM 10410     // "From: <folder>"
#define IDC_BCONVERT_TREE1 10411     // the source folder tree
#define IDC_BCONVERT_LVFILES1 10412  // the source file list, several items selectable
#define IDC_BCONVERT_PTO 10413       // "To: <folder>"
#define IDC_BCONVERT_TREE2 10414     // the target folder tree
#define IDC_BCONVERT_LVFILES2 10415  // the target file list, one item selectable
#define IDC_BCONVERT_LBL_NEWFORMAT 10416
#define IDC_BCONVERT_CBOFORMAT 10417
#define IDC_BCONVERT_PBAR 10418
#define IDC_BCONVERT_CONVERT 10419
#define IDC_BCONVERT_EXIT 10420

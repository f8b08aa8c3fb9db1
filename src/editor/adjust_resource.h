// Resource ids of the adjustment dialog `TfrmAdjust` (res/adjust.rc), 10200-10299.
#pragma once

#define IDD_ADJUST 10200

// Its controls; "Keep" is IDOK and "Discard" IDCANCEL.
#define IDC_IMG_ADJUST 10201      // the scroll box with the preview at actual size
#define IDC_LBL_ADJUSTMENT 10202  // "Adjustment"
#define IDC_SB_ADJUST 10203
#define IDC_LBL_POSITION 10204
#define IDC_LBL_INTENSITY 10205  // "Intensity"
#define IDC_SB_TURB 10206

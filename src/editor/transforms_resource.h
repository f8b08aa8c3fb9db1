// Resource ids of the editor's transform dialogs (res/transforms.rc), 10300-10399.
#pragma once

// TfrmAngle ("Rotate").
#define IDD_ANGLE 10300
#define IDC_LBL_ANGLE 10301
#define IDC_ED_ANGLE 10302  // edAngle

// TfrmResize ("Resize").
#define IDD_RESIZE 10320
#define IDC_GRP_NEW_SIZE 10321
#define IDC_ED_WIDTH 10322  // edWidth
#define IDC_LBL_BY 10323    // the "X" between the boxes
#define IDC_ED_HEIGHT 10324  // edHeight
#define IDC_OPT_640BY480 10325
#define IDC_OPT_800BY600 10326
#define IDC_OPT_1024BY768 10327
#define IDC_OPT_CUSTOM 10328
#define IDC_CB_RATIO 10329  // cbRatio

// TfrmWave ("Wave"); "Keep" is IDOK, "Discard" IDCANCEL.
#define IDD_WAVE 10340
#define IDC_WAVE_PREVIEW 10341  // the scroll box with the preview
#define IDC_X_AMOUNT 10342      // xAmount
#define IDC_Y_AMOUNT 10343      // yAmount
#define IDC_Z_AMOUNT 10344      // zAmount
#define IDC_LBL_X_AMOUNT 10345
#define IDC_LBL_Y_AMOUNT 10346
#define IDC_LBL_Z_AMOUNT 10347
#define IDC_BTN_RESET 10348
#define IDC_CB_WRAP 10349

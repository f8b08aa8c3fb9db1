// Resource ids of the capture engine's dialogs (420-439).
#pragma once

// "Ocelot AutoCapture"
#define IDD_AUTOCAP 420
#define IDC_ED_AUTOCAP_SECONDS 421
#define IDC_UD_AUTOCAP_SECONDS 422

// TfrmMessages: the refusal of a capture while the thumbnails viewer is open.
#define IDD_MESSAGES 423
#define IDC_LBL_MESSAGES 424

// The zoom information ("Information"), shown once when "Zoom Capture" is chosen.
#define IDD_ZOOM_INFO 425
#define IDC_LBL_ZOOM_INFO 426
#define IDC_CHK_DONT_SHOW_AGAIN 427

// TfrmZoom: the magnifier's factor buttons.
#define IDC_RB_ZOOM_2X 430
#define IDC_RB_ZOOM_4X 431
#define IDC_RB_ZOOM_8X 432

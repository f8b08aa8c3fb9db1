// Resource ids of the capture engine's dialogs (420-439).
#pragma once

// "Ocelot AutoCapture"
#define IDD_AUTOCAP 420
#define IDC_ED_AUTOCAP_SECONDS 421
#define IDC_UD_AUTOCAP_SECONDS 422

// TfrmMessages: the refusal of a capture while the thumbnails viewer is open.
#define IDD_MESSAGES 423
#define IDC_LBL_MESSAGES 424

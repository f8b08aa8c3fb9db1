// Resource ids of "Message Settings" (8350-8399).
#pragma once

#define IDD_MESSAGE_SETTINGS 8350
#define IDC_LBL_TO 8351
#define IDC_EDT_TO 8352
#define IDC_LBL_SUBJECT 8353
#define IDC_EDT_SUBJECT 8354

// Resource ids of "Password Protection" and the "Ocelot Password" prompt (8300-8349).
#pragma once

#define IDD_PASSWORD 8300
#define IDC_LBL_PW_INFO 8301
#define IDC_LBL_PW_WARNING 8302
#define IDC_LBL_OLD_PASSWORD 8303
#define IDC_ED_OLD_PASSWORD 8304
#define IDC_LBL_NEW_PASSWORD 8305
#define IDC_ED_NEW_PASSWORD 8306
#define IDC_LBL_CONFIRM_PW 8307
#define IDC_ED_CONFIRM_PW 8308

#define IDD_CHECK_PW 8320
#define IDC_LBL_PASSWORD 8321
#define IDC_ED_PASSWORD 8322

// Resource ids of the catalog dialogs (9000-9399): the catalog manager, the rename
// dialog and the catalog picker.
#pragma once

#define IDD_SHOW_CAT 9000
#define IDC_LB_CATALOGS 9001
#define IDC_BTN_OPEN 9002
#define IDC_BTN_EXIT 9003
#define IDC_BTN_CREATE 9004
#define IDC_BTN_DELETE 9005
#define IDC_BTN_RENAME 9006
#define IDC_BTN_HELP 9007

#define IDD_NEW_CAT_NAME 9100
#define IDC_LBL_NEW_CAT_NAME 9101
#define IDC_ED_CAT_NAME 9102

#define IDD_CAT_NAMES 9200
#define IDC_LB_CAT_NAMES 9201

// Resource ids of the house dialogs of this layer (7000-7099).
#pragma once

#define IDD_INPUT_BOX 7000
#define IDC_LBL_INPUT_PROMPT 7001
#define IDC_ED_INPUT 7002

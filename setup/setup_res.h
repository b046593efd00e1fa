// Ids of the installer's resources and controls.
#pragma once

#define IDI_SETUP 101
#define IDD_SETUP 106
#define IDC_DEFAULT_LANGUAGE 1004
#define IDC_ADDITIONAL 1005
#define IDC_DESTINATION 1006
#define IDC_BROWSE 1007
#define IDC_INSTALL 1008
#define IDC_MAKER_LINK 1009
#define IDC_SHORTCUT 1010

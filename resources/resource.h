// Resource, control, command and string ids shared by the code and the
// resource scripts.
#pragma once

// Icons, bitmaps, menus, accelerators
#define IDI_KEYWRIGHT 201
#define IDB_TOOLBAR 300
#define IDM_MENU_EN 607
#define IDM_MENU_FR 608
#define IDM_MENU_RU 609
#define IDA_ACCELERATORS 610

// Strings
#define IDS_TITLE 100
#define IDS_CLASSNAME 610

// Training screens: controls and the commands the typing judge touches
#define IDC_TOOLBAR 400
#define IDB_CLEAR 404
#define IDC_TYPING_AREA 613
#define IDC_LEFT_LIST 626
#define IDC_RIGHT_LIST 633
#define IDC_CUSTOM_LIST 635
#define IDM_CUSTOM 4009
#define IDM_CLEAR_TEST_AREA 4013

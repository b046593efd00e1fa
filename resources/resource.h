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

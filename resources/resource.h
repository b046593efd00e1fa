// Resource, control, command and string ids shared by the code and the
// resource scripts. Plain #defines only: windres reads this file too.
#pragma once

// ---------------------------------------------------------------------------
// Icons, bitmaps, dialogs, menus, accelerators
#define IDI_KEYWRIGHT 201
#define IDI_STATS 203
#define IDB_TOOLBAR 300
#define IDB_TOOLBAR_144 301
#define IDB_TOOLBAR_192 302
#define IDD_ABOUT 501
#define IDD_COLOR_LEGEND 502
#define IDD_STATS_HINT 505
#define IDD_CUSTOM_HINT 506
#define IDM_MENU_EN 607
#define IDM_MENU_FR 608
#define IDM_MENU_RU 609
#define IDA_ACCELERATORS 610

// Images of the toolbar strip (bitmap 300), in strip order. The image of the
// start/stop, alert and statistics buttons is also their on/off state.
#define TBIMG_OPEN 0
#define TBIMG_START 1
#define TBIMG_ALERT_ON 2
#define TBIMG_CLEAR 3
#define TBIMG_STATS_CLOSED 4
#define TBIMG_STOP 5
#define TBIMG_STATS_OPEN 6
#define TBIMG_ALERT_OFF 7
#define TBIMG_COUNT 8
#define TBIMG_WIDTH 16
#define TBIMG_HEIGHT 15
// The same images drawn larger for 150 % (bitmap 301) and 200 % (302).
#define TBIMG_WIDTH_144 24
#define TBIMG_HEIGHT_144 23
#define TBIMG_WIDTH_192 32
#define TBIMG_HEIGHT_192 30

// ---------------------------------------------------------------------------
// Child windows of the main window
#define IDC_STATUSBAR 334
#define IDC_TOOLBAR 400
#define IDC_LOGO_LINK 606
#define IDC_TYPING_AREA 613
#define IDC_SAMPLE_BOX 621
#define IDC_LEFT_LIST 626
#define IDC_RIGHT_LIST 633
#define IDC_CUSTOM_LIST 635

// Toolbar buttons (their ids are also the commands they send)
#define IDB_OPEN 401
#define IDB_START_STOP 402
#define IDB_ALERT 403
#define IDB_CLEAR 404
#define IDB_STATS 405

// Language commands (Language submenu, Ctrl+E / Ctrl+F / Ctrl+R)
#define IDM_ENGLISH 406
#define IDM_FRENCH 407
#define IDM_RUSSIAN 408

// Menu commands
#define IDM_ABOUT 4000
#define IDM_OPEN 4002
#define IDM_EXIT 4003
#define IDM_VIEW_TOOLBAR 4004
#define IDM_VIEW_STATUSBAR 4005
#define IDM_LANGUAGE 4006
#define IDM_LHRH_WORDS 4007
#define IDM_LTOR_WORDS 4008
#define IDM_CUSTOM 4009
#define IDM_TESTS 4010
#define IDM_START_TEST 4011
#define IDM_SOUND_ALERT 4012
#define IDM_CLEAR_TEST_AREA 4013
#define IDM_DETAILED_STATS 4014
#define IDM_HTML_REPORT 4015
#define IDM_KEYBOARD_LAYOUT 4016
#define IDM_ONLINE_HELP 4017
#define IDM_WEB_SITE 4018
#define IDM_PROGRESS 4019

// Positions of the popups of the main menu
#define MENU_POS_FILE 0
#define MENU_POS_VIEW 1
#define MENU_POS_MODES 2
#define MENU_POS_COMMANDS 3
#define MENU_POS_HELP 4

// ---------------------------------------------------------------------------
// Detailed statistics window
#define IDC_STATS_LIST 636
#define IDC_CREATE_CUSTOM 637
#define IDC_CHECK_ALL 638
#define IDC_LEGEND_HINT 661

// Colour legend dialog 502: labels and swatches
#define IDC_LEGEND_LH 639
#define IDC_SWATCH_LH 640
#define IDC_LEGEND_L2R 641
#define IDC_SWATCH_L2R 642
#define IDC_LEGEND_R2L 643
#define IDC_SWATCH_R2L 644
#define IDC_LEGEND_RH 645
#define IDC_SWATCH_RH 646
#define IDC_LEGEND_CUSTOM 647
#define IDC_SWATCH_CUSTOM 648

// Progress window: the view tabs, the CPM/WPM switch of the Speed view, the
// mistakes list, the weak-key drill, the figures of the chosen key and the
// note of skipped history rows
#define IDC_PROGRESS_TABS 670
#define IDC_PROGRESS_CPM 671
#define IDC_PROGRESS_WPM 672
#define IDC_PROGRESS_MISTAKES 673
#define IDC_PROGRESS_DRILL 674
#define IDC_PROGRESS_FIGURES 675
#define IDC_PROGRESS_SKIPPED 676

// About box 501
#define IDC_ABOUT_ICON 611
#define IDC_ABOUT_VERSION 651
#define IDC_ABOUT_MAKER 652
#define IDC_ABOUT_FREE_USE 653
#define IDC_ABOUT_COPYRIGHT 654

// Hint dialogs 505 (after a test) and 506 (after a custom list)
#define IDC_STATS_HINT_QUESTION 655
#define IDC_STATS_HINT_STOP 656
#define IDC_STATS_HINT_NOTE 657
#define IDC_CUSTOM_HINT_QUESTION 658
#define IDC_CUSTOM_HINT_STOP 659
#define IDC_CUSTOM_HINT_NOTE 660
#define IDC_STATS_HINT_ICON 662
#define IDC_CUSTOM_HINT_ICON 663

// ---------------------------------------------------------------------------
// Strings (one table per language, same ids in each)
#define IDS_TITLE 100
#define IDS_CLASSNAME 610

// Held in the tables but shown by no screen
#define IDS_MODE_LHRH 1000
#define IDS_MODE_LTOR 1001
#define IDS_MODE_CUSTOM 1002
#define IDS_MODE_TESTS 1003
#define IDS_CLASS_LH 1004
#define IDS_CLASS_RH 1005
#define IDS_CLASS_L2R 1006
#define IDS_CLASS_R2L 1007
#define IDS_CLASS_CUSTOM 1008
#define IDS_CLASS_NONE 1009
#define IDS_COL_LAST_TIME 1019
#define IDS_COL_LAST_ERRORS 1020
#define IDS_TEST_STOPPED 1022
#define IDS_TEST_COMPLETED 1023
#define IDS_FILTER_TEXT 1024
#define IDS_FILTER_ALL 1025
#define IDS_ALT_CHARACTERS_NCC 1067
#define IDS_ALT_CPM_NCC 1069
#define IDS_HINTS_CAPTION 1100
#define IDS_NO_CONNECTION 1101
#define IDS_INVALID_SAMPLE 1102

#define IDS_LANGUAGE 1010
#define IDS_LANG_ENGLISH 1011
#define IDS_LANG_FRENCH 1012
#define IDS_LANG_RUSSIAN 1013
#define IDS_COL_WORD 1014
#define IDS_COL_LENGTH 1015
#define IDS_COL_AV_TIME 1016
#define IDS_COL_ERRORS 1017
#define IDS_COL_TYPED 1018
#define IDS_START_TEST 1021
#define IDS_LEFT_HAND_LETTERS 1026
#define IDS_RIGHT_HAND_LETTERS 1027
#define IDS_TIME_SPENT 1028
#define IDS_CPM 1029
#define IDS_CHARACTERS 1030
#define IDS_WORDS_TYPED 1031
#define IDS_WPM 1032
#define IDS_TOTAL_ERRORS 1033
#define IDS_TEST_REPORT 1034
#define IDS_MEASURE 1035
#define IDS_VALUE 1036
#define IDS_SUNDAY 1037  // 1037..1043: Sunday..Saturday
#define IDS_MONDAY 1038
#define IDS_TUESDAY 1039
#define IDS_WEDNESDAY 1040
#define IDS_THURSDAY 1041
#define IDS_FRIDAY 1042
#define IDS_SATURDAY 1043
#define IDS_DETAILED_STATS 1044
#define IDS_DS_WORD 1045
#define IDS_DS_LENGTH 1046
#define IDS_DS_TIME_CHAR 1047
#define IDS_DS_ERRORS 1048
#define IDS_CREATE_CUSTOM_LIST 1049
#define IDS_CHECK_ALL 1050
#define IDS_CLEAR_ALL 1051
#define IDS_COLOR_LEGEND 1052
#define IDS_LEGEND_CUSTOM 1053
#define IDS_LEGEND_LH 1054
#define IDS_LEGEND_L2R 1055
#define IDS_LEGEND_R2L 1056
#define IDS_LEGEND_RH 1057
#define IDS_TIP_OPEN 1058  // 1058..1062: tooltips of buttons 401..405
#define IDS_TIP_START_STOP 1059
#define IDS_TIP_ALERT 1060
#define IDS_TIP_CLEAR 1061
#define IDS_TIP_STATS 1062
#define IDS_VERSION 1063
#define IDS_FREE_USE 1064
#define IDS_COPYRIGHT 1065
#define IDS_ALT_METRICS 1066
#define IDS_ALT_CHARACTERS 1068
#define IDS_ALT_CPM 1070
#define IDS_ALT_WORDS_NWC 1071
#define IDS_ALT_WORDS_TWC 1072
#define IDS_ALT_WPM_NWC 1073
#define IDS_ALT_WPM_TWC 1074
#define IDS_HINT_WORD_LISTS 1075
#define IDS_HINT_CUSTOM 1076
#define IDS_HINT_CUSTOM_EMPTY 1077
#define IDS_HINT_TEST 1078
#define IDS_STATS_HINT_QUESTION 1079
#define IDS_STATS_HINT_STOP 1080
#define IDS_STATS_HINT_NOTE 1081
#define IDS_CUSTOM_HINT_QUESTION 1082
#define IDS_CUSTOM_HINT_STOP 1083
#define IDS_CUSTOM_HINT_NOTE 1084
#define IDS_LEGEND_HINT 1085
// Progress window
#define IDS_PROGRESS_TITLE 1200
#define IDS_PROGRESS_SPEED 1201
#define IDS_PROGRESS_KEYS 1202
#define IDS_PROGRESS_MISTAKES 1203
#define IDS_PROGRESS_EXPECTED 1204
#define IDS_PROGRESS_TYPED_INSTEAD 1205
#define IDS_PROGRESS_TIMES 1206
#define IDS_PROGRESS_EMPTY 1207
#define IDS_PROGRESS_DRILL 1208
#define IDS_PROGRESS_REPLACE 1209
#define IDS_PROGRESS_READ_ONLY 1210
#define IDS_PROGRESS_SKIPPED 1211
#define IDS_PROGRESS_NO_WEAK_KEYS 1212
#define IDS_PROGRESS_CPM 1213
#define IDS_PROGRESS_WPM 1214
#define IDS_PROGRESS_ACCURACY 1215
#define IDS_PROGRESS_AVERAGE 1216
#define IDS_PROGRESS_KEY_HINT 1217
#define IDS_PROGRESS_PRESSES 1218
#define IDS_PROGRESS_ERRORS 1219
#define IDS_PROGRESS_RATE 1220
#define IDS_PROGRESS_MEAN_TIME 1221
#define IDS_PROGRESS_LEFT_HAND 1222
#define IDS_PROGRESS_RIGHT_HAND 1223
#define IDS_PROGRESS_NOT_TYPED 1224
#define IDS_PROGRESS_WRITE_FAILED 1225
#define IDS_PROGRESS_TESTS_SHOWN 1226
#define IDS_PROGRESS_NO_MISTAKES 1227
#define IDS_PROGRESS_ERROR_SCALE 1228
#define IDS_PROGRESS_NO_WORDS 1229
#define IDS_PROGRESS_FIRST IDS_PROGRESS_TITLE
#define IDS_PROGRESS_LAST IDS_PROGRESS_NO_WORDS

#define IDS_STOP_TEST 10211
#define IDS_DISABLE_ALERT 10221
#define IDS_ENABLE_ALERT 10222

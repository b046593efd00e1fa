// Changing the language while the trainer runs.
#pragma once

class MainFrame;

// The whole switch for commands 406, 407 and 408: setting, title, locale,
// menu, screen texts and lists, tooltips and keyboard layout; it ends by
// clearing the typing area. Any other value only clears the typing area.
void App_SwitchLanguage(MainFrame& frame, int language);
// Sets the tooltips of the five toolbar buttons in the language.
void App_LocalizeToolTips(MainFrame& frame, int language);
// Sets the check marks of View > Toolbar and View > Status Bar from the
// visibility of the two bars.
void App_SyncViewMenu(MainFrame& frame);

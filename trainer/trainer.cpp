/*
 * Reads and writes the settings record and its state through the XML functions.
 */
#include "trainer/trainer.h"

void Trainer::LoadSettings() { App_XMLReadSettings(AppSettings, AppSettingsState); }

void Trainer::SaveSettings() const { App_XMLWriteSettings(AppSettings, AppSettingsState); }

// The trainer of one run: the settings record and the sessions of the drill
// modes, the test mode and the learner's progress. The program makes one
// and hands it to the windows that show it; a test makes its own.
#pragma once

#include <memory>

#include "drill/drill_session.h"
#include "lessons/lesson_text.h"
#include "progress/test_progress.h"
#include "settings/app_settings.h"
#include "settings/settings_model.h"
#include "typingtest/test_session.h"

struct Trainer {
  AppSettingsRecord AppSettings;
  // The values at load and the sample text path, beside the record.
  SettingsState AppSettingsState;
  DrillSession AppDrill;
  TestSession AppTest;
  ProgressSession AppProgress;
  // The lessons' file could not be written and the learner was told: once
  // a run, since every later lesson would fail the same way.
  bool LessonsSaveFailureShown = false;
  bool LessonsWordBaseFailureShown = false;
  bool LessonsLayoutProblemsShown = false;
  // The lessons' words of a language, read on the first visit to Lessons
  // and kept for the later ones (a language switch reads the other's).
  std::shared_ptr<const LessonWords> LessonWordsCache;
  int LessonWordsLanguage = 0;

  // "Settings.xml" of the current directory into the record (and the trace
  // switch), the first thing a run does.
  void LoadSettings();
  // The changed values back into it, when the run ends.
  void SaveSettings() const;
};

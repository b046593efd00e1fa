// Figures of a language's course, for the course report (kwcourse) and the
// tests that hold the course to them: for each lesson its new keys, the
// share of the reference prose a learner can type after it, and, over many
// of its texts, the share of real words, of different words and of the
// commonest word.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lessons/course.h"
#include "lessons/lesson_text.h"

struct LessonFigures {
  std::u16string id;
  LessonKind kind = LessonKind::Letters;
  std::u16string chars;     // what it brings
  double typable = 0;       // of the reference prose's running words, typable after it
  double real = 0;          // of a text's words, words of the word base (mean over the texts)
  double different = 0;     // of a text's words, different ones (mean)
  double commonest = 0;     // the commonest word's share of a text (mean)
  double worstCommonest = 0;
  double worstDifferent = 1;
  double worstReal = 1;
  size_t characters = 0;    // of a text, mean
};

struct CourseFigures {
  std::vector<LessonFigures> lessons;
  std::u16string untaught;  // what the layout types for the language and no lesson brings
};

// texts texts a lesson at the normal length for the default target.
CourseFigures Lessons_CourseFigures(const Course& course, const LessonWords& words,
                                    const std::vector<std::u16string>& referenceProse, size_t texts);

// The report as Markdown: a table a language.
std::string Lessons_CourseReport(const Course& course, const CourseFigures& figures);

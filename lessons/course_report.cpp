/*
 * Measures how well a course's generated texts serve each lesson, then renders those figures as a
 * Markdown table. Lessons_CourseFigures walks the course lessons in order and, for each one,
 * scores reference prose against the letters unlocked so far. It then generates a number of texts
 * with Lessons_MakeText and averages their word statistics. Lessons_CourseReport turns the
 * resulting CourseFigures into one table row per lesson. Its rows line up with the course only
 * when the figures come from that same course.
 */
#include "lessons/course_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_set>

#include "base/languages.h"
#include "base/text.h"
#include "lessons/lesson_session.h"

namespace {

// Rounds to a whole percent, so a share of 0.456 prints as "46 %".
std::string Percent(double share) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f %%", share * 100);
  return buffer;
}

// Spaces the characters apart and escapes Markdown-active ones with a backslash, so "a|" becomes
// "a \|".
std::string Chars(const std::u16string& chars) {
  std::u16string spaced;
  for (char16_t c : chars) {
    if (!spaced.empty()) spaced += u' ';
    // Markdown: a bar ends a cell, a back-quote opens code.
    if (c == u'|' || c == u'`' || c == u'\\' || c == u'*' || c == u'_' || c == u'<') spaced += u'\\';
    spaced += c;
  }
  return Utf16ToUtf8(spaced);
}

}  // namespace

CourseFigures Lessons_CourseFigures(const Course& course, const LessonWords& words,
                                    const std::vector<std::u16string>& referenceProse, size_t texts) {
  CourseFigures out;
  const std::unordered_set<std::u16string> base(words.words.begin(), words.words.end());
  std::vector<std::u16string> reference;
  for (const std::u16string& text : referenceProse)
    for (const std::u16string& w : Lessons_TextWords(text)) reference.push_back(w);
  std::u16string taught;
  for (size_t i = 0; i < course.lessons.size(); ++i) {
    const Lesson& lesson = course.lessons[i];
    LessonFigures f;
    f.id = lesson.id;
    f.kind = lesson.kind;
    f.chars = lesson.chars;
    taught += lesson.chars;
    // Only Letters lessons count here, so capitals, marks and digits never make a reference word
    // typable.
    const std::u16string letters = course.UnlockedLetters(i);
    size_t typable = 0;
    for (const std::u16string& w : reference)
      if (std::all_of(w.begin(), w.end(), [&](char16_t c) { return letters.find(c) != std::u16string::npos; }))
        ++typable;
    // Typable is the share of reference words whose every character is among the unlocked letters;
    // it is zero when there is no reference prose.
    f.typable = reference.empty() ? 0 : static_cast<double>(typable) / reference.size();
    size_t counted = 0;
    for (size_t t = 0; t < texts; ++t) {
      LessonTextOptions options;
      options.length = Lessons_TextLength(kDefaultTargetCpm, kNormalLessonMinutes);
      // Fixed arithmetic gives each text and lesson its own repeatable seed; for example, t = 1
      // and i = 2 add 7921 to the base.
      options.seed = 0x5EED0000 + t * 7919 + i;
      const std::u16string text = Lessons_MakeText(course, i, words, options);
      f.characters += text.size();
      // A letter an apostrophe cuts off (l'arbre, it's, don't) is no word.
      std::vector<std::u16string> ws = Lessons_TextWords(text);
      // Single-character words count only when the base word list has them.
      ws.erase(std::remove_if(ws.begin(), ws.end(),
                              [&](const std::u16string& w) { return w.size() == 1 && !base.count(w); }),
               ws.end());
      if (ws.empty()) continue;
      std::map<std::u16string, size_t> counts;
      size_t real = 0;
      for (const std::u16string& w : ws) {
        ++counts[w];
        if (base.count(w)) ++real;
      }
      size_t top = 0;
      for (const auto& entry : counts) top = std::max(top, entry.second);
      // real is the share of words found in the base list, different is the share of distinct
      // words, and commonest is the share of the most repeated word.
      const double r = static_cast<double>(real) / ws.size(), d = static_cast<double>(counts.size()) / ws.size(),
                   c = static_cast<double>(top) / ws.size();
      f.real += r;
      f.different += d;
      f.commonest += c;
      f.worstReal = std::min(f.worstReal, r);
      f.worstDifferent = std::min(f.worstDifferent, d);
      f.worstCommonest = std::max(f.worstCommonest, c);
      ++counted;
    }
    // Word averages divide by the texts that had words, while the character count below divides by
    // all texts with integer division.
    if (counted) {
      f.real /= counted;
      f.different /= counted;
      f.commonest /= counted;
    }
    if (texts) f.characters /= texts;
    out.lessons.push_back(f);
  }
  // Every character a key types alone (the dead keys' own come only with a
  // letter), and the letters the language writes after a dead key.
  const KeyboardLayout& layout = *course.layout;
  std::u16string typed;
  for (size_t r = 0; r < layout.rowCount; ++r)
    for (size_t k = 0; k < layout.rows[r].count; ++k) {
      const KeyCap& key = layout.rows[r].keys[k];
      // A character with more than one stroke is a dead key's own, so it is left out here.
      for (char16_t c : {key.unshifted, key.shifted, key.altgr, key.shiftAltgr})
        if (c > u' ' && Progress_Keystrokes(layout, c).size() == 1) typed += c;
    }
  if (course.language == LangFrench) typed += u"\x00EA\x00E2\x00EE\x00F4\x00FB\x00EB\x00EF\x00FC";
  // The untaught characters keep the order of the keys and appear once each.
  for (char16_t c : typed)
    if (taught.find(c) == std::u16string::npos && out.untaught.find(c) == std::u16string::npos) out.untaught += c;
  return out;
}

std::string Lessons_CourseReport(const Course& course, const CourseFigures& figures) {
  // Indexed by LessonKind's value, so this list must keep the enum's order and length.
  static const char* const kinds[] = {"letters", "capitals", "marks", "digits", "symbols", "review", "prose", "practice"};
  std::string out = "| lesson | brings | typable prose | real words | different | commonest (worst) | characters |\n"
                    "| ---: | --- | ---: | ---: | ---: | ---: | ---: |\n";
  // Review rows leave the number cell empty, since Number gives a review the number of the lesson
  // before it.
  for (size_t i = 0; i < figures.lessons.size(); ++i) {
    const LessonFigures& f = figures.lessons[i];
    std::string brings = kinds[static_cast<int>(f.kind)];
    if (!f.chars.empty()) brings += " " + Chars(f.chars);
    char line[512];
    std::snprintf(line, sizeof line, "| %s | %s | %s | %s | %s | %s (%s) | %zu |\n",
                  f.kind == LessonKind::Review ? "" : std::to_string(course.Number(i)).c_str(), brings.c_str(),
                  Percent(f.typable).c_str(), Percent(f.real).c_str(), Percent(f.different).c_str(),
                  Percent(f.commonest).c_str(), Percent(f.worstCommonest).c_str(), f.characters);
    out += line;
  }
  out += "\nCharacters of the layout that no lesson teaches: " +
         (figures.untaught.empty() ? std::string("none") : Chars(figures.untaught)) + "\n";
  return out;
}

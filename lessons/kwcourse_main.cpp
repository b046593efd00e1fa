// kwcourse: the course report. For each language and each of its keyboards, each lesson's new keys,
// the share of the reference prose (the shipped sample texts) typable after
// it, and over many texts the shares of real words, different words and the
// commonest word; then what the layout types that no lesson teaches.
//
//   kwcourse [data folder] [texts a lesson]     (defaults: the source tree's data/, 40)
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/languages.h"
#include "base/text.h"
#include "lessons/course_report.h"
#include "lessons/lesson_session.h"
#include "lessons/word_base.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample texts: UTF-16 little-endian after their mark.
std::vector<std::u16string> SampleTexts(const std::string& folder) {
  std::vector<std::u16string> texts;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return texts;
  std::vector<std::string> names;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".txt") names.push_back(name);
  }
  closedir(dir);
  for (const std::string& name : names) {
    const std::string bytes = Read(folder + "/" + name);
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE)
      continue;
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    texts.push_back(text);
  }
  return texts;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string data = argc > 1 ? argv[1] : KW_SOURCE_DIR "/data";
  const size_t texts = argc > 2 ? static_cast<size_t>(std::atoi(argv[2])) : 40;
  std::printf("# The lessons' course\n\nMade by `./kw course` (%zu texts a lesson, normal length, target %d CPM).\n"
              "*Typable prose*: the share of the running words of the shipped sample texts that the letters "
              "open after the lesson can type. *Real words*, *different*, *commonest*: shares of the words of "
              "one text (means over the texts; the worst text in brackets).\n",
              texts, kDefaultTargetCpm);
  for (int language : {LangEnglish, LangFrench, LangRussian}) {
    const std::string code = Utf16ToUtf8(App_LanguageRow(language).code);
    LessonWords words;
    const bool base = Lessons_ParseWordList(Read(data + "/" + code + "/Lessons/Words.txt"), words.words);
    Lessons_ParseWordList(Read(data + "/" + code + "/Lessons/Sentences.txt"), words.sentences);
    Lessons_PrepareWords(words);
    const std::vector<std::u16string> samples = SampleTexts(data + "/" + code + "/Tests");
    // The standard keyboard first, then the others of the language.
    for (const KeyboardLayout* layout : Progress_Keyboards(language)) {
      const Course& course = Lessons_CourseOf(*layout);
      const CourseFigures figures = Lessons_CourseFigures(course, words, samples, texts);
      std::printf("\n## %s (%s, %zu lessons, a word base of %zu words and %zu sentences%s)\n\n",
                  Utf16ToUtf8(layout->id).c_str(), Utf16ToUtf8(layout->name).c_str(), course.lessons.size(),
                  words.words.size(), words.sentences.size(), base ? "" : ": missing");
      std::fputs(Lessons_CourseReport(course, figures).c_str(), stdout);
    }
  }
  return 0;
}

// The Lessons screen built by the trainer's start-up and its commands: the
// lesson typed with real WM_CHARs, the controls and the files read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "lessons/lesson_messages.h"
#include "lessons/lesson_progress.h"
#include "progress/key_stats.h"
#include "resources/resource.h"
#include "testing/testutil.h"
#include "testing/training_fakes.h"
#include "testing/wintest_fixture_win.h"
#include "win32/desktop_win.h"
#include "win32/wide_string_win.h"
#include "windows/strings_win.h"
#include "windows/lessons_screen_win.h"

namespace {

using namespace kwwintest;

// Message boxes recorded and answered.
class Boxes : public Desktop {
 public:
  std::vector<std::wstring> shown;
  int answer = IDNO;
  void Open(const wchar_t*, const wchar_t*) override {}
  int ShowMessage(HWND, const wchar_t* text, const wchar_t*, UINT) override {
    shown.push_back(text);
    return answer;
  }
};

class LessonsScreenTest : public TrainerTest {
 protected:
  kwfake::JudgeHost clock_;
  Boxes boxes_;
  std::unique_ptr<DesktopReplacement> desktop_;

  void SetUp() override {
    TrainerTest::SetUp();
    desktop_ = std::make_unique<DesktopReplacement>(boxes_);
    clock_.step = 100;  // 600 keystrokes a minute: above the default target
  }
  void TearDown() override {
    TrainerTest::TearDown();
    desktop_.reset();
  }

  // Installs, lets the test put files in place, then starts in mode 5.
  void StartLessons(int language = LangEnglish) {
    InstallOptions o;
    o.mode = ModeLessons;
    o.language = language;
    Install(o);
    Launch();
    AppScreen.System.replacement = &clock_;
  }
  void Relaunch() {
    CloseTrainer();
    ResetTrainerState();
    Launch();
    AppScreen.System.replacement = &clock_;
  }
  LessonsScreen& Screen() const { return dynamic_cast<LessonsScreen&>(*AppScreen.screen); }
  HWND Control(int id) const { return GetDlgItem(AppScreen.MainWindow, id); }
  std::wstring ControlText(int id) const { return WindowText(Control(id)); }

  // The lesson text as typed: each line end is one Enter.
  static std::wstring Keys(const std::wstring& text) {
    std::wstring keys;
    for (wchar_t c : text)
      if (c != L'\n') keys += c;
    return keys;
  }
  // Types the text on screen, with a wrong key before every other
  // character when sloppy (erased again).
  void TypeLesson(bool sloppy = false) {
    const std::wstring keys = Keys(ControlText(IDC_LESSON_TEXT));
    ASSERT_FALSE(keys.empty());
    HWND area = Control(IDC_TYPING_AREA);
    for (size_t i = 0; i < keys.size(); ++i) {
      if (sloppy && i % 2 == 0) TypeKeys(area, L"\\\b");
      TypeKeys(area, keys.substr(i, 1));
    }
    // The lesson ends on a posted message, once the last character shows.
    ASSERT_TRUE(PumpUntil([&] { return !Screen().Session().Finished(); }));
  }
  size_t LessonIndex() const { return Screen().Session().Index(); }
};

TEST_F(LessonsScreenTest, StartsOnLessonOneWithTheNextKeyNamedAndMarked) {
  StartLessons();
  EXPECT_EQ(AppSettings.Mode, ModeLessons);
  EXPECT_TRUE(IsGrayed(IDM_LESSONS));
  EXPECT_EQ(CommandText(IDM_LESSONS), L"&Lessons\tCtrl+K");
  EXPECT_EQ(GetFocus(), Control(IDC_TYPING_AREA));
  EXPECT_EQ(LessonIndex(), 0u);
  EXPECT_EQ(ControlText(IDC_LESSON_TARGET), L"100");
  const std::wstring text = ControlText(IDC_LESSON_TEXT);
  ASSERT_FALSE(text.empty());
  // Lesson 1 is typed on the index fingers' home-row keys and the space.
  for (wchar_t c : Keys(text)) EXPECT_NE(std::wstring(L"fghj \r").find(c), std::wstring::npos) << c;
  const std::wstring first(1, text[0]);
  const std::wstring finger = text[0] == L'f' || text[0] == L'g' ? L"left index finger" : L"right index finger";
  EXPECT_EQ(ControlText(IDC_LESSON_NEXT), L"Next: " + first + L", " + finger);
  LessonKeyboard& board = Screen().Keyboard();
  ASSERT_GE(board.NextKey(), 0);
  EXPECT_EQ(board.Keys()[board.NextKey()].cap->unshifted, text[0]);
  EXPECT_EQ(board.ShiftKey(), -1);
}

TEST_F(LessonsScreenTest, AKeystrokeRepaintsOnlyTheKeysWhoseMarkChanged) {
  StartLessons();
  LessonKeyboard& board = Screen().Keyboard();
  UpdateWindow(board.Window());
  HWND area = Control(IDC_TYPING_AREA);
  const std::wstring keys = Keys(ControlText(IDC_LESSON_TEXT));
  // A key whose next key differs: only the two keys' boxes are painted.
  size_t at = 0;
  while (at + 1 < keys.size() && keys[at] == keys[at + 1]) TypeKeys(area, keys.substr(at++, 1));
  UpdateWindow(board.Window());
  const int before = board.Paints();
  const RECT from = board.Keys()[board.NextKey()].rect;
  // A point of a key's face clear of its caption, its outline and its band.
  auto face = [&](const RECT& r) {
    HDC dc = GetDC(board.Window());
    const COLORREF colour = GetPixel(dc, r.left + (r.right - r.left) / 5, (r.top + r.bottom) / 2);
    ReleaseDC(board.Window(), dc);
    return colour;
  };
  const COLORREF nextColour = face(from);
  TypeKeys(area, keys.substr(at, 1));
  UpdateWindow(board.Window());
  EXPECT_EQ(board.Paints(), before + 1);
  const RECT to = board.Keys()[board.NextKey()].rect;
  // The keys drawn again show their new marks.
  EXPECT_EQ(face(to), nextColour);
  EXPECT_NE(face(from), nextColour);
  RECT both;
  UnionRect(&both, &from, &to);
  InflateRect(&both, 8, 8);
  RECT painted = board.LastPaintArea();
  RECT within;
  UnionRect(&within, &both, &painted);
  EXPECT_TRUE(EqualRect(&within, &both)) << painted.left << "," << painted.right;
  RECT client;
  GetClientRect(board.Window(), &client);
  EXPECT_LT(painted.right - painted.left, client.right - client.left);

  // A wrong key flashes, and Backspace is named next.
  TypeKeys(area, L"q");
  const int q = board.FlashedKey();
  ASSERT_GE(q, 0);
  EXPECT_EQ(board.Keys()[q].cap->unshifted, L'q');
  EXPECT_EQ(board.Keys()[board.NextKey()].cap->role, KeyRole::Backspace);
  EXPECT_EQ(ControlText(IDC_LESSON_NEXT), L"Next: Backspace, right little finger");
}

// On AZERTY, ê is the dead key ^ then e (Windows sends WM_DEADCHAR '^', then
// WM_CHAR 'ê') and @ is AltGr with the à key: the keyboard marks the ^ key,
// then the e key, then AltGr and the à key; each character is judged right.
TEST_F(LessonsScreenTest, ADeadKeyLetterAndAnAltGrCharacterAreMarkedInTurnAndJudged) {
  StartLessons(LangFrench);
  Screen().StartText(u"\u00EA@f");
  LessonKeyboard& board = Screen().Keyboard();
  HWND area = Control(IDC_TYPING_AREA);
  UpdateWindow(board.Window());
  // A key's colour at a point of its face clear of its characters and
  // outline, given as fractions of its box.
  auto face = [&](int index, double fx, double fy) {
    const RECT r = board.Keys()[index].rect;
    HDC dc = GetDC(board.Window());
    const COLORREF colour = GetPixel(dc, r.left + static_cast<int>((r.right - r.left) * fx),
                                     r.top + static_cast<int>((r.bottom - r.top) * fy));
    ReleaseDC(board.Window(), dc);
    return colour;
  };
  auto marked = [&]() { return board.Keys()[board.NextKey()].cap; };
  // lParam of a key message: one repeat and the key's scan code.
  auto withScan = [](UINT scan) { return static_cast<LPARAM>(1 | (scan << 16)); };

  ASSERT_GE(board.NextKey(), 0);
  EXPECT_EQ(marked()->unshifted, u'^');
  EXPECT_EQ(board.ShiftKey(), -1);
  EXPECT_EQ(board.AltGrKey(), -1);
  EXPECT_EQ(ControlText(IDC_LESSON_NEXT), L"Suivante : \u00EA (^ puis e), auriculaire droit");
  const int deadKey = board.NextKey();
  const COLORREF nextColour = face(deadKey, 0.5, 0.5);

  SendMessageW(area, WM_DEADCHAR, u'^', withScan(0x1A));
  UpdateWindow(board.Window());
  ASSERT_GE(board.NextKey(), 0);
  EXPECT_EQ(marked()->unshifted, u'e');
  EXPECT_EQ(face(board.NextKey(), 0.2, 0.5), nextColour);
  EXPECT_NE(face(deadKey, 0.5, 0.5), nextColour);
  EXPECT_EQ(ControlText(IDC_LESSON_NEXT), L"Suivante : \u00EA (^ puis e), majeur gauche");
  EXPECT_EQ(WindowText(area), L"");

  SendMessageW(area, WM_CHAR, u'\u00EA', withScan(0x12));
  UpdateWindow(board.Window());
  EXPECT_EQ(WindowText(area), L"\u00EA");
  EXPECT_EQ(Screen().Session().Typed(), u"\u00EA");
  EXPECT_EQ(Screen().Session().Mistakes(), 0u);
  ASSERT_GE(board.NextKey(), 0);
  EXPECT_EQ(marked()->unshifted, u'\u00E0');
  ASSERT_GE(board.AltGrKey(), 0);
  EXPECT_EQ(board.Keys()[board.AltGrKey()].cap->role, KeyRole::AltGr);
  EXPECT_EQ(board.ShiftKey(), -1);
  // The AltGr key is marked as the Shift of a capital is: above its caption.
  const int altgr = board.AltGrKey();
  EXPECT_EQ(face(altgr, 0.5, 0.2), nextColour);
  EXPECT_EQ(ControlText(IDC_LESSON_NEXT), L"Suivante : @ (Alt Gr + \u00E0), pouce droit et auriculaire droit");

  SendMessageW(area, WM_CHAR, u'@', withScan(0x0B));
  UpdateWindow(board.Window());
  EXPECT_EQ(WindowText(area), L"\u00EA@");
  EXPECT_EQ(Screen().Session().Mistakes(), 0u);
  EXPECT_EQ(board.AltGrKey(), -1);
  EXPECT_NE(face(altgr, 0.5, 0.2), nextColour);
  ASSERT_GE(board.NextKey(), 0);
  EXPECT_EQ(marked()->unshifted, u'f');

  // A dead key and a letter the text does not have there: judged wrong by
  // its character, the e key flashed.
  SendMessageW(area, WM_DEADCHAR, u'^', withScan(0x1A));
  SendMessageW(area, WM_CHAR, u'\u00EA', withScan(0x12));
  EXPECT_EQ(Screen().Session().Mistakes(), 1u);
  ASSERT_GE(board.FlashedKey(), 0);
  EXPECT_EQ(board.Keys()[board.FlashedKey()].cap->unshifted, u'e');
  EXPECT_EQ(board.Keys()[board.NextKey()].cap->role, KeyRole::Backspace);
}

TEST_F(LessonsScreenTest, LessonOneTypedWellOpensLessonTwoAndTheNextStartResumesThere) {
  StartLessons();
  TypeLesson();
  // The end is posted: the area took the last character first.
  EXPECT_EQ(LessonIndex(), 1u);
  const std::wstring said = ControlText(IDC_LESSON_RESULT);
  EXPECT_EQ(said.rfind(L"Speed: ", 0), 0u) << said;
  EXPECT_NE(said.find(L"CPM"), std::wstring::npos) << said;
  EXPECT_NE(said.find(L"WPM). Accuracy: 100.00%."), std::wstring::npos) << said;
  const std::u16string keys = Lessons_LessonKeys(Screen().CurrentCourse(), 1, [](int id) {
    return U16(App_LoadString(id, LangEnglish).c_str());
  });
  EXPECT_NE(said.find(L"Lesson 2 is open; it brings " + std::wstring(WStr(keys))), std::wstring::npos) << said;
  EXPECT_EQ(WindowText(Control(IDC_TYPING_AREA)), L"");
  EXPECT_EQ(SendMessageW(Control(IDC_LESSON_CHOOSER), CB_GETCOUNT, 0, 0), 2);
  EXPECT_TRUE(boxes_.shown.empty());

  // The progress file: lesson 1 and lesson 2 open by their ids, lesson 1's
  // best attempt passed; the keystrokes in the key statistics; no history.
  const Course& course = Screen().CurrentCourse();
  const std::string bytes = kwtest::ReadBytes(File(u"Lessons_EN.txt"));
  EXPECT_EQ(bytes.rfind("Keywright lessons 2\r\ntarget 100\r\nlength normal\r\nopen " +
                            Utf16ToUtf8(course.lessons[0].id) + "\r\nopen " + Utf16ToUtf8(course.lessons[1].id) +
                            "\r\nbest ",
                        0),
            0u)
      << bytes;
  EXPECT_NE(bytes.find(" 100.00 1 " + Utf16ToUtf8(course.lessons[0].id) + "\r\nday "), std::string::npos) << bytes;
  LessonProgress saved;
  ASSERT_EQ(Lessons_LoadProgress(File(u"Lessons_EN.txt"), LangEnglish, saved).outcome, LessonsLoad::Loaded);
  KeyStats stats;
  ASSERT_EQ(Progress_LoadKeyStats(File(u"KeyStats_EN.txt"), stats), KeyStatsLoad::Loaded);
  EXPECT_GT(stats.Presses(), 10u);
  EXPECT_FALSE(kwtest::Exists(File(u"History.csv")));

  Relaunch();
  EXPECT_EQ(AppSettings.Mode, ModeLessons);
  EXPECT_EQ(LessonIndex(), 1u);
  EXPECT_NE(SettingsBytes().find("<Mode>5</Mode>"), std::string::npos);
}

TEST_F(LessonsScreenTest, ManyMistakesStayOnTheLessonWithAFreshText) {
  StartLessons();
  TypeLesson(/*sloppy=*/true);
  EXPECT_EQ(LessonIndex(), 0u);
  const std::wstring said = ControlText(IDC_LESSON_RESULT);
  EXPECT_NE(said.find(L"aim for 95% accuracy"), std::wstring::npos) << said;
  LessonProgress saved;
  ASSERT_EQ(Lessons_LoadProgress(File(u"Lessons_EN.txt"), LangEnglish, saved).outcome, LessonsLoad::Loaded);
  EXPECT_TRUE(saved.open.empty());
  ASSERT_EQ(saved.best.size(), 1u);
  EXPECT_FALSE(saved.best.begin()->second.passed);
}

TEST_F(LessonsScreenTest, StartOverAsksAndGoesBackToLessonOne) {
  StartLessons();
  TypeLesson();
  ASSERT_EQ(LessonIndex(), 1u);
  boxes_.answer = IDNO;
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, MAKEWPARAM(IDC_LESSON_START_OVER, BN_CLICKED),
               reinterpret_cast<LPARAM>(Control(IDC_LESSON_START_OVER)));
  EXPECT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(LessonIndex(), 1u);
  boxes_.answer = IDYES;
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, MAKEWPARAM(IDC_LESSON_START_OVER, BN_CLICKED),
               reinterpret_cast<LPARAM>(Control(IDC_LESSON_START_OVER)));
  EXPECT_EQ(LessonIndex(), 0u);
  EXPECT_EQ(SendMessageW(Control(IDC_LESSON_CHOOSER), CB_GETCOUNT, 0, 0), 1);
  LessonProgress saved;
  ASSERT_EQ(Lessons_LoadProgress(File(u"Lessons_EN.txt"), LangEnglish, saved).outcome, LessonsLoad::Loaded);
  EXPECT_TRUE(saved.open.empty());
  EXPECT_TRUE(saved.best.empty());
}

TEST_F(LessonsScreenTest, AFileThatDoesNotReadIsKeptAsBadAndTheCourseStartsAfresh) {
  InstallOptions o;
  o.mode = ModeLessons;
  Install(o);
  kwtest::WriteBytes(File(u"Lessons_EN.txt"), "Keywright lessons 7\r\nunlocked seven\r\n");
  Launch();
  EXPECT_EQ(LessonIndex(), 0u);
  EXPECT_EQ(kwtest::ReadBytes(File(u"Lessons_EN.txt.bad")), "Keywright lessons 7\r\nunlocked seven\r\n");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].find(L"Lessons_EN.txt.bad"), std::wstring::npos) << boxes_.shown[0];
  EXPECT_NE(boxes_.shown[0].find(L"starts afresh"), std::wstring::npos) << boxes_.shown[0];
}

// A version 1 file with a line that does not read: the rest is kept (the
// keys of its lessons 1 and 2, f j d k, and the target), the file copied
// aside, and the learner told once. Today's lesson 2 brings e t: the
// learner resumes at lesson 1, the only one whose keys were all open.
TEST_F(LessonsScreenTest, ALineThatDoesNotReadIsSetAsideAndTheRestKept) {
  InstallOptions o;
  o.mode = ModeLessons;
  Install(o);
  const std::string bytes = "Keywright lessons 1\r\ntarget 120\r\nunlocked 2\r\nunlocked seven\r\n";
  kwtest::WriteBytes(File(u"Lessons_EN.txt"), bytes);
  Launch();
  EXPECT_EQ(LessonIndex(), 0u);
  EXPECT_TRUE(Lessons_IsOpen(Screen().Progress(), Screen().CurrentCourse(), 0));
  EXPECT_FALSE(Lessons_IsOpen(Screen().Progress(), Screen().CurrentCourse(), 1));
  EXPECT_EQ(ControlText(IDC_LESSON_TARGET), L"120");
  EXPECT_EQ(kwtest::ReadBytes(File(u"Lessons_EN.txt.bad")), bytes);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0], L"Some lines of your lesson file did not read. The file was copied to Lessons_EN.txt.bad; "
                             L"the rest of your progress is kept.");
}

// The length chosen gives texts of about 1, 2 or 4 minutes at the target
// (never less than at 100 CPM), is kept with the progress, and a review
// brings every key of the lessons before it.
TEST_F(LessonsScreenTest, TheLengthChosenAndTheReviewText) {
  InstallOptions o;
  o.mode = ModeLessons;
  Install(o);
  const Course& course = Lessons_Course(LangEnglish);
  size_t review = 0;
  while (course.lessons[review].kind != LessonKind::Review) ++review;
  kwtest::WriteBytes(File(u"Lessons_EN.txt"), "Keywright lessons 2\r\ntarget 60\r\nlength normal\r\nopen " +
                                                  Utf16ToUtf8(course.lessons[review].id) + "\r\n");
  Launch();
  ASSERT_EQ(LessonIndex(), review);
  const std::wstring text = Keys(ControlText(IDC_LESSON_TEXT));
  for (char16_t c : course.Unlocked(review)) EXPECT_NE(text.find(static_cast<wchar_t>(c)), std::wstring::npos) << c;

  HWND length = Control(IDC_LESSON_LENGTH);
  ASSERT_EQ(SendMessageW(length, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(length, CB_GETCURSEL, 0, 0), 1);
  const auto choose = [&](int item) {
    SendMessageW(length, CB_SETCURSEL, item, 0);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, MAKEWPARAM(IDC_LESSON_LENGTH, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(length));
  };
  choose(0);
  const size_t shortText = Keys(ControlText(IDC_LESSON_TEXT)).size();
  choose(2);
  const size_t longText = Keys(ControlText(IDC_LESSON_TEXT)).size();
  EXPECT_EQ(LessonIndex(), review);
  // A review runs on until it has every key: compare on a lesson of letters.
  SendMessageW(Control(IDC_LESSON_CHOOSER), CB_SETCURSEL, 0, 0);
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, MAKEWPARAM(IDC_LESSON_CHOOSER, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Control(IDC_LESSON_CHOOSER)));
  ASSERT_EQ(LessonIndex(), 0u);
  const size_t longLetters = Keys(ControlText(IDC_LESSON_TEXT)).size();
  EXPECT_GE(longLetters, 400u);  // 4 minutes at 100 CPM: the target of 60 is below the floor
  EXPECT_LT(longLetters, 440u);
  choose(0);
  const size_t shortLetters = Keys(ControlText(IDC_LESSON_TEXT)).size();
  EXPECT_GE(shortLetters, 100u);
  EXPECT_LT(shortLetters, 140u);
  EXPECT_GT(longText, shortText);
  EXPECT_NE(kwtest::ReadBytes(File(u"Lessons_EN.txt")).find("length short\r\n"), std::string::npos);
  Relaunch();
  EXPECT_EQ(SendMessageW(Control(IDC_LESSON_LENGTH), CB_GETCURSEL, 0, 0), 0);
}

// Lessons open need not follow each other: the chooser lists the open ones
// and starts the one picked.
TEST_F(LessonsScreenTest, TheChooserListsTheOpenLessonsAndStartsThePickedOne) {
  InstallOptions o;
  o.mode = ModeLessons;
  Install(o);
  const Course& course = Lessons_Course(LangEnglish);
  kwtest::WriteBytes(File(u"Lessons_EN.txt"), "Keywright lessons 2\r\ntarget 100\r\nlength normal\r\nopen " +
                                                  Utf16ToUtf8(course.lessons[2].id) + "\r\n");
  Launch();
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(LessonIndex(), 2u);
  HWND chooser = Control(IDC_LESSON_CHOOSER);
  ASSERT_EQ(SendMessageW(chooser, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(chooser, CB_GETCURSEL, 0, 0), 1);
  const auto pick = [&](int item) {
    SendMessageW(chooser, CB_SETCURSEL, item, 0);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, MAKEWPARAM(IDC_LESSON_CHOOSER, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(chooser));
  };
  pick(0);
  EXPECT_EQ(LessonIndex(), 0u);
  pick(1);
  EXPECT_EQ(LessonIndex(), 2u);
  EXPECT_NE(ControlText(IDC_LESSON_KEYS).find(WStr(Lessons_LessonKeys(course, 2, [](int id) {
              return U16(App_LoadString(id, LangEnglish).c_str());
            }))),
            std::wstring::npos);
}

TEST_F(LessonsScreenTest, AFileThatCannotBeWrittenIsToldOnceAndLessonsStillWork) {
  InstallOptions o;
  o.mode = ModeLessons;
  Install(o);
  // A folder where the file should be: it can be neither read nor replaced.
  dir_->MakeDirs(u"Lessons_EN.txt");
  Launch();
  AppScreen.System.replacement = &clock_;
  TypeLesson();
  EXPECT_EQ(LessonIndex(), 1u);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].find(L"read-only"), std::wstring::npos) << boxes_.shown[0];
  TypeLesson();
  EXPECT_EQ(boxes_.shown.size(), 1u);
}

TEST_F(LessonsScreenTest, LanguageSwitchRebuildsTheScreenForTheNewCourse) {
  StartLessons();
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_RUSSIAN, 0);
  Pump();
  ASSERT_EQ(AppSettings.Language, LangRussian);
  EXPECT_EQ(Screen().CurrentCourse().language, LangRussian);
  EXPECT_EQ(CommandText(IDM_LESSONS), L"&Уроки\tCtrl+K");
  const std::wstring text = ControlText(IDC_LESSON_TEXT);
  for (wchar_t c : Keys(text)) EXPECT_NE(std::wstring(L"апро \r").find(c), std::wstring::npos) << c;
  EXPECT_EQ(ControlText(IDC_LESSON_NEXT).rfind(L"Далее", 0), 0u) << ControlText(IDC_LESSON_NEXT);
  AppScreen.System.replacement = &clock_;
  TypeLesson();
  EXPECT_EQ(LessonIndex(), 1u);
  EXPECT_TRUE(kwtest::Exists(File(u"Lessons_RU.txt")));
  EXPECT_FALSE(kwtest::Exists(File(u"Lessons_EN.txt")));
}

}  // namespace

// Dvorak chosen: its own course (lesson 1 is u i d h, its index fingers'
// home-row keys), the next key marked at its Dvorak place (read from the
// screen's pixels), the choice kept in the standard keyboard's file and the
// lessons typed in Dvorak's own; QWERTY chosen again finds its own place.
TEST_F(LessonsScreenTest, AnotherKeyboardChosenTeachesItsKeysAndKeepsItsOwnProgress) {
  StartLessons();
  HWND choice = Control(IDC_LESSON_LAYOUT);
  ASSERT_TRUE(choice);
  EXPECT_EQ(ControlText(IDC_LESSON_LAYOUT_LABEL), L"Keyboard:");
  EXPECT_EQ(SendMessageW(choice, CB_GETCURSEL, 0, 0), 0);
  const LRESULT dvorak = SendMessageW(choice, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(L"Dvorak"));
  ASSERT_GT(dvorak, 0);
  auto choose = [&](LRESULT item) {
    SendMessageW(choice, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, MAKEWPARAM(IDC_LESSON_LAYOUT, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(choice));
    Pump();
  };
  choose(dvorak);
  ASSERT_EQ(std::u16string(Screen().CurrentCourse().layout->id), u"EN-DVORAK");
  EXPECT_EQ(GetFocus(), Control(IDC_TYPING_AREA));
  EXPECT_EQ(LessonIndex(), 0u);
  const std::wstring text = ControlText(IDC_LESSON_TEXT);
  for (wchar_t c : Keys(text)) EXPECT_NE(std::wstring(L"uidh \r").find(c), std::wstring::npos) << c;

  // The next key is painted at its place on Dvorak's home row: after Caps
  // Lock, the fourth to the seventh key (u i d h), where QWERTY has f g h j.
  LessonKeyboard& board = Screen().Keyboard();
  UpdateWindow(board.Window());
  ASSERT_GE(board.NextKey(), 0);
  const PlacedKey& next = board.Keys()[board.NextKey()];
  EXPECT_EQ(next.cap->unshifted, text[0]);
  const KeyPlace place = Lessons_KeyPlace(*Screen().CurrentCourse().layout, next.cap);
  EXPECT_EQ(place.row, 2);
  EXPECT_EQ(place.column, 4 + static_cast<int>(std::wstring(L"uidh").find(text[0])));
  auto face = [&](const RECT& r) {
    HDC dc = GetDC(board.Window());
    const COLORREF colour = GetPixel(dc, r.left + (r.right - r.left) / 5, (r.top + r.bottom) / 2);
    ReleaseDC(board.Window(), dc);
    return colour;
  };
  const COLORREF marked = face(next.rect);
  int markedKeys = 0;
  for (const PlacedKey& key : board.Keys())
    if (key.row == 2 && face(key.rect) == marked) ++markedKeys;
  EXPECT_EQ(markedKeys, 1);

  TypeLesson();
  EXPECT_EQ(LessonIndex(), 1u);
  LessonProgress standard, own;
  EXPECT_EQ(Lessons_LoadProgress(File(u"Lessons_EN.txt"), LangEnglish, standard).outcome, LessonsLoad::Loaded);
  EXPECT_EQ(standard.layout, u"EN-DVORAK");
  EXPECT_TRUE(standard.best.empty());
  ASSERT_EQ(Lessons_LoadProgress(File(u"Lessons_EN-DVORAK.txt"), LangEnglish, own).outcome, LessonsLoad::Loaded);
  EXPECT_TRUE(own.layout.empty());
  EXPECT_EQ(own.best.count(u"uidh"), 1u);

  // A new run opens on Dvorak where the learner left it.
  Relaunch();
  EXPECT_EQ(std::u16string(Screen().CurrentCourse().layout->id), u"EN-DVORAK");
  EXPECT_EQ(LessonIndex(), 1u);
  EXPECT_EQ(SendMessageW(Control(IDC_LESSON_LAYOUT), CB_GETCURSEL, 0, 0), dvorak);
  // QWERTY again: its own course from its own first lesson.
  choice = Control(IDC_LESSON_LAYOUT);
  choose(0);
  EXPECT_EQ(Screen().CurrentCourse().layout, &Progress_Keyboard(LangEnglish));
  EXPECT_EQ(LessonIndex(), 0u);
  for (wchar_t c : Keys(ControlText(IDC_LESSON_TEXT))) EXPECT_NE(std::wstring(L"fghj \r").find(c), std::wstring::npos);
  ASSERT_EQ(Lessons_LoadProgress(File(u"Lessons_EN.txt"), LangEnglish, standard).outcome, LessonsLoad::Loaded);
  EXPECT_EQ(standard.layout, u"EN");
}

// A layout file of the learner's own (the shipped example's Workman lines,
// the '#' before them taken away) is offered after the built-in keyboards
// and teaches on its keys; a file that does not read is named with its line
// and reason, once, and nothing else changes.
TEST_F(LessonsScreenTest, ALayoutFileOfTheLearnersOwnIsOfferedAndABadOneNamed) {
  const std::string example = kwtest::ReadBytes(kwtest::SourceDir() + u"\\data\\Layouts\\Example.txt");
  ASSERT_FALSE(example.empty());
  const std::string workman = kwtest::UncommentedExampleLayout();
  InstallOptions o;
  o.mode = ModeLessons;
  Install(o);
  dir_->MakeDirs(u"Layouts");
  kwtest::WriteBytes(File(u"Layouts\\Example.txt"), example);
  kwtest::WriteBytes(File(u"Layouts\\Workman.txt"), workman);
  kwtest::WriteBytes(File(u"Layouts\\Broken.txt"), "name Broken\r\nlanguage EN\r\ngeometry ansi\r\nAD13 q Q left-little\r\n");
  Launch();
  AppScreen.System.replacement = &clock_;

  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].find(L"Layouts\\Broken.txt"), std::wstring::npos) << boxes_.shown[0];
  EXPECT_NE(boxes_.shown[0].find(L"line 4: "), std::wstring::npos) << boxes_.shown[0];
  EXPECT_NE(boxes_.shown[0].find(L"AD13"), std::wstring::npos) << boxes_.shown[0];
  EXPECT_EQ(std::u16string(Screen().CurrentCourse().layout->id), u"EN");

  HWND choice = Control(IDC_LESSON_LAYOUT);
  const LRESULT count = SendMessageW(choice, CB_GETCOUNT, 0, 0);
  ASSERT_EQ(count, static_cast<LRESULT>(Progress_Keyboards(LangEnglish).size() + 1));
  std::wstring last(static_cast<size_t>(SendMessageW(choice, CB_GETLBTEXTLEN, count - 1, 0)), L'\0');
  SendMessageW(choice, CB_GETLBTEXT, count - 1, reinterpret_cast<LPARAM>(&last[0]));
  EXPECT_EQ(last, L"Workman");
  SendMessageW(choice, CB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, MAKEWPARAM(IDC_LESSON_LAYOUT, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(choice));
  Pump();
  ASSERT_EQ(std::u16string(Screen().CurrentCourse().layout->id), u"EN-Workman");
  // Workman's index fingers rest on t and n, with g and y beside them.
  for (wchar_t c : Keys(ControlText(IDC_LESSON_TEXT))) EXPECT_NE(std::wstring(L"tgyn \r").find(c), std::wstring::npos) << c;
  TypeLesson();
  EXPECT_EQ(LessonIndex(), 1u);
  EXPECT_TRUE(kwtest::Exists(File(u"Layouts\\Workman.txt")));
  LessonProgress own;
  ASSERT_EQ(Lessons_LoadProgress(File(u"Lessons_EN-Workman.txt"), LangEnglish, own).outcome, LessonsLoad::Loaded);
  EXPECT_EQ(own.best.size(), 1u);

  // The file gone, the next run is on the standard keyboard; Workman's
  // progress stays in its file, and the choice in the standard one.
  DeleteFileW(reinterpret_cast<const wchar_t*>(File(u"Layouts\\Workman.txt").c_str()));
  Relaunch();
  EXPECT_EQ(std::u16string(Screen().CurrentCourse().layout->id), u"EN");
  EXPECT_EQ(boxes_.shown.size(), 2u);  // a new run names Broken.txt again
  EXPECT_TRUE(kwtest::Exists(File(u"Lessons_EN-Workman.txt")));
  LessonProgress standard;
  ASSERT_EQ(Lessons_LoadProgress(File(u"Lessons_EN.txt"), LangEnglish, standard).outcome, LessonsLoad::Loaded);
  EXPECT_EQ(standard.layout, u"EN-Workman");
}

// The first time, the lessons start on the keyboard Windows types with: the
// active layout when it is one of the language's, else one installed whose
// name its handle tells (not a layout by id, F000 and up). Wine reports the
// layout of the locale whatever the X keyboard, so the choice is fed here.
TEST(LessonsWindowsKeyboard, TheActiveLayoutThenTheInstalledOnes) {
  auto hkl = [](UINT_PTR value) { return reinterpret_cast<HKL>(value); };
  const struct {
    int language;
    const wchar_t* active;
    std::vector<HKL> installed;
    const char16_t* expected;  // null: none
  } cases[] = {
      {LangEnglish, L"00010409", {hkl(0xF0020409)}, u"EN-DVORAK"},
      {LangEnglish, L"00000809", {}, u"EN-UK"},
      {LangEnglish, L"00000419", {hkl(0x04190419), hkl(0x08090809)}, u"EN-UK"},
      {LangEnglish, L"00000419", {hkl(0x04190419), hkl(0xF0020409)}, nullptr},
      {LangRussian, L"00000409", {hkl(0x04090409), hkl(0x04190419)}, u"RU"},
      {LangRussian, L"00010419", {}, u"RU-TYPEWRITER"},
      {LangFrench, L"0000100c", {}, u"FR-CH"},
      {LangFrench, L"00000407", {hkl(0x04070407)}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.active, c.active + 8));
    const KeyboardLayout* found =
        KeyboardOfWindowsLayouts(Progress_Keyboards(c.language), c.language, c.active, c.installed);
    if (!c.expected) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::u16string(found->id), c.expected);
  }
}

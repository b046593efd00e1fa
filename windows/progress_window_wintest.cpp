// The Progress window on a prepared history and key statistics file: its
// opening from every mode, the chart's points and the skipped rows, the
// figures of a key pointed at or chosen, the mistakes list, the weak-key
// drill into mode 3, and the one message of a stop that cannot be saved.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "progress/history.h"
#include "progress/key_stats.h"
#include "progress/test_progress.h"
#include "resources/resource.h"
#include "testing/testutil.h"
#include "testing/training_fakes.h"
#include "testing/wintest_fixture_win.h"
#include "typingtest/test_flow.h"
#include "app/startup_win.h"
#include "windows/main_frame_win.h"
#include "windows/progress_window_test_win.h"
#include "windows/strings_win.h"

namespace {

using namespace kwwintest;

HistoryEntry TestOn(int language, int day, int cpm) {
  HistoryEntry e;
  e.when = kwsys::LocalTime{2026, 11, day, 0, 9, 30, 0};
  e.language = language;
  e.sample = u"Sample.txt";
  e.minutes = u"1.00";
  e.characters = Utf8ToUtf16(std::to_string(cpm));
  e.cpm = Utf8ToUtf16(std::to_string(cpm) + ".00");
  e.words = u"40";
  e.wpm = u"40.00";
  e.errors = u"3";
  e.completed = true;
  e.keystrokes = 200;
  e.keyErrors = 4;
  return e;
}

std::string History(const std::vector<HistoryEntry>& tests, const std::string& extraLines = "") {
  std::string bytes;
  for (const HistoryEntry& e : tests) bytes += Progress_HistoryAppendBytes(bytes, e);
  return bytes + extraLines;
}

KeyRecord Record(uint64_t presses, uint64_t errors, std::vector<std::pair<char16_t, uint64_t>> instead = {},
                 uint64_t meanMs = 0) {
  KeyRecord r;
  r.presses = presses;
  r.errors = errors;
  for (const auto& [ch, times] : instead) r.typedInstead[ch] = times;
  if (instead.empty() && errors) r.typedInstead[u'#'] = errors;  // what was typed does not matter here
  if (meanMs) {
    r.timedPresses = presses;
    r.timeMs = presses * meanMs;
  }
  return r;
}

std::wstring Text(int id, int language = 1) { return App_LoadString(id, language); }
HWND Control(int id) { return GetDlgItem(Frame().ProgressWindow, id); }
int Plotted() {
  RedrawWindow(Frame().ProgressWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return static_cast<int>(SendMessageW(Frame().ProgressWindow, KWM_PROGRESS_PLOTTED, 0, 0));
}
std::wstring Figures() { return WindowText(Control(IDC_PROGRESS_FIGURES)); }

// A click on a tab, as the mouse gives it.
void ClickTab(int view) {
  HWND tabs = Control(IDC_PROGRESS_TABS);
  RECT r;
  SendMessageW(tabs, TCM_GETITEMRECT, view, reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
  Pump();
}

RECT KeyRect(wchar_t ch) {
  RECT r = {};
  EXPECT_TRUE(SendMessageW(Frame().ProgressWindow, KWM_PROGRESS_KEY_RECT, ch,
                           reinterpret_cast<LPARAM>(&r)))
      << ch;
  return r;
}

void PointAt(wchar_t ch) {
  const RECT r = KeyRect(ch);
  SendMessageW(Frame().ProgressWindow, WM_MOUSEMOVE, 0,
               MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

BOOL CALLBACK CollectChildText(HWND child, LPARAM out) {
  reinterpret_cast<std::vector<std::wstring>*>(out)->push_back(WindowText(child));
  return TRUE;
}

// The texts of a message box's children (its sentence among them).
std::vector<std::wstring> ChildTexts(HWND dialog) {
  std::vector<std::wstring> texts;
  EnumChildWindows(dialog, CollectChildText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}
bool Says(HWND dialog, const std::wstring& sentence) {
  for (const std::wstring& t : ChildTexts(dialog))
    if (t == sentence) return true;
  return false;
}

class Progress : public TrainerTest {
 protected:
  void Prepare(const InstallOptions& options = {}) { Install(options); }
  void WriteHistory(const std::string& bytes) { kwtest::WriteBytes(File(u"History.csv"), bytes); }
  void WriteKeys(int language, const std::vector<std::pair<char16_t, KeyRecord>>& keys) {
    KeyStats stats;
    for (const auto& [ch, record] : keys) ASSERT_TRUE(stats.Add(ch, record));
    kwtest::WriteBytes(File(Progress_KeyStatsFile(language)), Progress_FormatKeyStats(stats));
  }
  // The English test's text, and a clock that moves 40 ms a keystroke.
  void UseSample(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    kwtest::WriteBytes(File(u"EN/Tests/BOR_Amendment_I.txt"), bytes);
    judge_.now = 100000;
    judge_.step = 40;
    AppScreen.System.replacement = &judge_;
  }
  void OpenWithCtrlP() {
    PressCtrlKey(AppScreen.MainWindow, 'P');
    ASSERT_NE(AppScreen.ProgressWindow, nullptr);
  }
  kwfake::JudgeHost judge_;
};

TEST_F(Progress, OpensFromEveryModeAsAToolWindowOfTheMainWindow) {
  for (int mode = 1; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    InstallOptions o;
    o.mode = mode;
    o.language = mode == 2 ? 2 : 1;
    Install(o);
    if (mode == 3) {
      dir_->MakeDirs(u"EN/Training Words");
      kwtest::WriteBytes(File(u"EN/Training Words/Custom_Words.dat"), "cat\r\n");
    }
    Launch();
    EXPECT_FALSE(IsGrayed(IDM_PROGRESS));
    OpenWithCtrlP();
    HWND first = AppScreen.ProgressWindow;
    EXPECT_EQ(GetWindow(AppScreen.ProgressWindow, GW_OWNER), AppScreen.MainWindow);
    EXPECT_TRUE(GetWindowLongPtrW(AppScreen.ProgressWindow, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(GetWindowLongPtrW(AppScreen.ProgressWindow, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_EQ(WindowText(AppScreen.ProgressWindow), Text(IDS_PROGRESS_TITLE, o.language));
    EXPECT_EQ(WindowText(Control(IDC_PROGRESS_DRILL)), Text(IDS_PROGRESS_DRILL, o.language));
    EXPECT_EQ(AppSettings.Mode, mode);
    OpenWithCtrlP();  // the same window again
    EXPECT_EQ(AppScreen.ProgressWindow, first);
    CloseTrainer();
    EXPECT_EQ(AppScreen.ProgressWindow, nullptr);  // owned: it goes with the main window
    ResetTrainerState();
  }
}

TEST_F(Progress, EscapeAndAltF4CloseIt) {
  Prepare();
  WriteKeys(1, {{u'e', Record(40, 2, {{u'r', 2}})}});
  Launch();
  OpenWithCtrlP();
  PressKey(AppScreen.ProgressWindow, VK_ESCAPE);
  EXPECT_EQ(AppScreen.ProgressWindow, nullptr);

  // From the focused mistakes list too.
  OpenWithCtrlP();
  ClickTab(ViewMistakes);
  SetFocus(Control(IDC_PROGRESS_MISTAKES));
  PressKey(Control(IDC_PROGRESS_MISTAKES), VK_ESCAPE);
  EXPECT_EQ(AppScreen.ProgressWindow, nullptr);

  OpenWithCtrlP();
  PostMessageW(AppScreen.ProgressWindow, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
  Pump();
  EXPECT_EQ(AppScreen.ProgressWindow, nullptr);
  EXPECT_NE(AppScreen.MainWindow, nullptr);
}

TEST_F(Progress, SpeedViewPlotsTheLastHundredTestsOfTheLanguageAndCountsBadRows) {
  Prepare();
  std::vector<HistoryEntry> tests;
  for (int i = 0; i < 104; ++i) tests.push_back(TestOn(1, 1 + i / 5, 150 + i));
  for (int i = 0; i < 3; ++i) tests.push_back(TestOn(2, 20, 120 + i));
  // Another program's line, a row edited out of shape, a torn last line.
  const std::string good = Progress_FormatHistoryRow(TestOn(1, 25, 200));
  std::string edited = good;
  edited.replace(edited.find(",EN,"), 4, ",DE,");
  WriteHistory(History(tests, "Name;Score;When\r\n" + edited + good.substr(0, 30)));
  const std::string before = kwtest::ReadBytes(File(u"History.csv"));
  Launch();
  OpenWithCtrlP();

  EXPECT_EQ(SendMessageW(Control(IDC_PROGRESS_TABS), TCM_GETCURSEL, 0, 0), ViewSpeed);
  EXPECT_EQ(Plotted(), 100);
  EXPECT_EQ(SendMessageW(AppScreen.ProgressWindow, KWM_PROGRESS_SKIPPED, 0, 0), 3);
  EXPECT_TRUE(IsWindowVisible(Control(IDC_PROGRESS_SKIPPED)));
  EXPECT_EQ(WindowText(Control(IDC_PROGRESS_SKIPPED)),
            L"Rows of History.csv that could not be read (left in the file): 3");

  // WPM plots the same tests.
  SendMessageW(Control(IDC_PROGRESS_WPM), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(Plotted(), 100);

  // The French tests, in French, after a switch of language.
  PressCtrlKey(AppScreen.MainWindow, 'F');
  EXPECT_EQ(WindowText(AppScreen.ProgressWindow), L"Progression");
  EXPECT_EQ(Plotted(), 3);
  EXPECT_EQ(WindowText(Control(IDC_PROGRESS_SKIPPED)),
            L"Lignes illisibles de History.csv (laissées dans le fichier) : 3");

  // No Russian test yet: the sentence, no point.
  PressCtrlKey(AppScreen.MainWindow, 'R');
  EXPECT_EQ(Plotted(), 0);
  EXPECT_EQ(kwtest::ReadBytes(File(u"History.csv")), before);  // read, never rewritten
}

TEST_F(Progress, ATestTakenMeanwhileShowsWhenTheWindowIsActivatedAgain) {
  Prepare();
  WriteHistory(History({TestOn(1, 3, 150), TestOn(1, 4, 160)}));
  Launch();
  OpenWithCtrlP();
  EXPECT_EQ(Plotted(), 2);
  EXPECT_FALSE(IsWindowVisible(Control(IDC_PROGRESS_SKIPPED)));
  ASSERT_TRUE(Progress_AppendHistory(File(u"History.csv"), TestOn(1, 5, 170)));
  SendMessageW(AppScreen.ProgressWindow, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(Plotted(), 3);
}

// The window stands open beside the main window, which the learner types
// in: the stop of a test shows in it at once, with no activation.
TEST_F(Progress, ATestStoppedWhileTheWindowIsOpenShowsInItWithoutActivation) {
  Prepare();
  WriteHistory(History({TestOn(1, 3, 150), TestOn(1, 4, 160)}));
  WriteKeys(1, {{u'e', Record(40, 2, {{u'r', 2}})}});
  const std::wstring sample = L"sad you fun hat.";
  UseSample(sample);
  Launch();
  AppSettings.H1D_Show = 0;  // no hint dialog at the test's end to take the activation
  OpenWithCtrlP();
  EXPECT_EQ(Plotted(), 2);
  ClickTab(ViewMistakes);
  HWND list = Control(IDC_PROGRESS_MISTAKES);
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);

  SetActiveWindow(AppScreen.MainWindow);
  ASSERT_EQ(GetActiveWindow(), AppScreen.MainWindow);
  HWND typing = GetDlgItem(AppScreen.MainWindow, IDC_TYPING_AREA);
  TypeKeys(typing, L"saf\bd you fun hat.");  // d mistyped as f, put right
  Pump();
  ASSERT_TRUE(AppTest.TestState.ResultsPanelShown);
  EXPECT_EQ(GetActiveWindow(), AppScreen.MainWindow);

  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(ListCellText(list, 1, 0), L"d");
  EXPECT_EQ(ListCellText(list, 1, 1), L"f");
  ClickTab(ViewSpeed);
  EXPECT_EQ(Plotted(), 3);
  EXPECT_EQ(GetActiveWindow(), AppScreen.MainWindow);
}

TEST_F(Progress, MistakesListMostFrequentFirst) {
  Prepare();
  WriteKeys(1, {{u'e', Record(40, 6, {{u'r', 4}, {u'w', 2}})},
                {u' ', Record(50, 3, {{u'n', 3}})},
                {u'a', Record(30, 1, {{u' ', 1}})}});
  Launch();
  OpenWithCtrlP();
  ClickTab(ViewMistakes);
  HWND list = Control(IDC_PROGRESS_MISTAKES);
  ASSERT_TRUE(IsWindowVisible(list));
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
  const int ids[] = {IDS_PROGRESS_EXPECTED, IDS_PROGRESS_TYPED_INSTEAD, IDS_PROGRESS_TIMES};
  for (int i = 0; i < 3; ++i) {
    wchar_t title[64] = {};
    HDITEMW item = {};
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = 64;
    SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(title), Text(ids[i]));
  }
  const std::vector<std::vector<std::wstring>> expected = {
      {L"e", L"r", L"4"}, {L"Space", L"n", L"3"}, {L"e", L"w", L"2"}, {L"a", L"Space", L"1"}};
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(expected.size()));
  for (size_t row = 0; row < expected.size(); ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(ListCellText(list, static_cast<int>(row), column), expected[row][column]) << row << "," << column;

  // Another language has its own file: none yet, the list goes away.
  PressCtrlKey(AppScreen.MainWindow, 'R');
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_FALSE(IsWindowVisible(list));
}

// The list is made when its view is first shown: in the language of that
// moment, with the rows read before.
TEST_F(Progress, MistakesListMadeAfterALanguageSwitchHasThatLanguage) {
  Prepare();
  WriteKeys(2, {{u'e', Record(40, 2, {{u'r', 2}})}});
  Launch();
  OpenWithCtrlP();
  PressCtrlKey(AppScreen.MainWindow, 'F');
  ClickTab(ViewMistakes);
  HWND list = Control(IDC_PROGRESS_MISTAKES);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  wchar_t title[64] = {};
  HDITEMW item = {};
  item.mask = HDI_TEXT;
  item.pszText = title;
  item.cchTextMax = 64;
  SendMessageW(header, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(std::wstring(title), Text(IDS_PROGRESS_EXPECTED, 2));
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(ListCellText(list, 0, 1), L"r");
}

// The bitmap the window paints into is kept from paint to paint; when the
// window grows, a larger one is made and the new edges are drawn too.
TEST_F(Progress, AfterTheWindowGrowsEveryPaintCoversTheWholeClient) {
  Prepare();
  WriteHistory(History({TestOn(1, 3, 150), TestOn(1, 4, 160)}));
  Launch();
  OpenWithCtrlP();
  ASSERT_EQ(Plotted(), 2);
  RECT frame;
  GetWindowRect(AppScreen.ProgressWindow, &frame);
  SetWindowPos(AppScreen.ProgressWindow, nullptr, 0, 0, frame.right - frame.left + 160,
               frame.bottom - frame.top + 120, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(Plotted(), 2);
  RECT client;
  GetClientRect(AppScreen.ProgressWindow, &client);
  HDC dc = GetDC(AppScreen.ProgressWindow);
  // The right margin, beside the tabs and the chart, is the window's colour
  // from top to bottom.
  for (int y : {2, static_cast<int>(client.bottom / 2), static_cast<int>(client.bottom - 3)})
    EXPECT_EQ(GetPixel(dc, client.right - 2, y), AppSettings.DS_BackgroundColor) << y;
  ReleaseDC(AppScreen.ProgressWindow, dc);
}

TEST_F(Progress, KeysViewShowsTheFiguresOfTheKeyPointedAtOrChosen) {
  Prepare();
  WriteKeys(1, {{u'e', Record(30, 3, {{u'r', 3}}, 250)}, {u'E', Record(10, 1, {{u'R', 1}}, 400)}});
  Launch();
  OpenWithCtrlP();
  PressCtrlKey(AppScreen.ProgressWindow, VK_TAB);  // Ctrl+Tab goes round the views
  EXPECT_EQ(SendMessageW(Control(IDC_PROGRESS_TABS), TCM_GETCURSEL, 0, 0), ViewKeys);
  EXPECT_EQ(GetFocus(), AppScreen.ProgressWindow);  // for the arrow keys
  EXPECT_EQ(Figures(), Text(IDS_PROGRESS_KEY_HINT));

  // Both characters of the key count: 40 presses, 4 errors, 287.5 ms.
  PointAt(L'e');
  EXPECT_EQ(Figures(), L"E  \x2014  Left hand\r\nPresses: 40      Errors: 4      Error rate: 10.0%      "
                       L"Mean time: 288 ms");
  PointAt(L'k');
  EXPECT_EQ(Figures(), L"K  \x2014  Right hand\r\nNot typed yet");
  SendMessageW(AppScreen.ProgressWindow, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Figures(), Text(IDS_PROGRESS_KEY_HINT));

  // The arrow keys start on the first home-row key and move by rows.
  PressKey(AppScreen.ProgressWindow, VK_RIGHT);
  EXPECT_EQ(Figures().substr(0, 1), L"A");
  PressKey(AppScreen.ProgressWindow, VK_RIGHT);
  EXPECT_EQ(Figures().substr(0, 1), L"S");
  PressKey(AppScreen.ProgressWindow, VK_UP);
  EXPECT_EQ(Figures().substr(0, 1), L"W");
  PressKey(AppScreen.ProgressWindow, VK_RIGHT);
  EXPECT_EQ(Figures().substr(0, 4), L"E  \x2014");

  // A click chooses a key; what is pointed at shows first.
  const RECT k = KeyRect(L'k');
  SendMessageW(AppScreen.ProgressWindow, WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(k.left + 2, k.top + 2));
  PointAt(L'e');
  EXPECT_EQ(Figures().substr(0, 1), L"E");
  SendMessageW(AppScreen.ProgressWindow, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Figures().substr(0, 1), L"K");
}

// The keyboard of each language: where QWERTY has q, AZERTY has a and
// ЙЦУКЕН й.
TEST_F(Progress, KeysViewDrawsTheKeyboardOfTheLanguage) {
  Prepare();
  Launch();
  OpenWithCtrlP();
  ClickTab(ViewKeys);
  const RECT q = KeyRect(L'q');
  const RECT m = KeyRect(L'm');
  PressCtrlKey(AppScreen.MainWindow, 'F');
  const RECT a = KeyRect(L'a');
  EXPECT_TRUE(EqualRect(&q, &a));
  EXPECT_EQ(KeyRect(L'm').top, KeyRect(L'l').top);  // m sits on the home row of AZERTY
  // The lower part of AZERTY's two-row Enter is named by its caption (not
  // by its CR, which the font has no glyph for).
  const RECT enter = KeyRect(L'\r');
  SendMessageW(AppScreen.ProgressWindow, WM_MOUSEMOVE, 0,
               MAKELPARAM(enter.right - 4, enter.bottom + (enter.bottom - enter.top) / 2));
  EXPECT_EQ(Figures(), L"Entrée\r\nPas encore tapée");
  PressCtrlKey(AppScreen.MainWindow, 'R');
  const RECT shortI = KeyRect(L'й');
  const RECT softSign = KeyRect(L'ь');
  EXPECT_TRUE(EqualRect(&q, &shortI));
  EXPECT_TRUE(EqualRect(&m, &softSign));
  PointAt(L'й');
  EXPECT_EQ(Figures(), L"Й  \x2014  Левая рука\r\nЕщё не нажималась");
}

// The Keys view draws the keyboard the lessons teach: Dvorak's o and a
// learner's own Workman's n sit on the home row.
TEST_F(Progress, KeysViewDrawsTheKeyboardOfTheLessons) {
  Prepare();
  dir_->MakeDirs(u"Layouts");
  kwtest::WriteBytes(File(u"Layouts\\Workman.txt"), kwtest::UncommentedExampleLayout());
  const struct {
    const char* layout;
    wchar_t homeRowLetter;  // not on QWERTY's home row
  } cases[] = {{"EN-DVORAK", L'o'}, {"EN-Workman", L'n'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    kwtest::WriteBytes(File(u"Lessons_EN.txt"), std::string("Keywright lessons 2\r\nlayout ") + c.layout + "\r\n");
    Launch();
    OpenWithCtrlP();
    ClickTab(ViewKeys);
    EXPECT_EQ(KeyRect(c.homeRowLetter).top, KeyRect(L'a').top);
    CloseTrainer();
    ResetTrainerState();
  }
}

class ProgressDrill : public Progress {
 protected:
  void SetUp() override {
    Progress::SetUp();
    Prepare();
    dir_->MakeDirs(u"EN/Training Words");
    kwtest::WriteBytes(File(u"EN/Training Words/LH_Words.dat"), "tree\r\nwax\r\nzebra\r\nfax\r\nsad\r\n");
    kwtest::WriteBytes(File(u"EN/Training Words/RH_Words.dat"), "kiwi\r\njolly\r\nmoon\r\nhop\r\n");
    kwtest::WriteBytes(File(u"EN/Training Words/LTOR_Both.dat"), "quiz\r\njazz\r\nbox\r\nexit\r\n");
    kwtest::WriteBytes(File(u"EN/Training Words/RTOL_Both.dat"), "quake\r\nlive\r\n");
    // Weakest first: q, z, x, j, k; e has too few mistakes to come in.
    WriteKeys(1, {{u'q', Record(30, 9)},
                  {u'z', Record(25, 5)},
                  {u'x', Record(40, 6)},
                  {u'j', Record(30, 3)},
                  {u'k', Record(50, 4)},
                  {u'e', Record(200, 2)},
                  {u'y', Record(10, 5)}});  // too few presses to mean anything
  }
  std::u16string CustomFile() const { return File(u"EN/Training Words/Custom_Words.dat"); }
  static void Drill() {
    SendMessageW(Control(IDC_PROGRESS_DRILL), BM_CLICK, 0, 0);
    Pump();
  }
};

TEST_F(ProgressDrill, WritesWordsOfTheWeakKeysAndOpensModeThreeOnThem) {
  Launch();
  ASSERT_EQ(AppSettings.Mode, 4);
  OpenWithCtrlP();
  DialogAnswers answers;
  Drill();
  EXPECT_EQ(answers.answered() + answers.unanswered(), 0);  // no list yet: nothing to ask
  // Two weak keys before one, then more of them; the shipped lists' order.
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()),
            "jazz\r\nquiz\r\nquake\r\nwax\r\nzebra\r\nfax\r\nkiwi\r\njolly\r\nbox\r\nexit\r\n");
  EXPECT_EQ(AppScreen.ProgressWindow, nullptr);
  EXPECT_EQ(AppSettings.Mode, 3);
  HWND list = GetDlgItem(AppScreen.MainWindow, IDC_CUSTOM_LIST);
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 10);
  EXPECT_EQ(ListCellText(list, 0, 0), L"jazz");
  EXPECT_EQ(GetFocus(), GetDlgItem(AppScreen.MainWindow, IDC_TYPING_AREA));
}

TEST_F(ProgressDrill, AsksBeforeReplacingACustomListThatHasWords) {
  kwtest::WriteBytes(CustomFile(), "cat\r\ndog\r\n");
  Launch();
  OpenWithCtrlP();
  DialogAnswers answers;
  answers.Add([this](HWND box) {
    EXPECT_TRUE(Says(box, Text(IDS_PROGRESS_REPLACE)));
    EXPECT_EQ(GetWindow(box, GW_OWNER), AppScreen.ProgressWindow);
    return IDNO;
  });
  Drill();
  EXPECT_EQ(answers.answered(), 1);
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()), "cat\r\ndog\r\n");
  EXPECT_NE(AppScreen.ProgressWindow, nullptr);
  EXPECT_EQ(AppSettings.Mode, 4);

  answers.Add([](HWND) { return IDYES; });
  Drill();
  EXPECT_EQ(answers.answered(), 2);
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()).substr(0, 6), "jazz\r\n");
  EXPECT_EQ(AppSettings.Mode, 3);
}

TEST_F(ProgressDrill, WithoutWeakKeysItSaysWhatIsMissingAndChangesNothing) {
  WriteKeys(1, {{u'q', Record(19, 9)}, {u'e', Record(100, 0)}});
  kwtest::WriteBytes(CustomFile(), "cat\r\n");
  Launch();
  OpenWithCtrlP();
  DialogAnswers answers;
  answers.Add([](HWND box) {
    EXPECT_TRUE(Says(box, Text(IDS_PROGRESS_NO_WEAK_KEYS)));
    return IDOK;
  });
  Drill();
  EXPECT_EQ(answers.answered(), 1);
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()), "cat\r\n");
  EXPECT_EQ(AppSettings.Mode, 4);
}

// A history that cannot be written (here a folder holds its name) costs one
// message a run, and the tests go on as before.
TEST_F(Progress, AStopThatCannotBeSavedSaysSoOnceAndTheTestWorks) {
  Prepare();
  const std::wstring sample = L"sad you fun hat.";
  UseSample(sample);
  dir_->MakeDirs(u"History.csv");
  Launch();

  std::vector<std::wstring> seen;
  DialogAnswers answers;
  for (int i = 0; i < 3; ++i)
    answers.Add([&seen](HWND box) {
      for (const std::wstring& t : ChildTexts(box)) seen.push_back(t);
      return IDOK;
    });
  HWND typing = GetDlgItem(AppScreen.MainWindow, IDC_TYPING_AREA);
  TypeKeys(typing, sample);
  Pump();
  EXPECT_TRUE(AppTest.TestState.ResultsPanelShown);
  EXPECT_FALSE(AppProgress.LastSave().historySaved);
  EXPECT_TRUE(AppProgress.LastSave().keyStatsSaved);
  EXPECT_TRUE(kwtest::Exists(File(Progress_KeyStatsFile(1))));

  // A second test, stopped with F6, fails the same way without a word.
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_CLEAR_TEST_AREA, 0);
  TypeKeys(typing, L"sad you ");
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_START_TEST, 0);
  Pump();
  EXPECT_FALSE(AppProgress.LastSave().historySaved);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Text(IDS_PROGRESS_READ_ONLY)), 1);
}

TEST_F(Progress, EveryStringIsInEveryTableAndFitsTheBuffer) {
  for (int language = 1; language <= 3; ++language)
    for (int id = IDS_PROGRESS_FIRST; id <= IDS_PROGRESS_LAST; ++id) {
      const std::wstring text = App_LoadString(id, language);
      ASSERT_FALSE(text.empty()) << id << " in " << language;
      EXPECT_LT(text.size(), 199u) << id << " in " << language;
      if (language > 1 && id != IDS_PROGRESS_CPM) {
        EXPECT_NE(text, Text(id)) << id << " is not translated in " << language;
      }
    }
}

}  // namespace

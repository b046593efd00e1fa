// The test screen, a whole test typed into the real typing area, the
// detailed statistics window, and the custom list made from it, on the real
// main window with its real resources.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "app/startup_win.h"
#include "base/sys.h"
#include "drill/custom_words.h"
#include "drill/judge.h"
#include "resources/resource.h"
#include "settings/settings_model.h"
#include "testing/testutil.h"
#include "testing/training_fakes.h"
#include "testing/wintest_fixture_win.h"
#include "typingtest/sample_text.h"
#include "typingtest/stats_colors.h"
#include "typingtest/test_flow.h"
#include "windows/main_frame_win.h"
#include "windows/test_screen_win.h"

namespace {

using namespace kwwintest;
using Words = std::vector<std::wstring>;

// A short English test: one word of each hand class, a one-letter word, a
// word that comes twice, and a full stop at the end.
const wchar_t kSample[] = L"sad you fun hat, this a sad.";
// Typed with one wrong key in "you" and two in "hat", each put right.
const wchar_t kTypedWithErrors[] = L"sad yoy\bu fun hst\b\bat, this a sad.";

// Builds the bytes of a UTF-16 little-endian text file: the two-byte byte-order mark, then each
// wchar_t as its low byte followed by its high byte. For example, L"a" (0x0061) gives FF FE 61 00.
// The Open test shows that a file without the mark is refused, so every sample the tests write
// goes through this.
std::string Utf16File(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    // Low byte first is little-endian order, which is what the mark at the front declares.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

// A single fake host for the whole file, so it outlives each test. g_now and g_alerts are
// references into it, so a test can read the fake clock and count the tones by name.
kwfake::JudgeHost g_judge;
uint32_t& g_now = g_judge.now;
int& g_alerts = g_judge.tones;

class TestScreen : public TrainerTest {
 protected:
  // Because g_judge is shared by every test, the clock and the tone count are set back here before
  // each one.
  void SetUp() override {
    TrainerTest::SetUp();
    // The fake clock is restarted at the same value, so a test's readings do not depend on the
    // tests that ran before it.
    g_now = 100000;
    g_alerts = 0;
    // Every reading of the clock is 40 ms after the one before.
    g_judge.step = 40;
    // Sends the screen's system hooks to the fake host. This is how the trainer's clock readings
    // and alert tones reach g_now and g_alerts. With 40 ms between readings, the seconds per
    // character in the statistics are above zero and are the same on every run.
    AppScreen.System.replacement = &g_judge;
  }

  // An English installation whose default test is text; customList, when
  // not null, becomes its custom word file; settings lines may be changed.
  void StartTest(const std::wstring& text = kSample, const char* customList = nullptr,
                 const std::vector<std::pair<std::string, std::string>>& settings = {},
                 const InstallOptions& options = {}) {
    // A fresh process: nothing of an earlier run in the same test remains.
    AppTest.TestState = TestStateRecord{};
    // These records live in AppTest and AppDrill across launches. A test that calls StartTest in a
    // loop would otherwise begin its next run with the last run's timer, results or judge state.
    AppDrill.JudgeState = JudgeStateRecord{};
    Install(options);
    // The sample becomes the English default test file, written as UTF-16 with its mark.
    kwtest::WriteBytes(File(u"EN/Tests/BOR_Amendment_I.txt"), Utf16File(text));
    dir_->MakeDirs(u"EN/Training Words");
    // The custom list is written as raw bytes, one word per CRLF line. This is the same form that
    // Create Custom List writes back.
    if (customList) kwtest::WriteBytes(CustomFile(), customList);
    std::string doc = SettingsBytes();
    // Each change replaces only the first occurrence of its text. A text that is missing from the
    // settings document fails the assertion and names the missing text.
    for (const auto& change : settings) {
      const size_t at = doc.find(change.first);
      ASSERT_NE(at, std::string::npos) << change.first;
      doc.replace(at, change.first.size(), change.second);
    }
    kwtest::WriteBytes(File(u"Settings.xml"), doc);
    // Launch comes last so that the trainer reads the files written above when it starts.
    Launch();
  }
  std::u16string CustomFile() const { return File(u"EN/Training Words/Custom_Words.dat"); }

  // Looked up on each call, because switching screens destroys and recreates the controls.
  HWND Typing() { return GetDlgItem(AppScreen.MainWindow, IDC_TYPING_AREA); }
  HWND StatsList() { return GetDlgItem(StatsWindow(), IDC_STATS_LIST); }
  // The outer width of the main window, frame included. The tests expect 560 on the compact test
  // screen and 807 once the results show.
  int Width() {
    RECT r;
    GetWindowRect(AppScreen.MainWindow, &r);
    return r.right - r.left;
  }
  // Indices 0 to 5 are the captions and 6 to 11 the values, so Label(6 + 2) is the value of row 2.
  std::wstring Label(int index) { return WindowText(ResultLabel(index)); }

  int Rows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
  Words Column(HWND list, int column) {
    Words cells;
    for (int row = 0; row < Rows(list); ++row) cells.push_back(ListCellText(list, row, column));
    return cells;
  }
  // One entry per row, in the order the list shows, true where the row's check box is ticked.
  std::vector<bool> Ticks() {
    std::vector<bool> ticks;
    for (int row = 0; row < Rows(StatsList()); ++row) ticks.push_back(ListView_GetCheckState(StatsList(), row) != 0);
    return ticks;
  }
  bool CreateEnabled() {
    return IsWindowEnabled(GetDlgItem(StatsWindow(), IDC_CREATE_CUSTOM)) != 0;
  }
  // BM_CLICK runs the button's handler before it returns. Pump then processes whatever that
  // handler posted, such as a hint dialog or a window being closed.
  void Press(HWND window, int button) {
    SendMessageW(GetDlgItem(window, button), BM_CLICK, 0, 0);
    Pump();
  }
  // A mouse click on the check box of a row, with the pointer there.
  void ClickCheckBox(HWND list, int row) {
    // LVM_GETITEMRECT reads the kind of rectangle from left on input. LVIR_BOUNDS asks for the
    // whole row.
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
    // An x of -1 means the box has not been found yet. The scan hit-tests the first 40 pixels of
    // the row and stops at the first point on the row's state icon. It then uses x + 2 so that the
    // click lands inside the box rather than on its edge.
    POINT at = {-1, (bounds.top + bounds.bottom) / 2};
    for (int x = bounds.left; x < bounds.left + 40 && at.x < 0; ++x) {
      LVHITTESTINFO hit = {};
      hit.pt = {x, at.y};
      SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
      if (hit.iItem == row && (hit.flags & LVHT_ONITEMSTATEICON)) at.x = x + 2;
    }
    ASSERT_GE(at.x, 0) << "no check box in row " << row;
    POINT screen = at;
    ClientToScreen(list, &screen);
    // The button messages are sent rather than posted, so the list handles the click before Pump
    // and the tick can be read straight afterwards.
    SetCursorPos(screen.x, screen.y);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump();
  }
  // The background the statistics window gives a cell when the list draws it.
  COLORREF DrawnCell(int row, int column) {
    // Imitates the list asking its parent how to paint one cell, at the item-and-subitem prepaint
    // stage.
    NMLVCUSTOMDRAW cd = {};
    cd.nmcd.hdr.hwndFrom = StatsList();
    cd.nmcd.hdr.idFrom = IDC_STATS_LIST;
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    cd.nmcd.dwItemSpec = row;
    cd.iSubItem = column;
    // A marker colour. The statistics window's handler overwrites it with the cell's background,
    // so the value read back is the colour the handler chose, or the marker itself if the handler
    // set nothing.
    cd.clrTextBk = RGB(1, 2, 3);
    SendMessageW(StatsWindow(), WM_NOTIFY, IDC_STATS_LIST, reinterpret_cast<LPARAM>(&cd));
    return cd.clrTextBk;
  }

  // Types the test with its errors; hint 505 is answered by ok.
  void CompleteTest(DialogAnswers& answers, const std::wstring& keys = kTypedWithErrors) {
    // The statistics hint is modal and appears during the last keystroke, so its answer must be
    // queued before typing. Answering OK opens the statistics window, as the hint-answers test
    // shows. The caller owns the answers, so later steps can queue more and count them.
    answers.Add([](HWND) { return IDOK; });
    TypeKeys(Typing(), keys);
    Pump();
  }
};

// Checks the screen after it is rebuilt under two layouts, then its menu, its buttons, the status
// hint and the trace.
TEST_F(TestScreen, TheScreenItsControlsMenusAndTrace) {
  InstallOptions o;
  // Debug level 1 makes the trainer write KW_TraceFile.txt, which is read at the end of this test.
  o.debug = 1;
  StartTest(kSample, nullptr, {}, o);
  // One case per screen height. The RECT fields are reused as left, top, width and height, so
  // right holds a width and bottom a height.
  const struct {
    int screenHeight;
    RECT typing, sample;  // left, top, width, height
    int windowHeight;
  } layouts[] = {{1024, {25, 60, 500, 320}, {25, 395, 500, 320}, 820},
                 {768, {25, 40, 500, 290}, {25, 340, 500, 290}, 720}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.screenHeight);
    // Setting the layout alone changes nothing on screen. Leaving for a drill screen and coming
    // back makes Build place the text boxes with the new layout.
    AppScreen.AppLayout = LayoutFor(l.screenHeight);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_LHRH_WORDS, 0);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_TESTS, 0);
    RECT w;
    GetWindowRect(AppScreen.MainWindow, &w);
    // The compact width is the same for both heights. Only the window height follows the layout:
    // 820 for a 1024-pixel screen and 720 for a 768-pixel one.
    EXPECT_EQ(w.right - w.left, 560);
    EXPECT_EQ(w.bottom - w.top, l.windowHeight);
    for (const auto& [id, expected] : {std::pair<int, RECT>{IDC_TYPING_AREA, l.typing}, {IDC_SAMPLE_BOX, l.sample}}) {
      RECT r;
      GetWindowRect(GetDlgItem(AppScreen.MainWindow, id), &r);
      MapWindowPoints(nullptr, AppScreen.MainWindow, reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.left, expected.left) << id;
      EXPECT_EQ(r.top, expected.top) << id;
      EXPECT_EQ(r.right - r.left, expected.right) << id;
      EXPECT_EQ(r.bottom - r.top, expected.bottom) << id;
    }
  }
  EXPECT_EQ(WindowText(GetDlgItem(AppScreen.MainWindow, IDC_SAMPLE_BOX)), kSample);
  EXPECT_EQ(GetFocus(), Typing());
  // Six rows, each with a caption and a value. Label side * 6 + row sits at x 575 for a caption or
  // 700 for a value, and at y 150 + 20 * row; row 2, for example, starts at 190.
  for (int row = 0; row < 6; ++row) {
    for (int side = 0; side < 2; ++side) {
      RECT r;
      GetWindowRect(ResultLabel(side * 6 + row), &r);
      MapWindowPoints(nullptr, AppScreen.MainWindow, reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.left, side ? 700 : 575);
      EXPECT_EQ(r.top, 150 + 20 * row);
      EXPECT_EQ(r.right - r.left, 200);
      EXPECT_EQ(r.bottom - r.top, 20);
    }
  }
  // The sample box must carry the trainer's own font, Arial at height 16, not the system font.
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HFONT>(
                 SendMessageW(GetDlgItem(AppScreen.MainWindow, IDC_SAMPLE_BOX), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, L"Arial");
  EXPECT_EQ(font.lfHeight, 16);

  // After SetCommands, Open and Start Test are enabled. Clear, Detailed Statistics and HTML Report
  // stay grayed until a test gives them something to do. IDM_CUSTOM stays grayed while no custom
  // word file exists, as the test without the custom hint shows.
  for (int item : {IDM_OPEN, IDM_LHRH_WORDS, IDM_LTOR_WORDS, IDM_START_TEST}) EXPECT_FALSE(IsGrayed(item)) << item;
  for (int item : {IDM_CUSTOM, IDM_TESTS, IDM_CLEAR_TEST_AREA, IDM_DETAILED_STATS, IDM_HTML_REPORT})
    EXPECT_TRUE(IsGrayed(item)) << item;
  for (int button : {IDB_OPEN, IDB_START_STOP, IDB_STATS})
    EXPECT_FALSE(SendMessageW(AppScreen.Toolbar, TB_ISBUTTONHIDDEN, button, 0)) << button;
  EXPECT_EQ(StatusHint(),
            L"The test is started when you start typing (or choose another test from the File/Open menu)");

  // "OnMenuMode4" is the screen's trace name. Searching for "Exited" only from the "Entered"
  // position also checks that the two entries come in that order.
  const std::string trace = kwtest::ReadBytes(File(u"KW_TraceFile.txt"));
  const size_t entered = trace.find("OnMenuMode4 Entered");
  ASSERT_NE(entered, std::string::npos);
  EXPECT_NE(trace.find("OnMenuMode4 Exited", entered), std::string::npos);
}

// Types a whole test with corrected errors, answers the statistics hint, and checks the results,
// the window, the list and its colours.
TEST_F(TestScreen, AWholeTestTypedToTheEndShowsResultsAndStatistics) {
  StartTest(kSample, "thistle\r\n");
  DialogAnswers answers;
  answers.Add([this](HWND hint) {
    EXPECT_EQ(WindowText(GetDlgItem(hint, IDC_STATS_HINT_QUESTION)), L"Show detailed statistics for the test?");
    EXPECT_EQ(WindowText(GetDlgItem(hint, IDC_STATS_HINT_STOP)), L"Stop showing this dialog");
    EXPECT_EQ(WindowText(GetDlgItem(hint, IDC_STATS_HINT_NOTE)),
              L"After passing a test you can see detailed stats from the Commands menu (or F8)");
    EXPECT_EQ(IsDlgButtonChecked(hint, IDC_STATS_HINT_STOP), BST_UNCHECKED);
    EXPECT_EQ(GetWindow(hint, GW_OWNER), AppScreen.MainWindow);
    return IDOK;
  });
  // Each backspace removes a wrong key. "yoy\bu" fixes one error; "hst\b\bat" removes s and t,
  // giving the three errors and three tones checked below.
  TypeKeys(Typing(), kTypedWithErrors);
  Pump();

  EXPECT_EQ(answers.answered(), 1);
  EXPECT_EQ(answers.unanswered(), 0);
  // After the corrections the typing area holds exactly the sample.
  EXPECT_EQ(WindowText(Typing()), kSample);
  EXPECT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_TRUE(AppTest.TestState.ResultsPanelShown);
  EXPECT_EQ(Width(), 807);
  EXPECT_EQ(Label(0), L"Time spent (min): ");
  EXPECT_EQ(Label(5), L"Total errors count: ");
  // The last character is judged before the typing area takes it.
  EXPECT_EQ(Label(6 + 2), L"27");  // characters
  EXPECT_EQ(Label(6 + 3), L"5");   // words of five characters
  EXPECT_EQ(Label(6 + 5), L"3");   // errors
  EXPECT_EQ(g_alerts, 3);
  EXPECT_EQ(Frame().ButtonImage(IDB_START_STOP), TBIMG_START);
  EXPECT_EQ(ButtonState(IDB_OPEN), TBSTATE_ENABLED);
  EXPECT_EQ(CommandText(IDM_START_TEST), L"&Start Test\tF6");
  EXPECT_FALSE(IsGrayed(IDM_HTML_REPORT));
  // Hint 505 answered with OK: the statistics are open.
  EXPECT_EQ(AppSettings.H1D_Show, 1);
  EXPECT_EQ(Frame().ButtonImage(IDB_STATS), TBIMG_STATS_OPEN);
  // While the statistics window is open, its menu item is grayed and the toolbar button shows the
  // open image.
  EXPECT_TRUE(IsGrayed(IDM_DETAILED_STATS));
  ASSERT_NE(StatsWindow(), nullptr);

  wchar_t cls[32] = {};
  GetClassNameW(StatsWindow(), cls, 32);
  EXPECT_STREQ(cls, L"DetailedStats");
  EXPECT_EQ(WindowText(StatsWindow()), L"Detailed Statistics");
  // A top-level window with no owner, set against the main window's right edge, 77 pixels below
  // its top, and reaching down to the layout's statsBottom.
  EXPECT_EQ(GetWindow(StatsWindow(), GW_OWNER), nullptr);
  RECT main, stats;
  GetWindowRect(AppScreen.MainWindow, &main);
  GetWindowRect(StatsWindow(), &stats);
  EXPECT_EQ(stats.left, main.right);
  EXPECT_EQ(stats.top, main.top + 77);
  EXPECT_EQ(stats.right - stats.left, 325);
  EXPECT_EQ(stats.bottom - stats.top, AppScreen.AppLayout.statsBottom - 77);

  // Errors first; no one-letter word; "sad" once although it is typed twice.
  HWND list = StatsList();
  // The words with errors come first, hat (2) before you (1). The one-letter "a" is left out, and
  // "sad" appears only once.
  EXPECT_EQ(Column(list, 0), (Words{L"hat", L"you", L"this", L"sad", L"fun"}));
  EXPECT_EQ(Column(list, 1), (Words{L"2", L"1", L"0", L"0", L"0"}));
  for (const std::wstring& perCharacter : Column(list, 2)) {
    EXPECT_EQ(perCharacter.size(), 4u) << "\"%.2f\" of seconds per character";
    EXPECT_GT(std::wcstod(perCharacter.c_str(), nullptr), 0.0);
  }
  // Column 3 holds each word's length: 3, 3, 4, 3 and 3.
  EXPECT_EQ(Column(list, 3), (Words{L"3", L"3", L"4", L"3", L"3"}));
  // Only the rows whose word had an error start ticked.
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(CreateEnabled());
  EXPECT_EQ(WindowText(GetDlgItem(StatsWindow(), IDC_CREATE_CUSTOM)),
            L"Create Custom List");
  EXPECT_EQ(WindowText(GetDlgItem(StatsWindow(), IDC_CHECK_ALL)), L"Check All");
  EXPECT_EQ(WindowText(GetDlgItem(StatsWindow(), IDC_LEGEND_HINT)),
            L"Double-click the list to see the color legend");

  // Word cells by hand class ("this" begins the custom word "thistle"),
  // other cells by row.
  const COLORREF expected[] = {AppSettings.DS_R2LColor, AppSettings.DS_RHColor, kCustomWordColor,
                               AppSettings.DS_LHColor, AppSettings.DS_L2RColor};
  // The word cell's colour follows the word's hand class, or the custom colour for "this". Every
  // other cell alternates by row: white on rows 0, 2 and 4, the interlaced colour on rows 1 and 3.
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(DrawnCell(row, 0), expected[row]) << row;
    EXPECT_EQ(DrawnCell(row, 1), row % 2 ? AppSettings.DS_InterlacedColor : RGB(255, 255, 255)) << row;
  }

  // The main window takes the statistics window along when it moves.
  SetWindowPos(AppScreen.MainWindow, nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(AppScreen.MainWindow, &main);
  GetWindowRect(StatsWindow(), &stats);
  EXPECT_EQ(stats.left, main.right);
  EXPECT_EQ(stats.top, main.top + 77);
}

// Sorting changes the order in which Create Custom List writes the words, and the hint's answer
// switches the trainer into custom mode.
TEST_F(TestScreen, TheCustomListFollowsTheDisplayOrderAndIsDrilledInModeThree) {
  StartTest(kSample, "thistle\r\n");
  DialogAnswers answers;
  CompleteTest(answers);
  ASSERT_NE(StatsWindow(), nullptr);
  HWND list = StatsList();

  // Clicking the Word column leaves the default order unchanged.
  ClickListColumn(list, 0);  // "Word" keeps the order
  EXPECT_EQ(Column(list, 0), (Words{L"hat", L"you", L"this", L"sad", L"fun"}));
  ClickListColumn(list, 1);  // "Errors": descending first ...
  EXPECT_EQ(Column(list, 1), (Words{L"2", L"1", L"0", L"0", L"0"}));
  ClickListColumn(list, 1);  // ... then ascending
  EXPECT_EQ(Column(list, 1), (Words{L"0", L"0", L"0", L"1", L"2"}));
  // After the ascending sort, the two words with errors are last: you (1), then hat (2).
  EXPECT_EQ(Column(list, 0)[3], L"you");
  EXPECT_EQ(Column(list, 0)[4], L"hat");

  // The custom hint answered with OK leads to the custom drill screen.
  answers.Add([](HWND hint) {
    EXPECT_EQ(WindowText(GetDlgItem(hint, IDC_CUSTOM_HINT_QUESTION)),
              L"Continue training with words from the                     Custom List?");
    EXPECT_EQ(WindowText(GetDlgItem(hint, IDC_CUSTOM_HINT_NOTE)),
              L"After making custom words, you can run Custom Mode anytime from the Modes menu (or Ctrl+3)");
    EXPECT_EQ(IsDlgButtonChecked(hint, IDC_CUSTOM_HINT_STOP), BST_UNCHECKED);
    return IDOK;
  });
  // Set only so that the switch's reset to kNoKey can be seen afterwards.
  AppDrill.JudgeState.previousKey = 0x1F;
  Press(StatsWindow(), IDC_CREATE_CUSTOM);

  // The ticked words are written in the order the list shows them, ascending by errors here.
  // Compare "hat" before "you" in the default order, in the test without the custom hint.
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()), "you\r\nhat\r\n");
  EXPECT_EQ(answers.answered(), 2);
  // Leaving the test screen destroys the statistics window and resets its button. In mode 3 the
  // button is also hidden.
  EXPECT_EQ(StatsWindow(), nullptr);
  EXPECT_EQ(Frame().ButtonImage(IDB_STATS), TBIMG_STATS_CLOSED);
  EXPECT_EQ(ButtonState(IDB_STATS), TBSTATE_INDETERMINATE | TBSTATE_HIDDEN);  // hidden in mode 3
  EXPECT_EQ(AppSettings.Mode, ModeCustom);
  EXPECT_EQ(AppDrill.JudgeState.previousKey, kNoKey);
  HWND words = GetDlgItem(AppScreen.MainWindow, IDC_CUSTOM_LIST);
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(Column(words, 0), (Words{L"you", L"hat"}));

  // Three error-free words in a row remove the third one typed.
  TypeKeys(Typing(), L"you hat you ");
  EXPECT_EQ(Column(words, 0), (Words{L"hat"}));
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()), "hat\r\n");
}

// With the custom hint switched off, creating the list neither asks nor leaves the screen. Only
// the custom mode's menu item becomes enabled, because the file now exists.
TEST_F(TestScreen, WithoutTheCustomHintTheStatisticsStayOpen) {
  StartTest(kSample, nullptr, {{"<H2D_Show>1</H2D_Show>", "<H2D_Show>0</H2D_Show>"}});
  DialogAnswers answers;
  CompleteTest(answers);
  ASSERT_NE(StatsWindow(), nullptr);
  EXPECT_TRUE(IsGrayed(IDM_CUSTOM));
  Press(StatsWindow(), IDC_CREATE_CUSTOM);
  EXPECT_EQ(kwtest::ReadBytes(CustomFile()), "hat\r\nyou\r\n");
  EXPECT_FALSE(IsGrayed(IDM_CUSTOM));
  EXPECT_EQ(answers.answered(), 1);  // hint 505 only
  EXPECT_EQ(answers.unanswered(), 0);
  EXPECT_NE(StatsWindow(), nullptr);
  EXPECT_EQ(AppSettings.Mode, ModeTests);
}

TEST_F(TestScreen, HintAnswersDecideWhatFollows) {
  // The stop box counts only with OK: OK with it ticked turns the hint off, while Cancel leaves
  // the hint on even when ticked. Only OK opens the window.
  const struct {
    const char* name;
    bool tickStop;
    int button;
    int h1dAfter;
    bool statsOpen;
  } cases[] = {{"OK", false, IDOK, 1, true},
               {"OK with stop showing", true, IDOK, 0, true},
               {"Cancel", true, IDCANCEL, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh launch each time, closed at the end of the case, so no window or setting carries
    // over into the next case.
    StartTest();
    DialogAnswers answers;
    answers.Add([&c](HWND hint) {
      if (c.tickStop) CheckDlgButton(hint, IDC_STATS_HINT_STOP, BST_CHECKED);
      return c.button;
    });
    // The sample typed without errors, so no word is ticked in any window that opens.
    TypeKeys(Typing(), kSample);
    Pump();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(AppSettings.H1D_Show, c.h1dAfter);
    EXPECT_EQ(StatsWindow() != nullptr, c.statsOpen);
    EXPECT_EQ(Frame().ButtonImage(IDB_STATS), c.statsOpen ? TBIMG_STATS_OPEN : TBIMG_STATS_CLOSED);
    EXPECT_EQ(IsGrayed(IDM_DETAILED_STATS), c.statsOpen);
    CloseTrainer();
  }

  // With the hint switched off nothing is asked, and F8 opens the window.
  StartTest(kSample, nullptr, {{"<H1D_Show>1</H1D_Show>", "<H1D_Show>0</H1D_Show>"}});
  DialogAnswers answers;
  TypeKeys(Typing(), kSample);
  Pump();
  EXPECT_EQ(answers.answered() + answers.unanswered(), 0);
  EXPECT_EQ(StatsWindow(), nullptr);
  EXPECT_EQ(ButtonState(IDB_STATS), TBSTATE_ENABLED);
  PressKey(Typing(), VK_F8);
  ASSERT_NE(StatsWindow(), nullptr);
  EXPECT_EQ(Rows(StatsList()), 5);  // no word had an error: nothing ticked
  EXPECT_EQ(Ticks(), (std::vector<bool>(5, false)));
  EXPECT_FALSE(CreateEnabled());
  // Its close box: the switch goes back to closed.
  SendMessageW(StatsWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(StatsWindow(), nullptr);
  EXPECT_EQ(Frame().ButtonImage(IDB_STATS), TBIMG_STATS_CLOSED);
  EXPECT_FALSE(IsGrayed(IDM_DETAILED_STATS));
}

// Check All switches between ticking every row and clearing every row, and its label changes to
// match. Create is enabled exactly while at least one row is ticked.
TEST_F(TestScreen, CheckAllAndMouseTicksSwitchTheCreateButton) {
  StartTest(kSample, nullptr, {{"<H1D_Show>1</H1D_Show>", "<H1D_Show>0</H1D_Show>"}});
  TypeKeys(Typing(), kSample);
  PressKey(Typing(), VK_F8);
  ASSERT_NE(StatsWindow(), nullptr);
  HWND list = StatsList();
  ASSERT_FALSE(CreateEnabled());

  Press(StatsWindow(), IDC_CHECK_ALL);
  EXPECT_EQ(Ticks(), (std::vector<bool>(5, true)));
  EXPECT_TRUE(CreateEnabled());
  EXPECT_EQ(WindowText(GetDlgItem(StatsWindow(), IDC_CHECK_ALL)), L"Clear All");
  Press(StatsWindow(), IDC_CHECK_ALL);
  EXPECT_EQ(Ticks(), (std::vector<bool>(5, false)));
  EXPECT_FALSE(CreateEnabled());
  EXPECT_EQ(WindowText(GetDlgItem(StatsWindow(), IDC_CHECK_ALL)), L"Check All");

  // The sequence is: tick row 2 (enabled), tick row 0, untick row 2 (still enabled, row 0 ticked),
  // untick row 0 (nothing ticked, disabled).
  ClickCheckBox(list, 2);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_TRUE(CreateEnabled());
  ClickCheckBox(list, 0);
  EXPECT_TRUE(CreateEnabled());
  ClickCheckBox(list, 2);
  EXPECT_TRUE(CreateEnabled());  // row 0 is still ticked
  ClickCheckBox(list, 0);
  EXPECT_EQ(Ticks(), (std::vector<bool>(5, false)));
  EXPECT_FALSE(CreateEnabled());

  // With one row unticked, Check All ticks them all.
  ClickCheckBox(list, 1);
  Press(StatsWindow(), IDC_CHECK_ALL);
  EXPECT_EQ(Ticks(), (std::vector<bool>(5, true)));
}

// Each legend swatch is read back as the colour of the brush the dialog returns for it from
// WM_CTLCOLORSTATIC.
TEST_F(TestScreen, DoubleClickShowsTheColourLegend) {
  StartTest(kSample, nullptr, {{"<H1D_Show>1</H1D_Show>", "<H1D_Show>0</H1D_Show>"}});
  TypeKeys(Typing(), kSample);
  PressKey(Typing(), VK_F8);
  ASSERT_NE(StatsWindow(), nullptr);
  DialogAnswers answers;
  answers.Add([this](HWND legend) {
    EXPECT_EQ(WindowText(legend), L"Color Legend");
    EXPECT_EQ(GetWindow(legend, GW_OWNER), StatsWindow());
    // The R2L caption has two spaces at its end and is compared exactly as the resources give it.
    const struct {
      int label;
      const wchar_t* text;
      int swatch;
      COLORREF colour;
    } rows[] = {{IDC_LEGEND_CUSTOM, L"Custom Words: ", IDC_SWATCH_CUSTOM, kCustomWordColor},
                {IDC_LEGEND_LH, L"LH Words: ", IDC_SWATCH_LH, AppSettings.DS_LHColor},
                {IDC_LEGEND_L2R, L"L2R Words: ", IDC_SWATCH_L2R, AppSettings.DS_L2RColor},
                {IDC_LEGEND_R2L, L"R2L Words:  ", IDC_SWATCH_R2L, AppSettings.DS_R2LColor},
                {IDC_LEGEND_RH, L"RH Words: ", IDC_SWATCH_RH, AppSettings.DS_RHColor}};
    for (const auto& r : rows) {
      EXPECT_EQ(WindowText(GetDlgItem(legend, r.label)), r.text);
      HWND swatch = GetDlgItem(legend, r.swatch);
      HDC dc = GetDC(swatch);
      HBRUSH brush = reinterpret_cast<HBRUSH>(
          SendMessageW(legend, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(swatch)));
      ReleaseDC(swatch, dc);
      LOGBRUSH lb = {};
      EXPECT_TRUE(GetObjectW(brush, sizeof lb, &lb)) << r.swatch;
      EXPECT_EQ(lb.lbColor, r.colour) << r.swatch;
    }
    return IDOK;
  });
  HWND list = StatsList();
  // LVIR_LABEL asks for the first row's label area. The double click lands 5 pixels inside it, on
  // a word rather than a check box.
  RECT row = {};
  row.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(answers.answered(), 1);
  // The statistics window is still there after the legend closes.
  EXPECT_TRUE(IsWindow(StatsWindow()));
}

// Stopping with F6 ends the test without widening the window, though the result rows are still
// filled. A start after a stop keeps the typed text.
TEST_F(TestScreen, StopWithF6DoesNotWidenAndCompletionDoes) {
  StartTest();
  HWND typing = Typing();
  SetFocus(typing);
  TypeKeys(typing, L"sad yo");
  EXPECT_TRUE(AppTest.TestState.TestRunning);
  EXPECT_EQ(Frame().ButtonImage(IDB_START_STOP), TBIMG_STOP);
  EXPECT_EQ(ButtonState(IDB_OPEN), TBSTATE_INDETERMINATE);
  EXPECT_EQ(CommandText(IDM_START_TEST), L"&Stop Test\tF6");

  PressKey(typing, VK_F6);
  EXPECT_FALSE(AppTest.TestState.TestRunning);
  EXPECT_FALSE(AppTest.TestState.ResultsPanelShown);
  EXPECT_EQ(Width(), 560);
  EXPECT_TRUE(IsGrayed(IDM_DETAILED_STATS));
  EXPECT_TRUE(IsGrayed(IDM_HTML_REPORT));
  EXPECT_NE(ButtonState(IDB_STATS), TBSTATE_ENABLED);
  // Six characters, "sad yo", were typed before the stop.
  EXPECT_EQ(Label(6 + 2), L"6");  // the result rows are filled all the same
  EXPECT_EQ(CommandText(IDM_START_TEST), L"&Start Test\tF6");

  // F6 starts again without emptying the typing area; the text is finished
  // by typing and the window widens.
  PressKey(typing, VK_F6);
  EXPECT_TRUE(AppTest.TestState.TestRunning);
  EXPECT_EQ(WindowText(typing), L"sad yo");
  DialogAnswers answers;
  // Cancel on the statistics hint keeps the window closed, so only the widening and the enabled
  // menu item are checked.
  answers.Add([](HWND) { return IDCANCEL; });
  TypeKeys(typing, L"u fun hat, this a sad.");
  Pump();
  EXPECT_EQ(Width(), 807);
  EXPECT_FALSE(IsGrayed(IDM_DETAILED_STATS));

  // A start while the results show narrows the window and empties the labels.
  PressKey(typing, VK_F6);
  EXPECT_EQ(Width(), 560);
  RECT r;
  GetWindowRect(AppScreen.MainWindow, &r);
  EXPECT_EQ(r.bottom - r.top, 820);
  for (int label = 0; label < 12; ++label) EXPECT_EQ(Label(label), L"") << label;
}

// F7 empties the typing area and the keystroke count but keeps the test running from its first
// start tick. The s typed afterwards does not restart the timer.
TEST_F(TestScreen, ClearDuringARunningTestKeepsItsTimer) {
  StartTest();
  HWND typing = Typing();
  SetFocus(typing);
  TypeKeys(typing, L"sad y");
  ASSERT_TRUE(AppTest.TestState.TestRunning);
  const uint32_t started = AppTest.TestState.startTick;
  EXPECT_EQ(ButtonState(IDB_CLEAR), TBSTATE_ENABLED);

  PressKey(typing, VK_F7);
  EXPECT_EQ(WindowText(typing), L"");
  EXPECT_TRUE(AppTest.TestState.TestRunning);
  EXPECT_EQ(AppTest.TestState.keystrokeCount, 0u);
  // With the area empty, Clear is grayed again, and the statistics stay unavailable while the test
  // runs.
  EXPECT_EQ(ButtonState(IDB_CLEAR), TBSTATE_INDETERMINATE);
  EXPECT_TRUE(IsGrayed(IDM_CLEAR_TEST_AREA));
  EXPECT_EQ(ButtonState(IDB_STATS), TBSTATE_INDETERMINATE);
  EXPECT_TRUE(IsGrayed(IDM_DETAILED_STATS));

  TypeKeys(typing, L"s");
  EXPECT_TRUE(AppTest.TestState.TestRunning);
  EXPECT_EQ(AppTest.TestState.startTick, started);
}

// Opening a file makes it the test text and records its path. The file dialog can change the
// process's current directory, so the test checks that the directory is the same afterwards.
TEST_F(TestScreen, OpenLoadsTheChosenFileAndKeepsTheCurrentDirectory) {
  StartTest();
  const std::u16string other = File(u"EN/Tests/Other.txt");
  kwtest::WriteBytes(other, Utf16File(L"Other text."));
  kwtest::WriteBytes(File(u"EN/Tests/Plain.txt"), "plain eight-bit text");
  const std::u16string here = kwsys::CurrentDirectory();

  DialogAnswers answers;
  // Returns a dialog answer for a given path. The answer checks the file-type list and the owner,
  // types the path into the name box and presses OK.
  auto choose = [this](const std::u16string& path) {
    return [this, path](HWND dialog) {
      // "All" and "Text" in the file type list, the first one chosen.
      HWND types = GetDlgItem(dialog, 0x470);
      EXPECT_EQ(SendMessageW(types, CB_GETCOUNT, 0, 0), 2);
      EXPECT_EQ(SendMessageW(types, CB_GETCURSEL, 0, 0), 0);
      wchar_t first[16] = {};
      SendMessageW(types, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
      EXPECT_STREQ(first, L"All");
      EXPECT_EQ(GetWindow(dialog, GW_OWNER), AppScreen.MainWindow);
      HWND name = GetDlgItem(dialog, 0x47C);  // the file name box
      EXPECT_NE(name, nullptr);
      SetWindowTextW(name, reinterpret_cast<const wchar_t*>(path.c_str()));
      return IDOK;
    };
  };
  answers.Add(choose(other));
  PressCtrlKey(Typing(), 'O');
  EXPECT_EQ(answers.answered(), 1);
  EXPECT_EQ(AppTest.ReferenceText, u"Other text.");
  EXPECT_EQ(WindowText(GetDlgItem(AppScreen.MainWindow, IDC_SAMPLE_BOX)), L"Other text.");
  EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, other);
  EXPECT_EQ(kwsys::CurrentDirectory(), here);

  // A file without a byte-order mark is refused with a message box of no owner.
  answers.Add(choose(File(u"EN/Tests/Plain.txt")));
  answers.Add([](HWND box) {
    EXPECT_EQ(WindowText(box), L"The text is not UNICODE text!");
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    return IDOK;
  });
  PressCtrlKey(Typing(), 'O');
  EXPECT_EQ(answers.answered(), 3);
  EXPECT_EQ(AppTest.ReferenceText, u"Other text.");
  EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, other);
  EXPECT_EQ(kwsys::CurrentDirectory(), here);
}

// The fresh menu of a language switch offers File > Open on a drill screen
// too: the chosen text becomes the test's, and the drill screen stays.
TEST_F(TestScreen, OpenOnADrillScreenLoadsTheTestTextThere) {
  // The language switch rebuilds the menu with Open enabled on a drill screen. The chosen text
  // becomes the test's, but with no sample box nothing on screen shows it.
  StartTest();
  const std::u16string other = File(u"EN/Tests/Other.txt");
  kwtest::WriteBytes(other, Utf16File(L"Other text."));
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_LTOR_WORDS, 0);
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_ENGLISH, 0);
  ASSERT_EQ(AppSettings.Mode, ModeCrossing);
  EXPECT_FALSE(IsGrayed(IDM_OPEN));

  DialogAnswers answers;
  answers.Add([this, other](HWND dialog) {
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), AppScreen.MainWindow);
    SetWindowTextW(GetDlgItem(dialog, 0x47C), reinterpret_cast<const wchar_t*>(other.c_str()));
    return IDOK;
  });
  PressCtrlKey(Typing(), 'O');
  EXPECT_EQ(answers.answered(), 1);
  EXPECT_EQ(AppTest.ReferenceText, u"Other text.");
  EXPECT_EQ(AppSettingsState.CurrentSampleTestPath, other);
  EXPECT_EQ(AppSettings.Mode, ModeCrossing);
  EXPECT_EQ(GetDlgItem(AppScreen.MainWindow, IDC_SAMPLE_BOX), nullptr);
  EXPECT_NE(GetDlgItem(AppScreen.MainWindow, IDC_LEFT_LIST), nullptr);
}

// The blocks in use in the process heap, where the system's controls keep
// what they allocate.
long ProcessHeapBlocks() {
  // Counts the blocks in use by walking the heap. The zeroed entry, with a null lpData, starts the
  // walk, and HeapWalk returns false once it has passed the last block.
  HANDLE heap = GetProcessHeap();
  long blocks = 0;
  PROCESS_HEAP_ENTRY entry = {};
  // The heap is locked so that no other thread changes it during the walk.
  HeapLock(heap);
  while (HeapWalk(heap, &entry))
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++blocks;
  HeapUnlock(heap);
  return blocks;
}

// The labels are destroyed when the screen is left and are created again, empty and in place, when
// it returns.
TEST_F(TestScreen, ResultLabelsLeaveWithTheScreenAndComeBackEmpty) {
  StartTest(kSample);
  DialogAnswers answers;
  CompleteTest(answers);
  ASSERT_EQ(Label(6 + 5), L"3");

  // No label of the test screen shows on another screen.
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_LHRH_WORDS, 0);
  Pump();
  // On the drill screen, no visible child may be a Static, so no result label is left showing.
  for (HWND child = GetWindow(AppScreen.MainWindow, GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child)) {
      wchar_t name[32] = {};
      GetClassNameW(child, name, 32);
      EXPECT_NE(_wcsicmp(name, L"Static"), 0) << WindowText(child);
    }

  // Back on the test screen the labels are empty, in their boxes with the
  // screen's font, after the two text boxes among the main window's
  // children, as on the screen's first showing.
  SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_TESTS, 0);
  Pump();
  std::vector<HWND> order;
  for (HWND child = GetWindow(AppScreen.MainWindow, GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT))
    order.push_back(child);
  const auto at = [&order](HWND w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  const auto sampleAt = at(GetDlgItem(AppScreen.MainWindow, IDC_SAMPLE_BOX));
  ASSERT_LT(sampleAt, static_cast<long>(order.size()));
  EXPECT_LT(at(Typing()), sampleAt);
  for (int label = 0; label < 12; ++label) {
    SCOPED_TRACE(label);
    HWND window = ResultLabel(label);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(Label(label), L"");
    // Row by row, the caption before its value.
    EXPECT_EQ(at(window), sampleAt + 1 + 2 * (label % 6) + label / 6);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), AppScreen.AppFont);
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, AppScreen.MainWindow, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, label < 6 ? 575 : 700);
    EXPECT_EQ(r.top, 150 + 20 * (label % 6));
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 20);
  }

  // And the next test, started with F6, fills them in.
  if (StatsWindow()) SendMessageW(StatsWindow(), WM_CLOSE, 0, 0);
  PressKey(Typing(), VK_F6);
  ASSERT_TRUE(AppTest.TestState.TestRunning);
  // CompleteTest queues a new OK answer for the hint of this second test.
  CompleteTest(answers);
  EXPECT_EQ(Label(0), L"Time spent (min): ");
  EXPECT_EQ(Label(6 + 5), L"3");
}

// The statistics window is the test screen's: whichever screen comes next,
// the test screen built again included, it closes and its button says so.
TEST_F(TestScreen, TheStatisticsWindowGoesWithTheScreen) {
  // Each pass opens the window on the test screen and then switches to another screen, the test
  // screen itself included. The window must always be destroyed and its button reset.
  StartTest(kSample);
  for (int item : {IDM_LHRH_WORDS, IDM_LTOR_WORDS, IDM_LESSONS, IDM_TESTS}) {
    SCOPED_TRACE(item);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDM_TESTS, 0);
    // The button is enabled by hand, because with no test completed it cannot be pressed.
    Frame().SetButtonEnabled(IDB_STATS, true);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, IDB_STATS, 0);
    HWND stats = StatsWindow();
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(Frame().ButtonImage(IDB_STATS), TBIMG_STATS_OPEN);
    SendMessageW(AppScreen.MainWindow, WM_COMMAND, item, 0);
    Pump();
    EXPECT_FALSE(IsWindow(stats));
    EXPECT_EQ(StatsWindow(), nullptr);
    EXPECT_EQ(Frame().ButtonImage(IDB_STATS), TBIMG_STATS_CLOSED);
  }
}

TEST_F(TestScreen, BuildingTheScreenAgainLeavesNothingInTheProcessHeap) {
  // The French file gives the French switch a test text to show.
  StartTest(kSample);
  kwtest::WriteBytes(File(u"FR/Tests/Sample.txt"), Utf16File(L"Un texte court."));
  // builds counts the test screens that one pair of commands makes. build(40) therefore sends 40
  // pairs from mode 1 and 20 in the other two cases.
  const struct {
    const char* how;
    int first, second;  // sent in turn
    int builds;         // of the test screen by the two
  } kinds[] = {{"from mode 1", IDM_LHRH_WORDS, IDM_TESTS, 1},
               {"over itself", IDM_TESTS, IDM_TESTS, 2},
               {"French and English", IDM_FRENCH, IDM_ENGLISH, 2}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.how);
    auto build = [this, &kind](int times) {
      for (int done = 0; done < times; done += kind.builds) {
        SendMessageW(AppScreen.MainWindow, WM_COMMAND, kind.first, 0);
        SendMessageW(AppScreen.MainWindow, WM_COMMAND, kind.second, 0);
      }
      Pump();
    };
    // What is made once (fonts, classes, the theme's parts) is made here.
    build(4);
    const long before = ProcessHeapBlocks();
    constexpr int kBuilds = 40;
    build(kBuilds);
    // The last command of each pair must leave the trainer on the test screen.
    ASSERT_EQ(AppSettings.Mode, ModeTests);
    // Fewer blocks than builds: nothing stays behind from every build.
    EXPECT_LT(ProcessHeapBlocks() - before, kBuilds);
  }
}

}  // namespace

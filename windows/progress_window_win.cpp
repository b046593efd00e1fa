// The Progress window: the tabs of the Speed, Keys and Mistakes views, the
// reading of what the tests recorded, and the weak-key drill. Laid out from
// boxes at 96 DPI and drawn off screen, copied in one step.
#include "windows/progress_window_win.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drill/custom_words.h"
#include "drill/judge_state.h"
#include "progress/history.h"
#include "progress/key_stats.h"
#include "progress/test_progress.h"
#include "progress/weak_keys.h"
#include "resources/resource.h"
#include "trainer/trainer.h"
#include "win32/buffered_paint_win.h"
#include "win32/desktop_win.h"
#include "win32/gdi_object_win.h"
#include "win32/init_common_controls_win.h"
#include "win32/scaled_box_win.h"
#include "win32/wide_string_win.h"
#include "win32/window_dpi_win.h"
#include "win32/window_object_win.h"
#include "windows/main_frame_win.h"
#include "windows/progress_keys_view_win.h"
#include "windows/progress_mistakes_view_win.h"
#include "windows/progress_speed_view_win.h"
#include "windows/progress_window_test_win.h"
#include "windows/strings_win.h"

namespace {

// At 96 DPI.
constexpr int kProgressWidth = 780;
constexpr int kProgressHeight = 580;
constexpr int kProgressMinWidth = 460;
constexpr int kProgressMinHeight = 360;
// Text height at 96 DPI follows the client size within these bounds.
constexpr int kMinFont = 13;
constexpr int kMaxFont = 24;

const int kTabTitles[] = {IDS_PROGRESS_SPEED, IDS_PROGRESS_KEYS, IDS_PROGRESS_MISTAKES};

// What tells that a file changed since it was read.
struct FileStamp {
  bool exists = false;
  ULONGLONG size = 0;
  ULONGLONG written = 0;
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && size == o.size && written == o.written;
  }
};

FileStamp StampOf(const std::u16string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FileStamp stamp;
  if (!GetFileAttributesExW(WStr(path), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.written = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                  data.ftLastWriteTime.dwLowDateTime;
  return stamp;
}

class ProgressWindow {
 public:
  ProgressWindow(MainFrame& frame, int dpi) : data_(frame) { data_.dpi = dpi; }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void Register(const MainFrame& frame);

  // The window now owns the object: WM_NCDESTROY lets it go.
  void Adopt() { adopted_ = true; }
  // Reads the history and the key statistics of the current language again
  // when they changed since the last reading (always when forced).
  void Reload(bool force);
  // Texts of the current language.
  void Relabel();

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();
  void SetFont(int height);
  void LayOut();
  void PutTabTitles(UINT message);
  void ShowSkippedRows();
  void ShowViewControls();
  void ShowView(int view);
  void Paint();
  void OnKeyDown(WPARAM key);
  void OnDpiChanged(int dpi, const RECT& suggested);
  void OnDrillWeakKeys();
  int Ask(int text, UINT type) const;
  ProgressView& Shown() { return *views_[view_]; }

  HWND window_ = nullptr;
  bool adopted_ = false;
  ProgressData data_;
  std::unique_ptr<ProgressSpeedView> speed_;
  std::unique_ptr<ProgressKeysView> keys_;
  std::unique_ptr<ProgressMistakesView> mistakes_;
  ProgressView* views_[3] = {};  // in the order of the tabs
  int view_ = ViewSpeed;
  FileStamp historyStamp_, keysStamp_;
  OwnedFont font_;
  OwnedBrush background_;
  PaintBuffer buffer_;
  // What the layout was made for: it is made again only when one changes.
  SIZE laidOutSize_ = {};
  int laidOutLanguage_ = 0;
  int laidOutDpi_ = 0;
};

HWND Child(HWND window, int id) { return GetDlgItem(window, id); }

// -------------------------------------------------------------- creation ---

void ProgressWindow::OnCreate() {
  MainFrame& frame = data_.frame;
  background_.Reset(CreateSolidBrush(frame.trainer.AppSettings.DS_BackgroundColor));
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
  App_InitCommonControlsEx(&classes);
  speed_ = std::make_unique<ProgressSpeedView>(window_, data_);
  keys_ = std::make_unique<ProgressKeysView>(window_, data_);
  mistakes_ = std::make_unique<ProgressMistakesView>(window_, data_);
  views_[ViewSpeed] = speed_.get();
  views_[ViewKeys] = keys_.get();
  views_[ViewMistakes] = mistakes_.get();
  // Every control is made with the texts of the language (Relabel is for a
  // language switch), the Speed view's tab chosen.
  HWND tabs = Progress_MakeChild(window_, data_, WC_TABCONTROLW, WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER,
                                 IDC_PROGRESS_TABS);
  PutTabTitles(TCM_INSERTITEMW);
  SendMessageW(tabs, TCM_SETCURSEL, ViewSpeed, 0);
  speed_->Create();
  Progress_MakeChild(window_, data_, L"BUTTON", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, IDC_PROGRESS_DRILL,
                     Progress_Text(data_, IDS_PROGRESS_DRILL).c_str());
  keys_->Create();
  Progress_MakeChild(window_, data_, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, IDC_PROGRESS_SKIPPED);
  mistakes_->Create();
  view_ = ViewSpeed;
  Reload(true);
}

void ProgressWindow::Register(const MainFrame& frame) {
  win32::WindowClass c;
  c.name = kProgressClass;
  c.procedure = WndProc;
  c.instance = frame.AppInstance;
  // No icon: a tool window shows none. No background: painted whole in WM_PAINT.
  win32::RegisterWindowClass(c);
}

// ---------------------------------------------------------------- layout ---

void ProgressWindow::SetFont(int height) {
  if (height == data_.fontHeight && font_) return;
  HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial");
  if (!font) return;
  for (int id : {IDC_PROGRESS_TABS, IDC_PROGRESS_DRILL, IDC_PROGRESS_SKIPPED})
    SendMessageW(Child(window_, id), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  data_.font = font;
  data_.fontHeight = height;
  for (ProgressView* view : views_) view->SetFont();
  font_.Reset(font);
}

// Everything from the client size taken back to 96 DPI: the text height, the
// tab strip, the bottom line with the drill button, and the area of each
// view; each box is then placed at the window's DPI.
void ProgressWindow::LayOut() {
  RECT client;
  GetClientRect(window_, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  if (client.right == laidOutSize_.cx && client.bottom == laidOutSize_.cy && data_.language == laidOutLanguage_ &&
      data_.dpi == laidOutDpi_)
    return;
  laidOutSize_ = {client.right, client.bottom};
  laidOutLanguage_ = data_.language;
  laidOutDpi_ = data_.dpi;
  const int dpi = data_.dpi;
  const int w = ScaleFromDpi(client.right, dpi);
  const int h = ScaleFromDpi(client.bottom, dpi);
  const int fh = std::max(kMinFont, std::min({kMaxFont, h / 30, w / 44}));
  SetFont(ScaleToDpi(fh, dpi));
  const int m = fh * 2 / 3;

  HWND tabs = Child(window_, IDC_PROGRESS_TABS);
  RECT item = {};
  SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  // Only the strip of tabs: the views are drawn below it, not in its pane.
  const int tabHeight = item.bottom > 0 ? Progress_Up96(item.bottom, dpi) + 2 : fh * 2;
  MoveToBox(tabs, {m, m, w - m, m + tabHeight}, dpi, true);

  const int barHeight = fh * 2;
  const int barTop = h - m - barHeight;
  const int drillWidth = Progress_TextWidth96(window_, data_, Progress_Text(data_, IDS_PROGRESS_DRILL)) + fh * 2;
  MoveToBox(Child(window_, IDC_PROGRESS_DRILL), {w - m - drillWidth, barTop, w - m, barTop + barHeight}, dpi,
                true);
  MoveToBox(Child(window_, IDC_PROGRESS_SKIPPED),
                {m, barTop, m + std::max(0, w - 3 * m - drillWidth), barTop + barHeight}, dpi, true);

  const ProgressViewBox box = {{m, m + tabHeight + m, w - m, barTop - m}, fh};
  for (ProgressView* view : views_) view->LayOut(box);
}

// The tabs' titles in the current language, given with TCM_INSERTITEMW (the
// tabs made) or TCM_SETITEMW.
void ProgressWindow::PutTabTitles(UINT message) {
  HWND tabs = Child(window_, IDC_PROGRESS_TABS);
  for (int i = 0; i < 3; ++i) {
    std::wstring title = Progress_Text(data_, kTabTitles[i]);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(title.c_str());
    SendMessageW(tabs, message, i, reinterpret_cast<LPARAM>(&item));
  }
}

void ProgressWindow::Relabel() {
  SetWindowTextW(window_, Progress_Text(data_, IDS_PROGRESS_TITLE).c_str());
  PutTabTitles(TCM_SETITEMW);
  SetWindowTextW(Child(window_, IDC_PROGRESS_DRILL), Progress_Text(data_, IDS_PROGRESS_DRILL).c_str());
  for (ProgressView* view : views_) view->Relabel();
}

void ProgressWindow::ShowSkippedRows() {
  HWND note = Child(window_, IDC_PROGRESS_SKIPPED);
  const bool any = data_.history.badLines > 0;
  if (any)
    Progress_SetTextIfChanged(
        note, Progress_TextWithNumber(data_, IDS_PROGRESS_SKIPPED, static_cast<long long>(data_.history.badLines)));
  ShowWindow(note, any ? SW_SHOWNA : SW_HIDE);
}

void ProgressWindow::ShowViewControls() {
  for (int i = 0; i < 3; ++i) views_[i]->Show(i == view_);
}

// ------------------------------------------------------------------ data ---

void ProgressWindow::Reload(bool force) {
  const int language = data_.frame.trainer.AppSettings.Language;
  const FileStamp history = StampOf(kHistoryFile);
  const FileStamp keys = StampOf(Progress_KeyStatsFile(language));
  if (!force && language == data_.language && history == historyStamp_ && keys == keysStamp_) return;
  const bool languageChanged = language != data_.language;
  data_.language = language;
  historyStamp_ = history;
  keysStamp_ = keys;
  data_.history = HistoryTable();
  if (!Progress_ReadHistory(kHistoryFile, data_.history, {language, kChartTests})) data_.history = HistoryTable();
  data_.keys.Clear();
  if (Progress_LoadKeyStats(Progress_KeyStatsFile(language), data_.keys) != KeyStatsLoad::Loaded) data_.keys.Clear();
  for (ProgressView* view : views_) view->Reloaded(languageChanged);
  ShowSkippedRows();
  LayOut();
  ShowViewControls();
  InvalidateRect(window_, nullptr, FALSE);
}

void ProgressWindow::ShowView(int view) {
  view_ = view;
  keys_->ForgetHovered();
  SendMessageW(Child(window_, IDC_PROGRESS_TABS), TCM_SETCURSEL, view, 0);
  ShowViewControls();
  // The arrow keys choose keys; the tab strip never takes the focus.
  if (view == ViewKeys) SetFocus(window_);
  InvalidateRect(window_, nullptr, FALSE);
}

// ---------------------------------------------------------------- events ---

void ProgressWindow::Paint() {
  BufferedPaint paint(window_, buffer_);
  HDC dc = paint.dc();
  if (!dc) return;
  FillRect(dc, &paint.client(), background_.get());
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ previous = SelectObject(dc, font_.get());
  Shown().Paint(dc);
  SelectObject(dc, previous);
}

void ProgressWindow::OnKeyDown(WPARAM key) {
  if (key == VK_ESCAPE) {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    return;
  }
  // Ctrl+Tab and Ctrl+Shift+Tab go round the views, as in tabbed dialogs.
  if (key == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000)) {
    ShowView((view_ + ((GetKeyState(VK_SHIFT) & 0x8000) ? 2 : 1)) % 3);
    return;
  }
  Shown().OnKeyDown(key);
}

// Moved to a display of another DPI: the suggested rectangle, then every box
// and the font again for the new DPI.
void ProgressWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  data_.dpi = dpi;
  RescaleChildren(window_, dpi);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  LayOut();
  InvalidateRect(window_, nullptr, FALSE);
}

int ProgressWindow::Ask(int text, UINT type) const {
  return App_MessageBox(window_, Progress_Text(data_, text).c_str(), Progress_Text(data_, IDS_TITLE).c_str(), type);
}

// The weak keys' words written as the custom list (after asking, when it has
// words), then the custom-words screen on it the way the Custom command opens it. The window
// closes: the learner goes to type.
void ProgressWindow::OnDrillWeakKeys() {
  Reload(false);
  MainFrame& frame = data_.frame;
  DrillSession& drill = frame.trainer.AppDrill;
  const int language = data_.language;
  const WeakKeyDrill choice = Progress_ChooseWeakKeyDrill(data_.keys, language, drill.FallbackRoot);
  if (choice.keys.empty()) {
    Ask(IDS_PROGRESS_NO_WEAK_KEYS, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (choice.words.empty()) {
    Ask(IDS_PROGRESS_NO_WORDS, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (Progress_CustomListHasWords(language) && Ask(IDS_PROGRESS_REPLACE, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!WriteCustomList(choice.words, language, &frame.Commands)) {
    Ask(IDS_PROGRESS_WRITE_FAILED, MB_OK | MB_ICONWARNING);
    return;
  }
  DestroyWindow(window_);  // this object goes with the window
  drill.JudgeState.previousKey = kNoKey;
  SendMessageW(frame.MainWindow, WM_COMMAND, IDM_CUSTOM, 0);
}

// The window's smallest size, asked for from before it is bound on.
void SetMinTrackSize(LPARAM lParam, int dpi) {
  reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {ScaleToDpi(kProgressMinWidth, dpi),
                                                            ScaleToDpi(kProgressMinHeight, dpi)};
}

POINT PointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

LRESULT ProgressWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SIZE:
      LayOut();
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_GETMINMAXINFO:
      SetMinTrackSize(lParam, data_.dpi);
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) Reload(false);
      break;
    case KWM_PROGRESS_RECORDED:
      // Read whatever the stamps say: a rewrite within the file system's
      // time resolution can leave the size and time as they were.
      Reload(true);
      return 0;
    case WM_MOUSEMOVE:
      Shown().OnMouseMove(PointOf(lParam));
      return 0;
    case WM_MOUSELEAVE:
      for (ProgressView* view : views_) view->OnMouseLeave();
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window_);
      Shown().OnClick(PointOf(lParam));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(wParam);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_PROGRESS_DRILL) {
        OnDrillWeakKeys();
        return 0;
      }
      for (ProgressView* view : views_)
        if (view->OnCommand(LOWORD(wParam))) return 0;
      break;
    case WM_NOTIFY: {
      NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
      if (!header) return 0;
      if (header->idFrom == IDC_PROGRESS_TABS && header->code == TCN_SELCHANGE) {
        ShowView(static_cast<int>(SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
        return 0;
      }
      LRESULT result = 0;
      for (ProgressView* view : views_)
        if (view->OnNotify(header, result)) return result;
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The switch, the figures and the note stand on the window's colour.
      SetBkColor(reinterpret_cast<HDC>(wParam), data_.frame.trainer.AppSettings.DS_BackgroundColor);
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0x20, 0x20, 0x20));
      return reinterpret_cast<LRESULT>(background_.get());
    case KWM_PROGRESS_PLOTTED:
      return speed_->Plotted();
    case KWM_PROGRESS_SKIPPED:
      return static_cast<LRESULT>(data_.history.badLines);
    case KWM_PROGRESS_KEY_RECT: {
      RECT rect;
      if (!lParam || !keys_->KeyRect(static_cast<char16_t>(wParam), rect)) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = rect;
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK ProgressWindow::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ProgressWindow* self = win32::BoundObject<ProgressWindow>(window, message, lParam);
  if (!self) {
    if (message == WM_GETMINMAXINFO) {
      SetMinTrackSize(lParam, WindowDpi(window));
      return 0;
    }
    if (message == WM_PAINT) {
      ValidateRect(window, nullptr);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  if (message == WM_NCCREATE) self->window_ = window;
  if (message == WM_NCDESTROY) {
    win32::UnbindWindowObject(window);
    if (self->data_.frame.ProgressWindow == window) self->data_.frame.ProgressWindow = nullptr;
    // A window that failed to be made leaves its object to the maker.
    if (self->adopted_) delete self;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // Before WM_CREATE made the views, only the system's handling.
  if (!self->views_[0] && message != WM_CREATE) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

ProgressWindow* WindowOf(const MainFrame& frame) {
  return frame.ProgressWindow ? win32::WindowObject<ProgressWindow>(frame.ProgressWindow) : nullptr;
}

}  // namespace

void OnMenuProgress(MainFrame& frame) {
  if (ProgressWindow* open = WindowOf(frame)) {
    open->Reload(false);
    ShowWindow(frame.ProgressWindow, SW_SHOWNORMAL);
    SetActiveWindow(frame.ProgressWindow);
    return;
  }
  ProgressWindow::Register(frame);
  // Not larger than most of the screen, so that it fits whole.
  const int width = std::min<int>(frame.Px(kProgressWidth), GetSystemMetrics(SM_CXSCREEN) * 9 / 10);
  const int height = std::min<int>(frame.Px(kProgressHeight), GetSystemMetrics(SM_CYSCREEN) * 9 / 10);
  const POINT at = CenteredOn(frame.MainWindow, width, height, 0);
  auto object = std::make_unique<ProgressWindow>(frame, frame.AppDpi);
  frame.ProgressWindow = CreateWindowExW(
      WS_EX_TOOLWINDOW, kProgressClass,
      App_LoadString(IDS_PROGRESS_TITLE, frame.trainer.AppSettings.Language).c_str(),
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, at.x, at.y, width, height,
      frame.MainWindow, nullptr, frame.AppInstance, object.get());
  if (!frame.ProgressWindow) return;
  object.release()->Adopt();
  ShowWindow(frame.ProgressWindow, SW_SHOW);
  UpdateWindow(frame.ProgressWindow);
}

void Progress_OnLanguageChanged(MainFrame& frame) {
  ProgressWindow* open = WindowOf(frame);
  if (!open) return;
  open->Relabel();
  open->Reload(true);
}

// Posted, not sent: the stop finishes its own work (the result panel, a
// message) before the window reads the files again.
void ProgressOutlet::Recorded() {
  if (frame_.ProgressWindow) PostMessageW(frame_.ProgressWindow, KWM_PROGRESS_RECORDED, 0, 0);
}

void ProgressOutlet::SaveFailed(const ProgressSave&) {
  // Once a run: every later test would fail the same way.
  if (saveFailureShown_) return;
  saveFailureShown_ = true;
  const int language = frame_.trainer.AppSettings.Language;
  App_MessageBox(frame_.MainWindow, App_LoadString(IDS_PROGRESS_READ_ONLY, language).c_str(),
                 App_LoadString(IDS_TITLE, language).c_str(), MB_OK | MB_ICONWARNING);
}

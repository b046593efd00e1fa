// What a static control given a font leaves in the process heap after it is
// destroyed. In Wine 8 the static control of common controls 6 (this
// program's manifest asks for that version, as the trainer's does) keeps a
// 24-byte record of the font and does not free it with the window; user32's
// static keeps the font in the window itself. Prints, for COUNT statics
// created, given a font (unless "nofont") and destroyed in turn, the blocks
// and bytes the process heap holds more afterwards, per control, and the
// first such block's words. With "icon" each is made an icon static before
// it is destroyed, as the test screen does with its labels: the static frees
// its record for that kind.
//
//   kwstaticfont [COUNT] [nofont|icon]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <set>

namespace {

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// The process heap's blocks in use, by address, with their sizes.
std::set<std::pair<void*, SIZE_T>> BusyBlocks() {
  std::set<std::pair<void*, SIZE_T>> blocks;
  HANDLE heap = GetProcessHeap();
  PROCESS_HEAP_ENTRY entry = {};
  HeapLock(heap);
  while (HeapWalk(heap, &entry))
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) blocks.insert({entry.lpData, entry.cbData});
  HeapUnlock(heap);
  return blocks;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int count = argc > 1 ? _wtoi(argv[1]) : 100;
  const bool font = !(argc > 2 && std::wcscmp(argv[2], L"nofont") == 0);
  const bool icon = argc > 2 && std::wcscmp(argv[2], L"icon") == 0;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"KWStaticFont";
  RegisterClassW(&wc);
  HWND main = CreateWindowExW(0, L"KWStaticFont", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                              nullptr, nullptr, wc.hInstance, nullptr);
  HFONT arial = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                            0, L"Arial");
  auto createAndDestroy = [&] {
    HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, main,
                                 nullptr, wc.hInstance, nullptr);
    if (font) SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(arial), FALSE);
    if (icon)
      SetWindowLongPtrW(label, GWL_STYLE,
                        (GetWindowLongPtrW(label, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_ICON);
    DestroyWindow(label);
  };
  for (int i = 0; i < 3; ++i) createAndDestroy();  // what is made once
  const auto before = BusyBlocks();
  for (int i = 0; i < count; ++i) createAndDestroy();
  const auto after = BusyBlocks();
  long blocks = 0;
  unsigned long long bytes = 0;
  const std::pair<void*, SIZE_T>* first = nullptr;
  for (const auto& block : after)
    if (!before.count(block)) {
      ++blocks;
      bytes += block.second;
      if (!first) first = &block;
    }
  for (const auto& block : before)
    if (!after.count(block)) {
      --blocks;
      bytes -= block.second;
    }
  std::printf("%d statics%s%s: the process heap holds %+ld blocks, %+lld bytes more "
              "(%.2f blocks, %.1f bytes a control)\n",
              count, font ? " given a font" : "", icon ? ", made icon statics before going" : "", blocks, static_cast<long long>(bytes),
              static_cast<double>(blocks) / count, static_cast<double>(static_cast<long long>(bytes)) / count);
  if (first) {
    std::printf("a block kept: %zu bytes:", static_cast<size_t>(first->second));
    const unsigned long long* words = static_cast<const unsigned long long*>(first->first);
    for (SIZE_T i = 0; i < first->second / sizeof *words; ++i) std::printf(" %016llx", words[i]);
    std::printf(" (the font: %016llx)\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(arial)));
  }
  DestroyWindow(main);
  return 0;
}

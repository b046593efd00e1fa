/*
 * Looks up eight wininet functions once, at first use, and forwards each App_ wrapper to its
 * function. Library() builds one table of pointers from the system copy of wininet.dll. Each
 * wrapper checks only its own pointer; when that is null, it sets ERROR_MOD_NOT_FOUND and returns
 * the failure value the real function uses. A library that loads but lacks one function leaves
 * only that wrapper failing.
 */
#include "win32/wininet_win.h"

#include "win32/system_library_win.h"

namespace {

// Resolved once, by whichever thread calls first (the logo worker or the
// window thread); the initialisation of a local static is thread-safe.
struct Wininet {
  // Each member is typed with decltype of the header's declaration, so its calling convention and
  // parameters match the real function's.
  decltype(&InternetOpenW) open;
  decltype(&InternetOpenUrlW) openUrl;
  decltype(&InternetReadFile) readFile;
  decltype(&InternetCloseHandle) closeHandle;
  decltype(&HttpQueryInfoW) queryInfo;
  decltype(&InternetGetConnectedState) connectedState;
  decltype(&InternetCheckConnectionW) checkConnection;
  decltype(&InternetSetOptionW) setOption;
};

const Wininet& Library() {
  // The lambda fills the whole table in one initialisation. When the library cannot be loaded,
  // ProcAddress gives null for every member.
  static const Wininet functions = [] {
    HMODULE module = SystemLibrary(L"wininet.dll");
    Wininet f;
    f.open = ProcAddress<decltype(&InternetOpenW)>(module, "InternetOpenW");
    f.openUrl = ProcAddress<decltype(&InternetOpenUrlW)>(module, "InternetOpenUrlW");
    f.readFile = ProcAddress<decltype(&InternetReadFile)>(module, "InternetReadFile");
    f.closeHandle = ProcAddress<decltype(&InternetCloseHandle)>(module, "InternetCloseHandle");
    f.queryInfo = ProcAddress<decltype(&HttpQueryInfoW)>(module, "HttpQueryInfoW");
    f.connectedState =
        ProcAddress<decltype(&InternetGetConnectedState)>(module, "InternetGetConnectedState");
    f.checkConnection =
        ProcAddress<decltype(&InternetCheckConnectionW)>(module, "InternetCheckConnectionW");
    f.setOption = ProcAddress<decltype(&InternetSetOptionW)>(module, "InternetSetOptionW");
    return f;
  }();
  return functions;
}

// Sets the last error before returning the caller's failure value, so GetLastError reads as it
// would after a failed wininet call.
template <typename Result>
Result Missing(Result failure) {
  SetLastError(ERROR_MOD_NOT_FOUND);
  return failure;
}

}  // namespace

HINTERNET App_InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass,
                            DWORD flags) {
  // Library() is called twice, but the table is built only once, so the check and the call read
  // the same pointer.
  if (!Library().open) return Missing<HINTERNET>(nullptr);
  return Library().open(agent, accessType, proxy, proxyBypass, flags);
}

HINTERNET App_InternetOpenUrlW(HINTERNET root, LPCWSTR url, LPCWSTR headers, DWORD headersLength,
                               DWORD flags, DWORD_PTR context) {
  if (!Library().openUrl) return Missing<HINTERNET>(nullptr);
  return Library().openUrl(root, url, headers, headersLength, flags, context);
}

BOOL App_InternetReadFile(HINTERNET request, LPVOID buffer, DWORD toRead, LPDWORD read) {
  if (!Library().readFile) return Missing<BOOL>(FALSE);
  return Library().readFile(request, buffer, toRead, read);
}

BOOL App_InternetCloseHandle(HINTERNET handle) {
  if (!Library().closeHandle) return Missing<BOOL>(FALSE);
  return Library().closeHandle(handle);
}

BOOL App_HttpQueryInfoW(HINTERNET request, DWORD level, LPVOID buffer, LPDWORD length,
                        LPDWORD index) {
  if (!Library().queryInfo) return Missing<BOOL>(FALSE);
  return Library().queryInfo(request, level, buffer, length, index);
}

BOOL App_InternetGetConnectedState(LPDWORD state, DWORD reserved) {
  if (!Library().connectedState) return Missing<BOOL>(FALSE);
  return Library().connectedState(state, reserved);
}

BOOL App_InternetCheckConnectionW(LPCWSTR url, DWORD flags, DWORD reserved) {
  if (!Library().checkConnection) return Missing<BOOL>(FALSE);
  return Library().checkConnection(url, flags, reserved);
}

BOOL App_InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length) {
  if (!Library().setOption) return Missing<BOOL>(FALSE);
  return Library().setOption(handle, option, buffer, length);
}

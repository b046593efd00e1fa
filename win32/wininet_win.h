// The wininet functions that the logo worker and the help commands use,
// with the library loaded at the first call: the window never needs it, so
// start-up does not wait for it. Each call fails as its wininet function
// does (null or FALSE, ERROR_MOD_NOT_FOUND) when the library is missing.
#pragma once

#include <windows.h>
#include <wininet.h>

HINTERNET App_InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass,
                            DWORD flags);
HINTERNET App_InternetOpenUrlW(HINTERNET root, LPCWSTR url, LPCWSTR headers, DWORD headersLength,
                               DWORD flags, DWORD_PTR context);
BOOL App_InternetReadFile(HINTERNET request, LPVOID buffer, DWORD toRead, LPDWORD read);
BOOL App_InternetCloseHandle(HINTERNET handle);
BOOL App_HttpQueryInfoW(HINTERNET request, DWORD level, LPVOID buffer, LPDWORD length,
                        LPDWORD index);
BOOL App_InternetGetConnectedState(LPDWORD state, DWORD reserved);
BOOL App_InternetCheckConnectionW(LPCWSTR url, DWORD flags, DWORD reserved);
BOOL App_InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length);

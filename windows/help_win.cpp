// Help pages and web links: the connectivity probe, the status check of a
// page, and the commands that open the maker's pages in the browser.
#include <windows.h>

#include <cstdio>
#include <string>

#include "online/help_links.h"
#include "windows/online_win.h"
#include "settings/site_settings.h"
#include "windows/about_box_win.h"
#include "base/text.h"
#include "win32/wide_string_win.h"
#include "win32/wininet_win.h"
#include "base/trace.h"

const wchar_t kConnectionMessage[] =
    L"There was a problem while connecting to the internet! "
    L"Please check connection settings and try again ...";
const wchar_t kMissingWininetMessage[] = L"IE is not installed likely: wininet.dll not found!";

namespace {

const wchar_t kCaption[] = L"Keywright";
const wchar_t kAgent[] = L"Keywright";

// Formats one number into a 48-character buffer, so snprintf cuts off anything longer, and sends
// it to the trace log; the value goes in as int to match the %d that the callers use.
void TraceNumber(const char* format, unsigned long number) {
  char message[48];
  std::snprintf(message, sizeof message, format, static_cast<int>(number));
  App_TraceLog(message);
}

// Converts the probe address from its UTF-8 settings form to UTF-16 and asks whether that address
// can be reached.
bool IsOnline() { return App_IsInternetAvailable(WStr(Utf8ToUtf16(App_ProbeUrl()))); }

}  // namespace

void ShowConnectionMessage() {
  App_MessageBox(nullptr, kConnectionMessage, kCaption, MB_OK | MB_ICONINFORMATION);
}

bool App_IsInternetAvailable(const wchar_t* probeUrl) {
  // Stays loaded: the probe runs again on every help request.
  if (!LoadLibraryW(L"wininet.dll")) {
    App_MessageBox(nullptr, kMissingWininetMessage, kCaption, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // A failed connected-state query returns false without a message; only a missing library shows
  // one.
  DWORD state = 0;
  if (!App_InternetGetConnectedState(&state, 0)) return false;
  // Forcing the connection makes the check try the probe address itself; the tests expect no page
  // to be requested from it.
  return App_InternetCheckConnectionW(probeUrl, FLAG_ICC_FORCE_CONNECTION, 0) != FALSE;
}

bool App_IsBaseHelpURLLinkAvailable(const wchar_t* url) {
  App_TraceLog("App_IsBaseHelpURLLinkAvailable Entered");
  // Opens a direct session, which bypasses any configured proxy; if it fails, false comes back
  // with only the entry line traced.
  HINTERNET root = App_InternetOpenW(kAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (!root) return false;
  bool available = false;
  // Reload with no cache write sends every check to the server, so a page cached earlier cannot
  // report success.
  HINTERNET request = App_InternetOpenUrlW(root, url, nullptr, 0,
                                           INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  if (!request) {
    App_TraceLog("InternetOpenUrl failure...");
  } else {
    DWORD status = 0;
    DWORD size = sizeof status;
    if (App_HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                           &size, nullptr)) {
      TraceNumber("Status Code: %d", status);
      // Only 200 counts; 404 and 500 both give false but are still traced with their code.
      available = status == HTTP_STATUS_OK;
    } else {
      TraceNumber("Last Error: %d", GetLastError());
    }
    // The request handle is closed before the session that owns it.
    App_InternetCloseHandle(request);
  }
  App_InternetCloseHandle(root);
  return available;
}

// Returns false only when offline; otherwise a page is always opened, which may be the unchecked
// secondary one.
bool App_OpenHelpPage(const wchar_t* page, int language) {
  if (!IsOnline()) {
    ShowConnectionMessage();
    return false;
  }
  const std::string name = Utf16ToUtf8(U16(page));
  std::string address = HelpPageUrl(PrimaryHelpBase(), language, name);
  // When the primary page does not answer 200, the secondary address is opened without being
  // checked.
  if (!App_IsBaseHelpURLLinkAvailable(WStr(Utf8ToUtf16(address))))
    address = HelpPageUrl(SecondaryHelpBase(), language, name);
  OpenUrl(WStr(Utf8ToUtf16(address)));
  return true;
}

void App_OpenWebSite() {
  if (!IsOnline()) {
    ShowConnectionMessage();
    return;
  }
  const std::string primary = App_PrimarySiteUrl();
  const std::string address =
      App_IsBaseHelpURLLinkAvailable(WStr(Utf8ToUtf16(primary))) ? primary : App_SecondarySiteUrl();
  OpenUrl(WStr(Utf8ToUtf16(address)));
}

// Skips both the connectivity probe and the page check, so it opens the primary address even when
// nothing answers.
void OpenPrimarySite() { OpenUrl(WStr(Utf8ToUtf16(App_PrimarySiteUrl()))); }

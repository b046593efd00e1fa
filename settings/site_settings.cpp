#include "settings/site_settings.h"

#include "settings/settings_file.h"
#include "base/sys.h"

#include "kw_config.h"

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsWebAddress(const std::string& text) {
  if (!StartsWithNoCase(text, "http://") && !StartsWithNoCase(text, "https://")) return false;
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7F) return false;  // no blanks or control characters
  return true;
}

}  // namespace

std::string SiteSetting(const char* key, const std::string& buildDefault) {
  // Read directly rather than through App_XMLReadValue, so that these
  // optional keys add no lines to the trace of the settings reads.
  std::string content;
  if (!kwsys::ReadWholeFile(SettingsPath(), content)) return buildDefault;
  const std::string value = XMLFindValue(key, content);
  return IsWebAddress(value) ? value : buildDefault;
}

std::string App_PrimarySiteUrl() {
  return SiteSetting("PrimarySiteUrl", KW_PRIMARY_SITE_URL_DEFAULT);
}

std::string App_SecondarySiteUrl() {
  return SiteSetting("SecondarySiteUrl", KW_SECONDARY_SITE_URL_DEFAULT);
}

std::string App_ProbeUrl() { return SiteSetting("ProbeUrl", KW_PROBE_URL_DEFAULT); }

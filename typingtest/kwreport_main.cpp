// Development tool: prints the HTML report of a fixed test result, as the
// trainer's F9 writes it, for the page check to render without running the
// trainer. The captions come on standard input, one "<id>\t<text>" line
// each (UTF-8), taken from the language's string table; the footer links the
// primary site as the trainer does.
//   kwreport LANGUAGE < strings
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "settings/site_settings.h"
#include "base/text.h"
#include "typingtest/results_log.h"
#include "typingtest/test_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kwreport LANGUAGE < strings\n");
    return 2;
  }
  std::map<int, std::u16string> strings;
  for (std::string line; std::getline(std::cin, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    strings[std::atoi(line.c_str())] = Utf8ToUtf16(line.substr(tab + 1));
  }
  struct Strings : StringTable {
    std::map<int, std::u16string> byId;
    std::u16string Text(int id, int) override {
      const auto found = byId.find(id);
      return found == byId.end() ? std::u16string() : found->second;
    }
  } table;
  table.byId = strings;
  // A test of 495 characters and 99 words in 2 min 21 s with 4 errors, on a
  // Wednesday morning.
  const std::u16string values[kResultRows] = {u"2.35", u"210.64", u"495", u"99", u"42.13", u"4"};
  const std::string html = FormatHtmlReport(values, kwsys::LocalTime{2026, 3, 4, 3, 9, 5, 0},
                                                  WidenAscii(App_PrimarySiteUrl()),
                                                  Captions{&table, std::atoi(argv[1])});
  std::fwrite(html.data(), 1, html.size(), stdout);
  return 0;
}

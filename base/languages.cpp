/*
 * Builds the language table from the rows of languages.def, one KW_LANGUAGE entry each, and looks
 * rows up by language number or by code with a linear search.
 */
#include "base/languages.h"

#define KW_LANGUAGE(number, code, langid, layout, xkb, name) \
  {number, u##code, langid, u##layout, xkb, name},
const LanguageRow kLanguageTable[kLanguageCount] = {
#include "base/languages.def"
};
#undef KW_LANGUAGE

const LanguageRow& App_LanguageRow(int language) {
  for (const LanguageRow& row : kLanguageTable)
    if (row.language == language) return row;
  return kLanguageTable[0];
}

int LanguageOfCode(const char16_t* code) {
  if (!code) return 0;
  for (const LanguageRow& row : kLanguageTable) {
    const char16_t* a = row.code;
    const char16_t* b = code;
    while (*a && *a == *b) ++a, ++b;
    // Both strings must end together, so "EN" matches only "EN", never "E" or "ENG"; the
    // comparison is case-sensitive.
    if (!*a && !*b) return row.language;
  }
  return 0;
}

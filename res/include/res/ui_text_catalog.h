// The program's translations as tables compiled into it, one per language,
// generated at build time from the Qt translation sources (res/translations).
// The Windows program reads its texts from here; the Qt program reads the
// same .ts files through Qt's own translator.
#ifndef VELORIN_UI_TEXT_CATALOG_H
#define VELORIN_UI_TEXT_CATALOG_H

#include <cstddef>
#include <span>

struct CatalogEntry {
    const char *context;  // the class that shows the text, as in the .ts file
    const char *source;  // the English text, exactly as the program has it
    const char *text;  // the translation, UTF-8
};

struct CatalogLanguage {
    const char *name;  // as the .ts file names it: "de", "pt_BR", "zh_CN"
    const CatalogEntry *entries;
    size_t count;
};

// Every translated language, sorted by name. English, the source, is not among them.
std::span<const CatalogLanguage> CatalogLanguages();

#endif

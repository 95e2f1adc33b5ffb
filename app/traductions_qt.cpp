#include "app/traductions_qt.h"

#include <cstring>

namespace app {

namespace {

struct Traduction {
  const char* contexte;
  const char* source;
  const char* francais;
};

// The kinds of files the file dialogs' Type column names besides the MIME
// types' own comments; the words of qtbase_fr for the same texts of Qt 5's
// file dialog ("Folder" -> "Dossier", "Drive" -> "Disque").
const Traduction kTraductions[] = {
    {"QAbstractFileIconProvider", "Drive", "Disque"},
    {"QAbstractFileIconProvider", "Folder", "Dossier"},
    {"QAbstractFileIconProvider", "Shortcut", "Raccourci"},
    {"QAbstractFileIconProvider", "Unknown", "Inconnu"},
};

}  // namespace

QString TTraductionsQtComplementaires::translate(const char* context, const char* sourceText, const char*,
                                                 int) const {
  if (!context || !sourceText) return {};
  for (const Traduction& t : kTraductions)
    if (std::strcmp(context, t.contexte) == 0 && std::strcmp(sourceText, t.source) == 0)
      return QString::fromUtf8(t.francais);
  return {};
}

}  // namespace app

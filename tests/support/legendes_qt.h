#pragma once
// What a control's caption shows and the keyboard shortcut it makes, read as
// Qt reads them: the accessible name is the caption without its shortcut
// marks, as the control paints it ("&&" one '&', a single '&' dropped and
// the next letter underlined), and the shortcut is the one Qt grabs for the
// caption (Alt with the marked letter), empty when nothing is marked.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <ostream>

namespace testsupport {

struct Legende {
  QString montre;
  QKeySequence raccourci;
  bool operator==(const Legende&) const = default;
};

inline void PrintTo(const Legende& l, std::ostream* os) {
  *os << '"' << l.montre.toStdString() << "\" " << (l.raccourci.isEmpty() ? "sans raccourci" : "raccourci ")
      << l.raccourci.toString().toStdString();
}

// The caption as shown and as Qt grabs its shortcut.
inline Legende LegendeDe(QAccessibleInterface* a, const QString& texte) {
  return {a ? a->text(QAccessible::Name) : QStringLiteral("(pas d'interface accessible)"), QKeySequence::mnemonic(texte)};
}

inline Legende LegendeDe(QAbstractButton* b) { return LegendeDe(QAccessible::queryAccessibleInterface(b), b->text()); }

inline Legende LegendeDe(QGroupBox* g) { return LegendeDe(QAccessible::queryAccessibleInterface(g), g->title()); }

// A label reads its marks only when it has a buddy.
inline Legende LegendeDe(QLabel* l) { return LegendeDe(QAccessible::queryAccessibleInterface(l), l->text()); }

// An action of a menu or of a menu bar (a menu's title).
inline Legende LegendeDe(QWidget* menu, QAction* action) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(menu);
  const int i = static_cast<int>(menu->actions().indexOf(action));
  return LegendeDe(a && i >= 0 ? a->child(i) : nullptr, action->text());
}

inline Legende LegendeDe(QTabWidget* t, int onglet) {
  QAccessibleInterface* barre = QAccessible::queryAccessibleInterface(t->tabBar());
  return LegendeDe(barre ? barre->child(onglet) : nullptr, t->tabText(onglet));
}

}  // namespace testsupport

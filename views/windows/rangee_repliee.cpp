/*
 * Implements a wrapping row layout for Qt. Items are kept in items_ and owned by the layout, which
 * deletes them in its destructor. Place is the single algorithm behind both heightForWidth and
 * setGeometry. heightForWidth runs it only to measure the height, and setGeometry runs it to move
 * the items. Place skips hidden items and fills lines from left to right. The lambda termine
 * closes each line, centring the line's items vertically and moving y down.
 */
#include "views/windows/rangee_repliee.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace views {

TRangeeRepliee::TRangeeRepliee(QWidget* parent, int espace) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(espace);
}

// takeAt removes the item before it is deleted, so the loop ends when the list is empty and
// returns nullptr.
TRangeeRepliee::~TRangeeRepliee() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TRangeeRepliee::addItem(QLayoutItem* item) { items_.append(item); }

int TRangeeRepliee::count() const { return static_cast<int>(items_.size()); }

// An index out of range gives nullptr, which is how QLayout finds the end of the items.
QLayoutItem* TRangeeRepliee::itemAt(int i) const { return i >= 0 && i < items_.size() ? items_.at(i) : nullptr; }

QLayoutItem* TRangeeRepliee::takeAt(int i) { return i >= 0 && i < items_.size() ? items_.takeAt(i) : nullptr; }

// No expanding direction: the layout never asks for more room than its items' hints.
Qt::Orientations TRangeeRepliee::expandingDirections() const { return {}; }

bool TRangeeRepliee::hasHeightForWidth() const { return true; }

// The rectangle's zero height is never read; Place needs only the width to break the lines.
int TRangeeRepliee::heightForWidth(int largeur) const { return Place(QRect(0, 0, largeur, 0), false); }

QSize TRangeeRepliee::minimumSize() const {
  // The widest item alone on its line.
  QSize s;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) s = s.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TRangeeRepliee::sizeHint() const {
  // Everything on one line.
  int largeur = 0, hauteur = 0, n = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    // Spacing goes only between visible items, n counting those already added; hints 30 and 40
    // wide with spacing 4 give 74.
    largeur += s.width() + (n++ > 0 ? spacing() : 0);
    hauteur = std::max(hauteur, s.height());
  }
  const QMargins m = contentsMargins();
  return {largeur + m.left() + m.right(), hauteur + m.top() + m.bottom()};
}

void TRangeeRepliee::setGeometry(const QRect& r) {
  QLayout::setGeometry(r);
  Place(r, true);
}

int TRangeeRepliee::Place(const QRect& r, bool applique) const {
  const QRect zone = r.marginsRemoved(contentsMargins());
  // A negative spacing is treated as zero.
  const int espace = std::max(spacing(), 0);
  struct Posee {
    QLayoutItem* item;
    QRect rect;
  };
  std::vector<Posee> ligne;
  int y = zone.y(), hauteurLigne = 0, x = zone.x();
  const auto termine = [&] {
    if (applique)
      for (const Posee& p : ligne) {
        QRect g = p.rect;
        g.moveTop(y + (hauteurLigne - g.height()) / 2);
        p.item->setGeometry(g);
      }
    // Only a line holding items moves y down, so with no visible item the height stays 0.
    if (!ligne.empty()) y += hauteurLigne + espace;
    ligne.clear();
    hauteurLigne = 0;
    x = zone.x();
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    QSize s = item->sizeHint();
    // Wraps only when the line already holds an item, so an item wider than the zone still gets a
    // line of its own; zone.right() + 1 is the first pixel past the zone.
    if (!ligne.empty() && x + s.width() > zone.right() + 1) termine();
    // Alone and still too wide: folded to the line's width when it can be.
    if (s.width() > zone.width() && item->hasHeightForWidth()) {
      // Never below the item's minimum width, so the item may overflow the zone rather than shrink
      // under its minimum.
      const int l = std::max(zone.width(), item->minimumSize().width());
      s = QSize(l, item->heightForWidth(l));
    }
    ligne.push_back({item, QRect(QPoint(x, 0), s)});
    x += s.width() + espace;
    hauteurLigne = std::max(hauteurLigne, s.height());
  }
  termine();
  const int hauteur = y - zone.y() - (y > zone.y() ? espace : 0);
  const QMargins m = contentsMargins();
  return hauteur + m.top() + m.bottom();
}

}  // namespace views

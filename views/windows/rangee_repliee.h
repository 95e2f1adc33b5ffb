#pragma once
// TRangeeRepliee: a row of widgets that goes on to a new line when the
// width runs out, as a tool bar does on a narrow screen.  Items keep their
// order and their preferred size; an item wider than the line whose own
// layout folds (a group holding another TRangeeRepliee) takes the line's
// width and the height it then needs.  Hidden widgets take no place.  The
// items of a line are centred on its height.
#include <QLayout>
#include <QList>

namespace views {

class TRangeeRepliee : public QLayout {
 public:
  explicit TRangeeRepliee(QWidget* parent = nullptr, int espace = 4);
  ~TRangeeRepliee() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int i) const override;
  QLayoutItem* takeAt(int i) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int largeur) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& r) override;

 private:
  // The items placed in r (moved when applique); the height used.
  int Place(const QRect& r, bool applique) const;

  QList<QLayoutItem*> items_;
};

}  // namespace views

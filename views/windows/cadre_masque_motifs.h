#pragma once
// TCadreMasqueMotifs: one kind of the document library's patterns as a check
// list (checked: not drawn when printing), the sample of the entry clicked,
// "Tous" and "Aucun".
#include <QFrame>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace drawing {
class TObjetMotifdeBase;
}

namespace views {

class TCadreMasqueMotifs : public QFrame {
  Q_OBJECT
 public:
  explicit TCadreMasqueMotifs(QWidget* parent = nullptr);

  QListWidget* MotifsListBox = nullptr;
  QLabel* ImageMotif = nullptr;
  QPushButton* TousBtn = nullptr;
  QPushButton* AucunBtn = nullptr;

  // The patterns listed by name (sorted), each checked when it is among
  // masques; the last entry selected and its sample drawn.
  void Remplit(const std::vector<drawing::TObjetMotifdeBase*>& motifs,
               const std::vector<drawing::TObjetMotifdeBase*>& masques);
  // The checked patterns, in list order.
  std::vector<drawing::TObjetMotifdeBase*> Coches() const;
  // The pattern of an entry.
  drawing::TObjetMotifdeBase* Motif(int i) const;
  // Every entry checked or unchecked.
  void CocheTous(bool coche);
  // The sample of the selected entry; cleared when none.
  void DessineMotif();
};

}  // namespace views

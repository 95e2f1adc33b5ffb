#pragma once
// "Choix de la longueur de l'échelle" (TLongEchDlg): the length of a layout's
// scale bar, among those views/dialogues_mep.h offers for its scale.
#include <QDialog>
#include <cstdint>
#include <optional>

class QComboBox;
class QPushButton;

namespace views {

class TLongEchDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TLongEchDlg(QWidget* parent = nullptr);

  QComboBox* LongBox = nullptr;
  QPushButton* OKBtn = nullptr;
  int32_t DlgEchelle = 0;  // the layout's scale denominator, set by the caller
  int32_t DlgLong = 0;     // the length chosen, metres

  // Modal for a scale: the length chosen, none when cancelled.
  static std::optional<int32_t> Execute(int32_t echelle, QWidget* parent = nullptr);

 protected:
  // FormShow: the lengths listed, the first selected and taken.
  void showEvent(QShowEvent* evenement) override;

 private:
  void LongBoxChange(int index);
};

}  // namespace views

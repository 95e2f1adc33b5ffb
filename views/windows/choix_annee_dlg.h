#pragma once
// "Nord magnétique" (TChoixAnneDlg): the year of the survey that a magnetic
// north arrow gives, 1900 to 2100, the current year at first.  The layout
// editor reads the up-down's position after OK.
#include <QDialog>
#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace views {

class TChoixAnneDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TChoixAnneDlg(QWidget* parent = nullptr);

  inline static constexpr int AnneeMin = 1900;
  inline static constexpr int AnneeMax = 2100;

  // The up-down and its edit of four digits.
  QSpinBox* UpDown = nullptr;
  QLineEdit* EditAnnee = nullptr;
  QPushButton* OKBtn = nullptr;

  // Modal: the year chosen, none when cancelled.
  static std::optional<int32_t> Execute(QWidget* parent = nullptr);
};

}  // namespace views

#pragma once
// A line edit that shows a number rounded for reading and gives back the
// number it was given, bit for bit, while its text is still the one it
// showed: a field the user leaves alone changes nothing, a field the user
// edits reads as typed.
#include <QLineEdit>
#include <optional>

namespace platform::qt {

class NumberEdit : public QLineEdit {
 public:
  explicit NumberEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

  // Shows text, the display of value, and remembers both.
  void ShowNumber(double value, const QString& text);
  // The value given to ShowNumber while the text is the one it showed;
  // nothing once the text differs (typed, or set by anything else), and
  // nothing before a number was shown.
  std::optional<double> Kept() const;

  // The text with the number it was shown for, set aside and put back as
  // they were (a field hidden for a while keeps what it held).
  struct State {
    QString text;
    std::optional<double> value;
    QString shown;
  };
  State Save() const { return {text(), value_, shown_}; }
  void Restore(const State& s);

 private:
  std::optional<double> value_;
  QString shown_;
};

// The number a field stands for: the value kept by a NumberEdit whose text is
// unchanged, else read(text).
template <class Read>
double FieldNumber(const QLineEdit* e, Read read) {
  if (const auto* n = dynamic_cast<const NumberEdit*>(e))
    if (const std::optional<double> kept = n->Kept()) return *kept;
  return read(e->text());
}

}  // namespace platform::qt

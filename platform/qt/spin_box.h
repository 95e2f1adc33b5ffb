#pragma once
// A spin box that says its bounds: a number typed beyond them is refused,
// as any spin box refuses it, and a message names the field and its bounds
// instead of the keystroke vanishing without a word.
#include <QSpinBox>
#include <string>

namespace platform::qt {

class BoundedSpinBox : public QSpinBox {
 public:
  // caption: the field's name in the message ("Nombre de décimales").
  BoundedSpinBox(std::string caption, QWidget* parent = nullptr) : QSpinBox(parent), caption_(std::move(caption)) {}

 protected:
  QValidator::State validate(QString& text, int& pos) const override;

 private:
  std::string caption_;
  mutable bool saying_ = false;
};

}  // namespace platform::qt

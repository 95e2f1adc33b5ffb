#include "platform/qt/number_edit.h"

namespace platform::qt {

void NumberEdit::ShowNumber(double value, const QString& text) {
  setText(text);
  value_ = value;
  // What the edit holds after its own limits (length, validator) is what is
  // compared later.
  shown_ = this->text();
}

std::optional<double> NumberEdit::Kept() const {
  if (!value_ || text() != shown_) return std::nullopt;
  return value_;
}

void NumberEdit::Restore(const State& s) {
  setText(s.text);
  value_ = s.value;
  shown_ = s.shown;
}

}  // namespace platform::qt

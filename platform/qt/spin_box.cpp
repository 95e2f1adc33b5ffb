#include "platform/qt/spin_box.h"

#include <QTimer>

#include "foundation/catalogue.h"
#include "platform/dialogs.h"

namespace platform::qt {

QValidator::State BoundedSpinBox::validate(QString& text, int& pos) const {
  const QValidator::State state = QSpinBox::validate(text, pos);
  if (state != QValidator::Invalid || saying_) return state;
  bool number = false;
  const QString typed = text.trimmed();
  typed.toLongLong(&number);
  if (!number) return state;
  // Said once the keystroke is over; one message for one keystroke,
  // however often it is validated.
  saying_ = true;
  const std::string message = foundation::RemplaceMarques(
      foundation::Msg(foundation::IdMsg::PlateformeValeurHorsBornes),
      {caption_, std::to_string(minimum()), std::to_string(maximum()), typed.toStdString()});
  QTimer::singleShot(0, this, [this, message] {
    saying_ = false;
    Dialogs::Current().ShowMessage(MessageKind::Warning, message);
  });
  return state;
}

}  // namespace platform::qt

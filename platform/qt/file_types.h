#pragma once
// The Type column of the program's file dialogs in French.  Qt names a
// file's type by the comment of its MIME type in the language of the default
// locale, which the program sets to C (numbers always with '.'): English
// ("unknown", "plain text document").  The dialog's views see its files
// through FrenchFileTypes, which gives a file's type as the French comment of
// the MIME database's own description of the type (shared-mime-info's
// mime/<type>.xml), read once per type and dialog; a type without one keeps
// Qt's text.  Folders and the other kinds keep Qt's words, which the
// program's catalogue completes.
#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

namespace platform {

// Over a QFileSystemModel (set by QFileDialog::setProxyModel).
class FrenchFileTypes final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  // French types by file path, as the views ask for them, and French
  // comments by MIME type, each description read once.
  mutable QHash<QString, QString> types_;
  mutable QHash<QString, QString> comments_;
};

// The French comment of the MIME type of that name; empty when the database
// has none.
QString FrenchMimeComment(const QString& mimeName);

}  // namespace platform

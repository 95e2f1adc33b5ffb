/*
 * Gives the Type column of a file dialog's QFileSystemModel in French. For a file, data finds its
 * MIME type, locates the shared-mime-info description file for it and reads the French comment.
 * The results are cached by path and by type in the proxy's mutable hashes.
 */
#include "platform/qt/file_types.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace platform {

namespace {

// The type column of QFileSystemModel.
constexpr int kTypeColumn = 2;

// The French comment of one description file: its <comment xml:lang="fr">.
QString CommentInFile(const QString& path) {
  QFile file(path);
  // An unreadable file yields an empty string, just like a file without a French comment, which
  // data treats as having no French name.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("comment") &&
        xml.attributes().value(QLatin1String("xml:lang")) == QLatin1String("fr"))
      return xml.readElementText().trimmed();
  }
  return {};
}

}  // namespace

QString FrenchMimeComment(const QString& mimeName) {
  const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                              QStringLiteral("mime/") + mimeName + QStringLiteral(".xml"));
  return file.isEmpty() ? QString() : CommentInFile(file);
}

QVariant FrenchFileTypes::data(const QModelIndex& index, int role) const {
  if (index.column() == kTypeColumn && role == Qt::DisplayRole) {
    if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
      const QFileInfo info = files->fileInfo(mapToSource(index));
      if (info.isFile()) {
        const QString path = info.absoluteFilePath();
        auto it = types_.constFind(path);
        if (it == types_.constEnd()) {
          const QString mime = QMimeDatabase().mimeTypeForFile(info).name();
          auto comment = comments_.constFind(mime);
          // Empty comments are cached too, so a type without a French description is looked up on
          // disk only once.
          if (comment == comments_.constEnd()) comment = comments_.insert(mime, FrenchMimeComment(mime));
          it = types_.insert(path, *comment);
        }
        // An empty entry falls through to Qt's own text below; folders, other columns and other
        // roles go there directly.
        if (!it->isEmpty()) return *it;
      }
    }
  }
  return QIdentityProxyModel::data(index, role);
}

}  // namespace platform

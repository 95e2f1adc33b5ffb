/*
 * Converts text between UTF-8 std::string and QString, escapes shortcut marks in captions, and
 * swaps colour byte order between Windows values and QColor.
 */
#include "platform/qt/conversions_qt.h"

#include <QByteArray>

namespace platform::qt {

QString Q(std::string_view texte) { return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())); }

std::string VersStd(const QString& texte) {
  const QByteArray utf8 = texte.toUtf8();
  return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

QString SansRaccourci(std::string_view texte) { return SansRaccourci(Q(texte)); }

QString SansRaccourci(const QString& texte) {
  QString r = texte;
  // Doubling each '&' makes "A&B" show as A&B instead of underlining B.
  return r.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QColor CouleurQt(uint32_t couleur) {
  // Byte 0 is red, byte 1 green and byte 2 blue: 0x0000FF gives pure red, and the top byte is
  // ignored.
  return QColor(static_cast<int>(couleur & 0xFF), static_cast<int>((couleur >> 8) & 0xFF),
                static_cast<int>((couleur >> 16) & 0xFF));
}

uint32_t CouleurWindows(const QColor& couleur) {
  return static_cast<uint32_t>(couleur.red()) | (static_cast<uint32_t>(couleur.green()) << 8) |
         (static_cast<uint32_t>(couleur.blue()) << 16);
}

}  // namespace platform::qt

#include "platform/qt/svg_wait.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/bornes_import.h"
#include "platform/svg_drawing.h"

namespace platform {

SvgImage ReadSvgForWindows(QImageReader& reader, bool draw, int64_t maxBytes, SvgPictureKept* kept, QSize asked) {
  const uint64_t bound = foundation::TailleMaxFichierSVG;
  const QByteArray format = reader.format();
  const auto* file = qobject_cast<const QFile*>(reader.device());
  const auto* buffer = qobject_cast<const QBuffer*>(reader.device());
  const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Off the windows' thread only: a tool without windows reads it here.
  if ((format != "svg" && format != "svgz") || (!file && !buffer) || !app || QThread::currentThread() != app->thread())
    return ReadSvgImage(reader, bound, draw, maxBytes, kept, nullptr, asked);
  if (buffer && static_cast<uint64_t>(buffer->data().size()) > bound) {
    SvgImage r;
    r.What = SvgImage::Outcome::TooBig;
    r.Reason = foundation::RaisonFichierTropGros(bound);
    return r;
  }

  // The work on a thread of its own, which owns all it reads (the file's
  // path, or a copy of the buffer's bytes): once the caver stops it, the
  // window goes on at once, the engine is killed (the gate's check ends
  // first) and the result dropped.
  struct Travail {
    std::mutex Verrou;
    std::condition_variable Fin;
    bool Fini = false;
    SvgImage Resultat;
    SvgPictureKept Garde;
    SvgStop Arret;
  };
  auto travail = std::make_shared<Travail>();
  if (kept) travail->Garde = *kept;
  const QString path = file ? file->fileName() : QString();
  const QByteArray octets = buffer ? QByteArray(buffer->data().constData(), buffer->data().size()) : QByteArray();
  std::thread([travail, path, octets, draw, maxBytes, asked] {
    QFile fichier(path);
    QBuffer tampon;
    tampon.setData(octets);
    QImageReader propre;
    propre.setDevice(path.isEmpty() ? static_cast<QIODevice*>(&tampon) : &fichier);
    propre.setAutoTransform(false);
    SvgPictureKept garde = travail->Garde;
    SvgImage r = ReadSvgImage(propre, bound, draw, maxBytes, &garde, &travail->Arret, asked);
    const std::lock_guard<std::mutex> verrou(travail->Verrou);
    travail->Resultat = std::move(r);
    travail->Garde = std::move(garde);
    travail->Fini = true;
    travail->Fin.notify_all();
  }).detach();

  // The windows wait, their input held back; past half a second a wait
  // window says so, and its "Annuler" stops the work.
  QElapsedTimer depuis;
  depuis.start();
  std::unique_ptr<QProgressDialog> attente;
  bool annule = false;
  for (;;) {
    {
      std::unique_lock<std::mutex> verrou(travail->Verrou);
      if (travail->Fin.wait_for(verrou, std::chrono::milliseconds(20), [&] { return travail->Fini; })) break;
    }
    if (!attente && depuis.elapsed() >= 500) {
      const QString nom = path.isEmpty() ? QString() : QFileInfo(path).fileName() + QString::fromUtf8(" ");
      attente = std::make_unique<QProgressDialog>(QString::fromUtf8("Lecture du dessin SVG ") + nom + "...",
                                                  QString::fromUtf8("Annuler"), 0, 0);
      attente->setObjectName("AttenteDessinSVG");
      attente->setWindowModality(Qt::ApplicationModal);
      attente->setMinimumDuration(0);
      QObject::connect(attente.get(), &QProgressDialog::canceled, [&] {
        annule = true;
        travail->Arret.Pull();
      });
      attente->show();
    }
    QCoreApplication::processEvents(attente ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (annule) break;
  }
  attente.reset();
  if (annule) {
    SvgImage r;
    r.What = SvgImage::Outcome::Cancelled;
    return r;
  }
  const std::lock_guard<std::mutex> verrou(travail->Verrou);
  if (kept) *kept = travail->Garde;
  return std::move(travail->Resultat);
}

}  // namespace platform

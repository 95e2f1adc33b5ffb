#pragma once
// Set-up shared by the tests of the document and the main window: the
// process-wide contexts set aside for a test, and finding and driving the
// window's controls by their object names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include "app/commun/config_generale.h"
#include "app/fiche_principale.h"
#include "app/table/zone_visees.h"
#include "tests/app/document_essai.h"
#include "platform/scripted_dialogs.h"
#include "survey/cavite.h"
#include "survey/contexte_document.h"
#include "survey/galerie.h"
#include "survey/point_speleo.h"
#include "survey/ports_survey.h"
#include "survey/reseau.h"
#include "survey/visee.h"
#include "tests/support/garde_contextes.h"
#include "app/commun/contexte_app.h"
#include "survey/contexte_survey.h"

namespace essai {

// Every context restored after the test, the configuration and the document
// fresh for it; the dialogs scripted.
struct Gardes {
  testsupport::GardeContextes contextes;
  platform::ScriptedDialogs dialogues;
  platform::ScopedDialogs gardeDialogues{dialogues};
  Gardes() {
    app::ContexteApp().Config = app::ConfigGenerale();
    survey::ContexteSurvey().Document = survey::ContexteDocument();
  }
};

template <class T>
T* Controle(QWidget& fenetre, const char* nom) {
  T* t = fenetre.findChild<T*>(QString::fromLatin1(nom));
  EXPECT_NE(t, nullptr) << nom;
  return t;
}

inline void Clique(QWidget& fenetre, const char* nom) {
  QToolButton* b = Controle<QToolButton>(fenetre, nom);
  ASSERT_TRUE(b->isEnabled()) << nom;
  b->click();
}

inline QStringList Elements(QComboBox* b) {
  QStringList l;
  for (int i = 0; i < b->count(); ++i) l << b->itemText(i);
  return l;
}

// The colour of the status panel as painted.
inline QColor CouleurPanneau(app::TFichePrincipale& f) {
  const QImage image = f.PanneauEtat()->grab().toImage();
  return image.pixelColor(image.width() - 2, image.height() - 2);
}

// A network's surface point "E" and a cave "Igue" of n shots of 2 m, A1 to
// An, going on from it; the cave is returned.
inline survey::TCavite* AjouteCaviteLineaire(survey::TReseau& r, int n) {
  return AjouteCaviteDroite(r, "Igue", n, "E", "A", true);
}

}  // namespace essai


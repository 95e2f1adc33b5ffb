/*
 * Records the objects that failed to draw and reports them together in one error message. Also
 * sets or resets the extent that computed points widen.
 */
#include "drawing/contexte_dessin.h"

#include <string>

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "drawing/contexte_drawing.h"

namespace drawing {

void NoteObjetEnErreur(platform::Canvas& canvas, int32_t objet) {
  if (!canvas.KeepFailure(objet)) ContexteDrawing().Dessin.Affichage.ObjetsEnErreur.push_back(objet);
}

void FixeEtendueDessin(double xMin, double xMax, double yMin, double yMax) {
  ContexteDessin& d = ContexteDrawing().Dessin;
  d.XMinDessin = xMin;
  d.XMaxDessin = xMax;
  d.YMinDessin = yMin;
  d.YMaxDessin = yMax;
}

void InitEtendueDessin() {
  FixeEtendueDessin(foundation::ValeurIndefiniePositive, foundation::ValeurIndefinie,
                    foundation::ValeurIndefiniePositive, foundation::ValeurIndefinie);
}

void SignaleErreursObjets() {
  auto& erreurs = ContexteDrawing().Dessin.Affichage.ObjetsEnErreur;
  if (erreurs.empty()) return;
  std::string texte;
  for (const int32_t n : erreurs) {
    // Separators go only between entries, so objects 3 and 7 give two lines with no trailing
    // newline.
    if (!texte.empty()) texte += "\n";
    texte += "erreur objet n° : " + std::to_string(n);
  }
  // The list is emptied before the dialog shows, so a second call with no new failures shows
  // nothing.
  erreurs.clear();
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, texte);
}

}  // namespace drawing

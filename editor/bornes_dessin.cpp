#include "editor/bornes_dessin.h"

#include <cmath>

#include "editor/dessin_svg.h"
#include "editor/therion/scrap_th2.h"
#include "platform/dialogs.h"

namespace editor {

namespace {

// NaN and the infinities fail the comparison as well as the far points.
bool DansLesBornes(const drawing::TPointDessin& p) {
  return std::abs(p.Xhab) <= LimiteCoordonneesDessin && std::abs(p.Yhab) <= LimiteCoordonneesDessin;
}

template <class Liste>
bool ListeDansLesBornes(const Liste& liste) {
  for (const auto* element : liste)
    for (const drawing::TPointDessin* p : element->Points)
      if (!DansLesBornes(*p)) return false;
  return true;
}

}  // namespace

bool DessinDansLesBornes(const TDessinSVG& dessin) {
  if (!ListeDansLesBornes(dessin.LesMultiPoints) || !ListeDansLesBornes(dessin.LesSymboles) ||
      !ListeDansLesBornes(dessin.LesTextes))
    return false;
  if (const auto* scrap = dynamic_cast<const TListeDonneesTH2*>(&dessin))
    for (const TStationTh& s : scrap->ListeStations)
      if (s.PtStation && !DansLesBornes(*s.PtStation)) return false;
  return true;
}

std::string MessageDessinHorsBornes(const std::string& chemin) {
  return "le fichier " + chemin + " est refusé : des coordonnées du dessin dépassent 10 000 km";
}

bool AdmetDessin(const TDessinSVG& dessin, const std::string& chemin) {
  if (DessinDansLesBornes(dessin)) return true;
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, MessageDessinHorsBornes(chemin));
  return false;
}

}  // namespace editor

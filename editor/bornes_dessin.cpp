/*
 * Checks a drawing read from a file against the coordinate limit: its lines, symbols and texts,
 * and then the stations of a Therion scrap. AdmetDessin shows an error naming the file when any
 * check fails.
 */
#include "editor/bornes_dessin.h"

#include "editor/dessin_svg.h"
#include "editor/therion/scrap_th2.h"
#include "foundation/catalogue.h"
#include "platform/dialogs.h"

namespace editor {

bool DessinDansLesBornes(const TDessinSVG& dessin) {
  if (!ElementsDansLesBornes(dessin.LesMultiPoints) || !ElementsDansLesBornes(dessin.LesSymboles) ||
      !ElementsDansLesBornes(dessin.LesTextes))
    return false;
  // Only a Therion scrap has stations to check; a station without a point is skipped.
  if (const auto* scrap = dynamic_cast<const TListeDonneesTH2*>(&dessin))
    for (const TStationTh& s : scrap->ListeStations)
      if (s.PtStation && !PointDansLesBornes(*s.PtStation)) return false;
  return true;
}

std::string MessageDessinHorsBornes(const std::string& chemin) {
  return foundation::RemplaceMarques(foundation::Msg(foundation::IdMsg::DessinHorsBornes), {chemin});
}

const std::string& MessageCalageHorsBornes() { return foundation::Msg(foundation::IdMsg::CalageHorsBornes); }

bool AdmetDessin(const TDessinSVG& dessin, const std::string& chemin) {
  if (DessinDansLesBornes(dessin)) return true;
  platform::Dialogs::Current().ShowMessage(platform::MessageKind::Error, MessageDessinHorsBornes(chemin));
  return false;
}

}  // namespace editor

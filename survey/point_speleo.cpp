/*
 * Implements a survey station: its pooled allocation, its stream record, values derived from its
 * coordinates and sights, and the printout of its continuation notes. Destruction clears the
 * station's slot in the network index that LePointReseau reads and, unless the network is being
 * released, detaches it from the sights that refer to it. Writing first refreshes IndPtBoucle and
 * vCatPt from live links. Reading rejects substitute stations and keeps comments and notes only
 * when they hold something.
 */
#include "survey/point_speleo.h"

#include <cmath>
#include <stdexcept>

#include "foundation/chaines.h"
#include "foundation/transformation_vue.h"
#include "survey/ports_survey.h"
#include "survey/visee.h"
#include "survey/contexte_survey.h"

namespace survey {

using foundation::IdMsg;
using foundation::Msg;
using foundation::TFlux;

foundation::TPoolsParTaille<1>& TPointSpeleo::Pools() {
  // Never freed: a station freed while the process ends still finds it.  Not
  // in the folder's context: a guard that set the context aside would send
  // the stations made before it back to another pool.
  static auto* pools = new foundation::TPoolsParTaille<1>({sizeof(TPointSpeleo)});  // outside the contexts: memory
  return *pools;
}

// Every allocation of a station goes through the size-keyed pools, and deletion hands back the
// same size.
void* TPointSpeleo::operator new(std::size_t taille) { return Pools().Alloue(taille); }

void TPointSpeleo::operator delete(void* objet, std::size_t taille) noexcept { Pools().Rend(objet, taille); }

TPointSpeleo::~TPointSpeleo() {
  auto& index = ContexteSurvey().PointsReseau.ListePointsReseau;
  // Cleared only while the slot still points at this station, so a slot that now holds another
  // station is left alone.
  if (IndiceReseau >= 0 && static_cast<size_t>(IndiceReseau) < index.size() &&
      index[static_cast<size_t>(IndiceReseau)] == this)
    index[static_cast<size_t>(IndiceReseau)] = nullptr;
  // While LiberationReseauEnCours() holds, the sights are not told of the station's end.
  if (LiberationReseauEnCours()) return;
  for (TVisee* v : LstVis)
    if (v) v->OubliePoint(this);
  if (ViseeAvant) ViseeAvant->OubliePoint(this);
}

bool TPointSpeleo::EcritObjet(TFlux& f) {
  // Throws instead of writing, so a document never stores a substitute station.
  if (TypePoint == PointSubstitut)
    throw std::logic_error("station de substitution " + DesignPTopo + " écrite dans un document");
  // The loop link is stored as the linked station's network index, -1 when there is none.
  IndPtBoucle = PtBoucleAsso ? PtBoucleAsso->IndiceReseau : -1;
  // Without a surface category vCatPt is -1; with one, its position comes from the registered
  // port, and without a port the old value is written.
  if (!CategorieSurface)
    vCatPt = -1;
  else if (ContexteSurvey().Ports.PositionCategorieSurface)
    vCatPt = ContexteSurvey().Ports.PositionCategorieSurface(CategorieSurface);
  InitES(f);
  EcrisOctet(static_cast<uint8_t>(TypePoint));
  EcrisInteger(Annexe);
  EcrisInteger(IndiceReseau);
  EcrisInteger(vIndPtOrigine);
  EcrisInteger(IndPtBoucle);
  EcrisReal(X);
  EcrisReal(Y);
  EcrisReal(Z);
  EcrisReal(Slh);
  EcrisReal(LargeurDR);
  EcrisReal(LargeurGA);
  EcrisReal(HauteurSup);
  EcrisReal(HauteurInf);
  EcrisBoolean(InvBords);
  EcrisInteger(vCatPt);
  EcrisTexte(DesignPTopo);
  // The field writes above are checked once, through ResultObjet, before the variable-length
  // parts.
  if (!ResultObjet) return false;
  if (!foundation::EcritListeChaines(f, Commentaire)) return ResultObjet = false;
  // With no continuation notes made, an empty TSuiteObs is written so the record always carries
  // one.
  if (SuiteObs.Fait()) return ResultObjet = SuiteObs.Ecrit().EcritListe(f);
  // No notes made: the record of an empty continuation.
  TSuiteObs aucune;
  return ResultObjet = aucune.EcritListe(f);
}

bool TPointSpeleo::LitObjet(TFlux& f) {
  uint8_t type = 0;
  InitES(f);
  LisOctet(type);
  LisAncien(3);
  LisInteger(Annexe);
  LisInteger(IndiceReseau);
  LisInteger(vIndPtOrigine);
  LisInteger(IndPtBoucle);
  LisReal(X);
  LisReal(Y);
  LisReal(Z);
  LisReal(Slh);
  LisReal(LargeurDR);
  LisReal(LargeurGA);
  LisReal(HauteurSup);
  LisReal(HauteurInf);
  LisBoolean(InvBords);
  LisAncien(11);
  LisInteger(vCatPt);
  LisTexte(DesignPTopo);
  // The byte is converted only after the whole fixed part was read.
  TypePoint = static_cast<int8_t>(type);
  // A substitute only ever stands in memory while a window cuts the survey
  // open: a file that claims one is not understood.
  if (TypePoint == PointSubstitut) ResultObjet = false;
  if (!ResultObjet) return false;
  // Read aside: the lines are held only when there are some (also those of
  // a list cut short, as before).
  foundation::TMesStringList lues;
  const bool lu = foundation::LitListeChaines(f, lues);
  Commentaire.clear();
  if (!lues.empty()) Commentaire.Ecrit() = std::move(lues);
  // Comments read before a failure are already held above.
  if (!lu) return ResultObjet = false;
  TSuiteObs lue;
  ResultObjet = lue.LitListe(f);
  // Kept only when it says something (as read, even after a failure).
  if (lue.Count() > 0 || lue.SuitePossible != TSuiteObs().SuitePossible)
    SuiteObs.Ecrit() = std::move(lue);
  else
    SuiteObs.Libere();
  return ResultObjet;
}

// True only when the forward sight exists and carries compensation coefficients.
bool TPointSpeleo::EstCompense() const { return ViseeAvant && ViseeAvant->CoeffsCompens; }

bool TPointSpeleo::SuitePossible() const {
  // Uses the last observation only; with none the station offers no continuation.
  const TTypeDObs* der = SuiteObs->Last();
  return der && der->EtatOuvert();
}

// Combines the X and Y precisions, e.g. 3 and 4 give 5.
double TPointSpeleo::PrecisTot() const { return std::sqrt(PrecisTotX * PrecisTotX + PrecisTotY * PrecisTotY); }

void TPointSpeleo::PtTopo(foundation::TPointTopo& p) const {
  p.X = X;
  p.Y = Y;
  p.Z = Z;
  p.SlH = Slh;
}

foundation::TPointTopo TPointSpeleo::PtTopo() const {
  foundation::TPointTopo p;
  PtTopo(p);
  return p;
}

double TPointSpeleo::DistPoint(const foundation::TPointTopo& p) const {
  // In altitude drawing mode the distance comes from DistanceAlti, otherwise from DistanceXY.
  return foundation::EstDessinAlti() ? foundation::DistanceAlti(PtTopo(), p) : foundation::DistanceXY(PtTopo(), p);
}

foundation::TPointTopo TPointSpeleo::PtRayonne(double distance, double angle) const {
  const foundation::TPointTopo depart = PtTopo();
  // The result starts as a copy of the station so fields PointRayonne leaves unset keep the
  // station's values.
  foundation::TPointTopo r = depart;
  foundation::PointRayonne(depart, angle, distance, false, r);
  return r;
}

void TPointSpeleo::VoirSuites() {
  if (ContexteSurvey().Ports.VoirSuites) ContexteSurvey().Ports.VoirSuites(*this);
}

void TPointSpeleo::CalculeLargeurs() {
  LDCalc = LargeurDR;
  LGCalc = LargeurGA;
  // An inverted forward sight swaps the computed right and left widths.
  if (ViseeAvant && ViseeAvant->InvVisee) std::swap(LDCalc, LGCalc);
}

std::string TPointSpeleo::DenivStr() const {
  // A station the computation left without coordinates has no height.
  if (foundation::EstIndefini(DzPt) || CoordonneesIndefinies()) return {};
  // For example, DzPt 0.3 or -0.4 prints as 0 with the unit.
  if (std::fabs(DzPt) < 0.5) return "0" + Msg(IdMsg::PointMetres);
  std::string t = foundation::OteBlancs(foundation::ReelEnStrFixe(DzPt, 12, 0)) + Msg(IdMsg::PointMetres);
  // Only positive values get "+ " in front; a negative value keeps the sign from its formatting,
  // e.g. 12.7 gives "+ " then the value with no decimals and the unit.
  if (DzPt > 0) t = "+ " + t;
  return t;
}

void TPointSpeleo::ImprimeSuites(std::vector<std::string>& lignes) const {
  lignes.push_back(Msg(IdMsg::SuitesPoint) + DesignPTopo);
  lignes.push_back("\t" + Msg(IdMsg::SuitesX) + "\t" + foundation::ReelEnStr(X, 12, 1));
  lignes.push_back("\t" + Msg(IdMsg::SuitesY) + "\t" + foundation::ReelEnStr(Y, 12, 1));
  lignes.push_back("\t" + Msg(IdMsg::SuitesZ) + "\t" + foundation::ReelEnStr(Z, 12, 1));
  for (const std::string& c : Commentaire) lignes.push_back(c);
  lignes.emplace_back();
  // Each observation that follows prints its date and state, its observers and its comments, then
  // a blank line; one more blank line closes the block.
  lignes.push_back(Msg(IdMsg::SuitesTypeContinuation) + TexteSuitePossible(SuiteObs->SuitePossible));
  for (const TTypeDObs* o : SuiteObs) {
    std::string date = o->LaDate == foundation::DateNonRenseignee
                           ? Msg(IdMsg::SuitesDateNonRenseignee)
                           : Msg(IdMsg::SuitesLe) + foundation::DateEnTexte(o->LaDate);
    // Only an observation of the state has one to print.
    const std::string etat = o->Observation.TypeObs == 0 ? TexteEtatSuite(o->Observation.EtatSuite) : std::string();
    lignes.push_back(date + Msg(IdMsg::SuitesSeparateurEtat) + etat);
    std::string vus = Msg(IdMsg::SuitesVuPar);
    // With observers listed, each non-null name is followed by a space.
    if (o->Observateurs.empty()) {
      vus += Msg(IdMsg::SuitesObservateursNonRenseignes);
    } else {
      for (const TOperateur* op : o->Observateurs)
        if (op) vus += op->DesignOpe + " ";
    }
    lignes.push_back(vus);
    // The comment line starts with a space even when there are no comments.
    std::string commentaires = " ";
    for (const std::string& c : o->Commentaires) commentaires += c + " ";
    lignes.push_back(commentaires);
    lignes.emplace_back();
  }
  lignes.emplace_back();
}

// --- The network's station index ----------------------------------------------------

TPointSpeleo* LePointReseau(int32_t n) {
  const auto& index = ContexteSurvey().PointsReseau.ListePointsReseau;
  // Out of range gives none; a slot whose station was destroyed also holds none, since the
  // destructor clears it.
  if (n < 0 || static_cast<size_t>(n) >= index.size()) return nullptr;
  return index[static_cast<size_t>(n)];
}

}  // namespace survey

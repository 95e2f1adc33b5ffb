#include "editor/dessin_svg.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

#include "drawing/point_compo.h"
#include "drawing/svg/lecture_svg.h"
#include "drawing/types_objets_dessin.h"
#include "editor/bornes_dessin.h"
#include "editor/contexte_editor.h"
#include "editor/digitalisation.h"
#include "editor/reprojection.h"
#include "foundation/catalogue.h"
#include "foundation/transformation_vue.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "survey/contexte_survey.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "views/noyau_graphique.h"

namespace editor {

using drawing::TypeObjetDessin;
using foundation::IdMsg;
using foundation::Msg;
using foundation::TFlux;
using foundation::TPointTopo;

// Cache of the last parse: Parcours is replayed instead of reading the file while Chemin and Etat
// still match it.
struct TDessinSVG::TLu {
  std::string Chemin;
  platform::FileStamp Etat;
  drawing::TParcoursSVG Parcours;
};

// Per point: 4 bytes of Num, 4 zero bytes of padding, then six reals; LitPointBrut reads the same
// layout and drops the padding.
bool EcritPointBrut(TFlux& f, const TPointTopo& p) {
  const uint32_t bourrage = 0;
  return f.Ecrit(&p.Num, 4) == 4 && f.Ecrit(&bourrage, 4) == 4 && f.EcritReal(p.X) && f.EcritReal(p.Y) &&
         f.EcritReal(p.Z) && f.EcritReal(p.SlH) && f.EcritReal(p.LatPt) && f.EcritReal(p.LongPt);
}

bool LitPointBrut(TFlux& f, TPointTopo& p) {
  uint32_t bourrage = 0;
  return f.Lit(&p.Num, 4) == 4 && f.Lit(&bourrage, 4) == 4 && f.LitReal(p.X) && f.LitReal(p.Y) && f.LitReal(p.Z) &&
         f.LitReal(p.SlH) && f.LitReal(p.LatPt) && f.LitReal(p.LongPt);
}

std::string NomSeulFichier(const std::string& chemin) {
  // Either slash separates; a name without one is returned whole.
  const size_t p = chemin.find_last_of("/\\");
  return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

TDessinSVG::TDessinSVG() = default;
TDessinSVG::~TDessinSVG() = default;

bool TDessinSVG::EcritObjet(TFlux& f) {
  if (!foundation::EcritChaineA(f, NomFichierSVG)) return false;
  // No count is written: reading loops over the points the object already holds, so both sides
  // must hold the same number.
  for (const TPointTopo& p : PointsTerrainCalage)
    if (!EcritPointBrut(f, p)) return false;
  for (const TPointTopo& p : PointsDessinCalage)
    if (!EcritPointBrut(f, p)) return false;
  return true;
}

bool TDessinSVG::LitObjet(TFlux& f) {
  // Reading stops at the first failure, leaving later points as they were.
  if (!foundation::LitChaineA(f, NomFichierSVG)) return false;
  for (TPointTopo& p : PointsTerrainCalage)
    if (!LitPointBrut(f, p)) return false;
  for (TPointTopo& p : PointsDessinCalage)
    if (!LitPointBrut(f, p)) return false;
  return true;
}

bool TDessinSVG::ChangeProjectionSVG(const std::string& AncienProj, int32_t AncienFuseau, int32_t NouveauFuseau,
                                     const std::string& NouveauProj, TBilanReprojection* bilan) {
  BilanLocal b(bilan);
  // Only the ground points are reprojected; on failure the file name is added to the report.
  if (ReprojettePoints(PointsTerrainCalage.data(), PointsTerrainCalage.size(), AncienProj, AncienFuseau, NouveauProj,
                       NouveauFuseau))
    return true;
  (*b).FondsNonConvertis.push_back(NomFichierSVG);
  return false;
}

// --- Reading and showing -----------------------------------------------------------------

namespace {

// Every element of the lists freed.
void VideListes(drawing::TListeDonneesDessin& d) {
  d.LesRemplissages.Clear();
  d.LesTextes.Clear();
  d.LesSymboles.Clear();
  d.LesMultiPoints.Clear();
}

}  // namespace

std::optional<std::string> TrouveFichierFond(const std::string& nom) {
  const auto existe = [](const std::string& c) { return !c.empty() && platform::FileExists(c); };
  // Tried in order: the stored name, its bare file name, then the working folder followed by that
  // bare name.
  if (existe(nom)) return nom;
  const std::string seul = NomSeulFichier(nom);
  if (existe(seul)) return seul;
  const auto& dossier = ContexteEditor().Ports.DossierDeTravail;
  const std::string travail = dossier ? dossier() : std::string();
  // The folder is joined with no separator added, so it has to end with one.
  if (!travail.empty() && existe(travail + seul)) return travail + seul;
  return std::nullopt;
}

// Inverts ground = (A·x − B·y + X0, B·x + A·y + Y0): with n = A² + B², x = (A·dx + B·dy)/n and y =
// (A·dy − B·dx)/n. A failed transform or A = B = 0 gives nothing; Z and the other fields are kept
// from sol.
std::optional<TPointTopo> InverseCalage(const foundation::THelmert& h, const TPointTopo& sol) {
  const long double n = h.crHlmA * h.crHlmA + h.crHlmB * h.crHlmB;
  if (!h.HelmertOK || n == 0) return std::nullopt;
  const long double x = sol.X - h.crX0, y = sol.Y - h.crY0;
  TPointTopo r = sol;
  r.X = static_cast<double>((x * h.crHlmA + y * h.crHlmB) / n);
  r.Y = static_cast<double>((y * h.crHlmA - x * h.crHlmB) / n);
  return r;
}

foundation::TPointTopo PointCalageClique(views::TNoyauGraphique& fiche, int32_t x, int32_t y, bool accroche,
                                         double rayon) {
  foundation::TPointTopo p;
  // Without snapping, or with no component within rayon, the click's own screen position is used.
  const drawing::TPointCompo* compo = accroche ? fiche.CompoProche(x, y, rayon) : nullptr;
  if (!compo) {
    foundation::EcranVersPtTopo({x, y}, p);
    return p;
  }
  foundation::DessinVersPtTopo(compo->PtLoc(), p);
  // The snap points lie on whole drawing units: the station there gives
  // its exact position.
  if (!foundation::EstDessinAlti()) {
    // In the plan only, a station CherchePointDigit finds within 0.001 of the snapped point gives
    // the exact X, Y and Z.
    const survey::TReseau* r = fiche.Reseau();
    if (const survey::TPointSpeleo* s = CherchePointDigit(p, 0.001, r, r ? r->LaCaviteActive : nullptr)) {
      p.X = s->X;
      p.Y = s->Y;
      p.Z = s->Z;
    }
  }
  return p;
}

std::unique_ptr<TDessinSVG> DessinRecale(const TDessinSVG& d, const std::vector<foundation::TPointTopo>& clics) {
  // clics alternates ground and drawing: [0] ground, [1] its place on the drawing, [2] ground, [3]
  // drawing. The drawing clicks are mapped back through the current transform; fewer than four
  // clicks or a failed inversion give no drawing.
  if (clics.size() < 4) return nullptr;
  const auto i1 = InverseCalage(d.vHelmert, clics[1]), i2 = InverseCalage(d.vHelmert, clics[3]);
  if (!i1 || !i2) return nullptr;
  auto nouveau = std::make_unique<TDessinSVG>();
  nouveau->NomFichierSVG = d.NomFichierSVG;
  nouveau->PointsDessinCalage = {*i1, *i2};
  nouveau->PointsTerrainCalage = {clics[0], clics[2]};
  return nouveau;
}

void MarqueCalage(views::TNoyauGraphique& fiche, const foundation::TPointTopo& p, bool vert) {
  const foundation::TPoint e = foundation::PtTopoVersEcran(p);
  if (vert)
    fiche.AjouteObjetDessin(drawing::TypeObjetDessin::odBrouillon, std::make_unique<drawing::TPointNoteVert>(e.X, e.Y));
  else
    fiche.AjouteObjetDessin(drawing::TypeObjetDessin::odBrouillon, std::make_unique<drawing::TPointNote>(e.X, e.Y));
}

std::vector<size_t> PointsRetenusTransfert(const std::vector<foundation::TPoint>& points, bool lisse) {
  const size_t n = points.size();
  std::vector<size_t> retenus;
  retenus.reserve(n);
  // Without smoothing every index is kept.
  if (!lisse || n == 0) {
    for (size_t i = 0; i < n; ++i) retenus.push_back(i);
    return retenus;
  }
  // Length of the segment ending at i; only called for i ≥ 1, since i == 0 is tested first below.
  const auto longueur = [&](size_t i) {
    return std::hypot(static_cast<double>(points[i].X) - points[i - 1].X,
                      static_cast<double>(points[i].Y) - points[i - 1].Y);
  };
  double total = 0;
  for (size_t i = 1; i < n; ++i) total += longueur(i);
  const double a = 2 * total / static_cast<double>(n);
  for (size_t i = 0; i < n; ++i)
    if (i == 0 || i == n - 1 || (i % 3 == 0 && i + 2 < n) || longueur(i) > a) retenus.push_back(i);
  return retenus;
}

void EnleveMarquesCalage(views::TNoyauGraphique& fiche) {
  drawing::TCalque& compos = fiche.LeCalque(TypeObjetDessin::odCompos);
  std::vector<drawing::TObjetDessin*> marques;
  for (int i = 0; i < compos.NombreObjets(); ++i) {
    drawing::TObjetDessin* o = compos.UnObjetDessin(i);
    // Only objects whose dynamic type is exactly TPointNote; they are gathered first, so deleting
    // does not shift the indices being walked.
    if (typeid(*o) == typeid(drawing::TPointNote)) marques.push_back(o);
  }
  if (!marques.empty()) fiche.SupprimeObjetsDessin(marques);
}

bool TDessinSVG::LitFichierSVG(const std::string& chemin) {
  // Emptied before replay or load so content never accumulates.
  VideListes(*this);
  const std::optional<platform::FileStamp> etat = platform::StampOf(chemin);
  // A cache hit needs a stamp for the path now, the same path and the same stamp; a file whose
  // stamp cannot be taken is read every time.
  if (lu_ && etat && lu_->Chemin == chemin && lu_->Etat == *etat) {
    RejoueParcoursSVG(lu_->Parcours, false);
    return true;
  }
  // The old cache goes first, so a failed read leaves none.
  lu_.reset();
  auto lu = std::make_unique<TLu>();
  if (!ChargeFichierSVG(chemin, false, &lu->Parcours)) return false;
  // A file changed while it was read is read again next time.
  if (etat && platform::StampOf(chemin) == etat) {
    lu->Chemin = chemin;
    lu->Etat = *etat;
    lu_ = std::move(lu);
  }
  return true;
}

bool TDessinSVG::ChargeImageDessin(views::TNoyauGraphique& FicheDessin) {
  // Both layers are cleared before anything can fail, so no stale image stays on screen.
  FicheDessin.EffaceCalque(TypeObjetDessin::odDessinSVG);
  EnleveMarquesCalage(FicheDessin);
  const std::optional<std::string> chemin = TrouveFichierFond(NomFichierSVG);
  platform::Dialogs& dialogues = platform::Dialogs::Current();
  if (!chemin) {
    // The name stays: the drive may only be unplugged, and a new
    // calibration can still be made.
    dialogues.ShowMessage(platform::MessageKind::Error,
                          "impossible de trouver le fichier " + NomFichierSVG + ". Il vous faire un nouveau calage");
    VideListes(*this);
    return false;
  }
  // The found path replaces the stored name, so the next write records where the file was found.
  NomFichierSVG = *chemin;
  if (!LitFichierSVG(NomFichierSVG)) return false;
  // A stored drawing is held to the extent a new one is; shown again and
  // again (each change of the window's buttons), it is reported once.
  if (!DessinDansLesBornes(*this)) {
    if (!horsBornesSignale_)
      dialogues.ShowMessage(platform::MessageKind::Error, MessageDessinHorsBornes(NomFichierSVG));
    horsBornesSignale_ = true;
    VideListes(*this);
    return false;
  }
  // Cleared on success, so a later out-of-bounds read is reported again.
  horsBornesSignale_ = false;
  TransfoDessin();
  // The transform is checked as TransfoDessin leaves vHelmert.
  if (!vHelmert.HelmertOK) {
    VideListes(*this);
    dialogues.ShowMessage(platform::MessageKind::Error, Msg(IdMsg::FondCalageImpossible));
    return false;
  }
  CreeDessinSVG(FicheDessin);
  // These marks on the components layer are what EnleveMarquesCalage removes at the next load.
  for (const TPointTopo& p : PointsTerrainCalage) {
    const foundation::TPoint e = foundation::PtTopoVersEcran(p);
    FicheDessin.AjouteObjetDessin(TypeObjetDessin::odCompos, std::make_unique<drawing::TPointNote>(e.X, e.Y));
  }
  return true;
}

void TDessinSVG::CreeDessinSVG(views::TNoyauGraphique& FicheDessin) {
  FicheDessin.EffaceCalque(TypeObjetDessin::odDessinSVG);
  FicheDessin.CreeDessinFdp(*this, TypeObjetDessin::odDessinSVG);
}

void TDessinSVG::CalculeMinMax() {
  // These defaults stand when the drawing has no point at all.
  XminSvg = YminSvg = 0;
  XmaxSvg = YmaxSvg = 100;
  bool premier = true;
  const auto etend = [&](const drawing::TPointDessin* p) {
    if (premier) {
      XminSvg = XmaxSvg = p->Xhab;
      YminSvg = YmaxSvg = p->Yhab;
      premier = false;
      return;
    }
    XminSvg = std::min(XminSvg, p->Xhab);
    XmaxSvg = std::max(XmaxSvg, p->Xhab);
    YminSvg = std::min(YminSvg, p->Yhab);
    YmaxSvg = std::max(YmaxSvg, p->Yhab);
  };
  // Only the first line's first point sets the bounds; the symbols and texts
  // of a drawing without lines widen (0, 0)-(100, 100).
  for (const drawing::TObjetDonneesBasique* l : LesMultiPoints)
    for (const drawing::TPointDessin* p : l->Points) etend(p);
  premier = false;
  for (const drawing::TObjetDonneesSymbole* s : LesSymboles)
    for (const drawing::TPointDessin* p : s->Points) etend(p);
  for (const drawing::TObjetTexte* t : LesTextes)
    for (const drawing::TPointDessin* p : t->Points) etend(p);
}

}  // namespace editor

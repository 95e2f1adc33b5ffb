// Every command of the drawing editors in every editing state, offscreen on
// the small cave and under the sanitizers.  Each cell opens an editor, draws
// two lines with the mouse and keys, brings the editor into one editing
// state (nothing in progress; a new line, fill, symbol or text in creation;
// an existing line under modification, a vertex added; vertex mode, Ctrl
// held, every key then coming with the Control modifier as the keyboard
// gives it; a section point awaited; the shots of a new offset part chosen; a
// background's calibration at its second point), runs one command (a
// button, a key, the mouse, the closing), then the commands that follow
// (Delete answered No, Enter, Esc, "Sél", Ctrl+S, the closing), and compares
// the drawing the editor leaves, element by element, with what the command
// must do to the editing:
//  - end it: the drawing as the command leaves it from an editor that edits
//    nothing;
//  - keep it: the drawing with the editing validated by Enter;
//  - touch it: kept (perhaps changed) or dropped, never twice, nothing else
//    changed.
// A command found disabled or hidden in a state is not run.  Every window a
// command opens over the editor is closed without a choice, but for those
// whose choice the test makes: the SVG drawing window closed, one line taken
// from the other document, the Therion scrap incorporated.  The commands of
// the frames (a section frame tied to another shot then validated or
// abandoned, or deleted; an offset part's frame given other shots, or its
// frame box ticked, then validated or abandoned, or deleted) run on an
// editor where a section and an offset part were made first through the
// editor's own commands; the drawing then counts the sections and offset
// parts with their values, and each such command must have changed them as
// it says.  The plan editor,
// the elevation editors, and the section and offset-part editors, whose
// windows share the editing model, each have their table.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "drawing/calque.h"
#include "drawing/deplacable.h"
#include "drawing/dessin_ligne.h"
#include "drawing/donnees_coupe.h"
#include "drawing/donnees_coupe_long.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/elements_dessin.h"
#include "drawing/liste_donnees_dessin.h"
#include "drawing/point_compo.h"
#include "drawing/point_dessin.h"
#include "drawing/visees_dessin.h"
#include "editor/config.h"
#include "editor/contexte_editor.h"
#include "editor/efface_objets_dessin.h"
#include "editor/ports_editeur.h"
#include "editor/windows/contexte_editor_windows.h"
#include "editor/windows/fiche_cale_note_svg.h"
#include "editor/windows/fiche_dessin_alti_manu.h"
#include "editor/windows/fiche_dessin_coupe.h"
#include "editor/windows/fiche_dessin_ecart.h"
#include "editor/windows/fiche_dessin_general.h"
#include "editor/windows/fiche_dessin_svg.h"
#include "editor/windows/fiche_import_dessin_th.h"
#include "editor/windows/texte_dessin_dlg.h"
#include "foundation/transformation_vue.h"
#include "survey/contexte_survey.h"
#include "tests/editor/genre_element.h"
#include "tests/editor/windows/outils_editeur.h"
#include "tests/support/dossier_temp.h"
#include "tests/views/windows/clic_sol.h"

namespace {

using namespace essaifenetres;
using editor::TFicheDessinManu;
using editor::TTypeDeSaisie;
using foundation::TPointTopo;
using T = TTypeDeSaisie;

// An SVG background with crosses at (100, 100) and (400, 300) (SVG units,
// Y down), for the calibration state.
const char* const kFondSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\">"
    "<path d=\"M 90 100 L 110 100 M 100 90 L 100 110\" stroke=\"black\" fill=\"none\"/>"
    "<path d=\"M 390 300 L 410 300 M 400 290 L 400 310\" stroke=\"black\" fill=\"none\"/>"
    "</svg>";

// What a command must do to an editing in progress.
enum class Effet {
  Termine,   // ends it first, then acts as from an editor that edits nothing
  Garde,     // leaves it as it is
  Valide,    // stores it (nothing when it is not validable)
  Retouche,  // leaves it, perhaps changed, or drops it
};

const char* NomEffet(Effet e) {
  switch (e) {
    case Effet::Termine:
      return "la termine";
    case Effet::Garde:
      return "la garde";
    case Effet::Valide:
      return "la valide";
    case Effet::Retouche:
      return "la retouche";
  }
  return "?";
}

// The section and offset-part editors an editor opens, replaced by the
// test: without a replacement they are closed at once.
struct Crochets {
  std::function<int(editor::TFicheDessinManu&, drawing::TDonneesCoupe&)> Coupe;
  std::function<int(editor::TFicheDessinManu&, drawing::TDonneesEcart&)> Ecart;
};

// The windows the editor opens over itself, answered by the test.
template <class Base>
class Essai : public Base, public Crochets {
 public:
  using Base::Base;
  // The SVG drawing window closed without taking anything.
  int OuvreFicheSVG(editor::TFicheDessinSVG&) override { return editor::mrNo; }
  // One line of the other document taken.
  void ChoisitDessinImporte(editor::TImportDessinAutre& import) override { import.CopieDessinImporte(); }
  // The scrap incorporated ("Incorporer").
  int OuvreFicheImportTh(editor::TFicheImportDessinTh&) override { return 1; }
  bool OuvreGestionMotifs(uint8_t) override { return false; }
  void ChoisitMotifsConcepteur() override {}
  int EditeCoupe(drawing::TDonneesCoupe& c) override { return Coupe ? Coupe(*this, c) : editor::mrNo; }
  int LanceEditeurEcart(drawing::TDonneesEcart& e, bool) override { return Ecart ? Ecart(*this, e) : editor::mrNo; }
  double PointsParPouce() const override { return 96; }
};

// A drawing import from another document that reads nothing: its copy adds
// one line to the edited drawing, as the real import adds what was chosen.
class ImportUneLigne : public editor::TImportDessinAutre {
 public:
  explicit ImportUneLigne(std::function<void()> copie) : copie_(std::move(copie)) {}
  bool Charge(const std::string&, bool) override { return true; }
  drawing::TDonneesDessinBasique* DessinSource() const override { return nullptr; }
  survey::TReseauTenu ReseauSource() const override { return survey::ReseauDuDocument(); }
  void CopieDessinImporte() override {
    copie_();
    copiee_ = true;
  }
  bool Copie() const override { return copiee_; }
  void Termine(bool) override {}

 private:
  std::function<void()> copie_;
  bool copiee_ = false;
};

// The editing states, in the order of the tables.
enum class Etat { Rien, Ligne, Surface, Symbole, Texte, Modification, Sommets, Coupe, Ecart, Calage };

const char* NomEtat(Etat e) {
  switch (e) {
    case Etat::Rien:
      return "rien en cours";
    case Etat::Ligne:
      return "une ligne en création";
    case Etat::Surface:
      return "une surface en création";
    case Etat::Symbole:
      return "un symbole en création";
    case Etat::Texte:
      return "un texte en création";
    case Etat::Modification:
      return "une ligne existante en modification";
    case Etat::Sommets:
      return "le mode sommets";
    case Etat::Coupe:
      return "une section attendue";
    case Etat::Ecart:
      return "une partie à l'écart en cours";
    case Etat::Calage:
      return "un calage de fond en cours";
  }
  return "?";
}

// The keys and mouse gestures of the editor, by their names in the tables.
struct Geste {
  int touche = 0;
  Qt::KeyboardModifiers modifs = Qt::NoModifier;
};
const std::map<std::string, Geste>& Touches() {
  static const std::map<std::string, Geste> t = {
      {"Entrée", {Qt::Key_Return}},
      {"Retour arrière", {Qt::Key_Backspace}},
      {"Échap", {Qt::Key_Escape}},
      {"Suppr", {Qt::Key_Delete}},
      {"A", {Qt::Key_A}},
      {"F", {Qt::Key_F}},
      {"D", {Qt::Key_D}},
      {"Q", {Qt::Key_Q}},
      {"W", {Qt::Key_W}},
      {"?", {Qt::Key_Comma}},
      {"F1", {Qt::Key_F1}},
      {"F2", {Qt::Key_F2}},
      {"F3", {Qt::Key_F3}},
      {"F4", {Qt::Key_F4}},
      {"F5", {Qt::Key_F5}},
      {"Ctrl+S", {Qt::Key_S, Qt::ControlModifier}},
      {"Ctrl+Entrée", {Qt::Key_Return, Qt::ControlModifier}},
      {"Gauche", {Qt::Key_Left}},
      {"Droite", {Qt::Key_Right}},
      {"Haut", {Qt::Key_Up}},
      {"Bas", {Qt::Key_Down}},
      {"+ du pavé", {Qt::Key_Plus, Qt::KeypadModifier}},
      {"Ctrl+Alt+F5", {Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier}},
      {"Ctrl+Droite", {Qt::Key_Right, Qt::ControlModifier}},
  };
  return t;
}

// A command of the tables: a control's objectName, "touche X" for a key of
// Touches(), "double clic", "molette" (Shift and Ctrl held) or "fermeture";
// followed by kOui, its question answered Oui.
constexpr const char* kOui = ", Oui";
struct Commande {
  std::string nom;
  Effet effet;
  // The states where it does otherwise.
  std::map<Etat, Effet> sauf = {};
  Effet Dans(Etat e) const {
    const auto it = sauf.find(e);
    return it == sauf.end() ? effet : it->second;
  }
  // What it must have done to the drawing from an editor that edits
  // nothing: an empty text, or what is wrong.
  std::function<std::string(const std::vector<std::string>& avant, const std::vector<std::string>& apres)> attendu =
      {};
};

// The command without its answer.
std::string SansOui(const std::string& nom) {
  const std::string oui = kOui;
  return nom.size() > oui.size() && nom.ends_with(oui) ? nom.substr(0, nom.size() - oui.size()) : nom;
}

// The frame commands: a section frame or an offset part's frame selected
// (after "Sél"), then changed and validated, abandoned or deleted.
bool EstCommandeCadre(const std::string& nom) { return nom.rfind("cadre ", 0) == 0; }
bool EstCadreDeSection(const std::string& nom) { return nom.rfind("cadre de section", 0) == 0; }

// What a frame command must leave: a line of the drawing that holds a text,
// none that holds another; or the drawing as it was.
std::function<std::string(const std::vector<std::string>&, const std::vector<std::string>&)> Attend(
    std::string present, std::string absent) {
  return [present, absent](const std::vector<std::string>&, const std::vector<std::string>& apres) {
    const auto tient = [&](const std::string& t) {
      return std::any_of(apres.begin(), apres.end(), [&](const std::string& e) { return e.find(t) != std::string::npos; });
    };
    if (!present.empty() && !tient(present)) return "rien ne dit « " + present + " »";
    if (!absent.empty() && tient(absent)) return "encore « " + absent + " »";
    return std::string();
  };
}
std::string Inchange(const std::vector<std::string>& avant, const std::vector<std::string>& apres) {
  return avant == apres ? std::string() : std::string("le dessin a changé");
}

// The commands common to every editor, with what each does to an editing
// in progress.  The controls an editor hides are not run there.
std::vector<Commande> CommandesEditeur() {
  using E = Effet;
  // A section point awaited and the shots of an offset part chosen are
  // modes: what ends an editing without changing the mode leaves them.
  const std::map<Etat, Effet> modeGarde = {{Etat::Coupe, E::Garde}, {Etat::Ecart, E::Garde}};
  // The mode buttons put away (a calibration) or disabled (vertex mode).
  const std::map<Etat, Effet> modeMis = {{Etat::Calage, E::Garde}, {Etat::Sommets, E::Garde}};
  std::vector<Commande> c = {
      // The modes: every mode button ends the editing, as switching the
      // mode does; the survey-value button first offers its menu (closed
      // here), which leaves the mode as it was.
      {"SelectBtn", E::Termine}, {"LigneBtn", E::Termine}, {"RemplirBtn", E::Termine}, {"SymbBtn", E::Termine},
      {"TextBtn", E::Termine}, {"InfoTopoBtn", E::Garde}, {"CoupeBtn", E::Termine}, {"CreeEcartBtn", E::Termine},
      // The reference shots' button is not put away during a calibration:
      // it changes the mode, not the calibration.
      {"SelectAxeBtn", E::Termine, {{Etat::Calage, E::Garde}}}, {"DeSelectAxeBtn", E::Garde},
      // The input panel.
      {"ValidBtn", E::Valide}, {"EffaceBtn", E::Retouche}, {"AbandonBtn", E::Termine}, {"PoubelButon", E::Garde},
      {"CouperLigneBtn", E::Retouche},
      // The fill's tools, the line/fill choice.
      {"NouvelleLigneBtn", E::Retouche}, {"ValidLigneBtn", E::Retouche}, {"SelectPolyBtn", E::Retouche},
      {"ChangeSelectBtn", E::Garde}, {"ValidSelectBtn", E::Garde}, {"AbandonSelectBtn", E::Garde},
      // Snapping, the grid, the help, the views: they change no element.
      {"SensiActiveBtn", E::Garde}, {"AccrocheTmpBtn", E::Garde}, {"SensiBox", E::Garde}, {"ComposTopoBtn", E::Garde},
      {"CarroyageBtn", E::Garde}, {"PasQuadrilBox", E::Garde}, {"AideBtn", E::Garde}, {"VisuEchelleBtn", E::Garde},
      {"PkTpBtn", E::Garde}, {"RegleBtn", E::Garde}, {"ButtonTotal", E::Garde}, {"ButtonPlus", E::Garde},
      {"ButtonMoins", E::Garde}, {"ButtonPreced", E::Garde}, {"ChoixObjetsVisuBtn", E::Garde},
      {"ZoomGalPtsBtn", E::Garde},
      // The pattern manager and the scales rebuild the layers: they end it.
      {"MotifsBtn", E::Termine}, {"DefSymbBtn", E::Termine}, {"FontesBtn", E::Termine},
      {"EchelleFontesBtn", E::Termine}, {"EchelleCoupeBtn", E::Termine},
      // The imports and the hidden tools open windows and change the
      // element list: they end it.
      // SVG leaves every mode when its window closes; the others leave the
      // mode as it was.
      {"SVGBtn", E::Termine}, {"ImportDessinBtn", E::Termine, modeGarde},
      {"ImportTherionBtn", E::Termine, modeGarde}, {"ConcepteurBtn", E::Termine, {{Etat::Calage, E::Garde}}},
      {"RegenererBtn", E::Termine, modeGarde}, {"BtnChercheNum", E::Termine, modeGarde},
      {"Button1", E::Termine, modeGarde},
      // The backgrounds: adding and recalibrating one end it (a section
      // point is awaited again once the calibration ends); the others change
      // no element.
      {"NoteVisibleBtn", E::Garde}, {"NotePrecedBtn", E::Garde}, {"NoteSuivBtn", E::Garde},
      {"AjoutNoteBtn", E::Termine, {{Etat::Ecart, E::Garde}}}, {"SupprNoteBtn", E::Garde}, {"SupprToutesBtn", E::Garde},
      {"RecalNoteBtn", E::Termine}, {"OpaciteBar", E::Garde},
      // Saving is not offered while anything is edited.
      {"SauveBtn", E::Garde},
      // The offset parts' groups, shown while a part is chosen or modified.
      {"ValidSelectAxeEcartBtn", E::Termine}, {"EffaceSelectEcartBtn", E::Retouche},
      {"AbandonSelectEcartBtn", E::Termine}, {"TransfertDessinChkB", E::Garde}, {"RectifAxeEcartBtn", E::Garde},
      {"CadreEcartChkb", E::Garde}, {"TraitCadreEcartBtn", E::Garde}, {"ValidRectifEcartBtn", E::Termine},
      {"AbandonModifsEcartBtn", E::Termine}, {"PoubelEcartBtn", E::Garde}, {"FiliBtnDes2Ec", E::Termine},
      {"Dessin2EcartBtn", E::Termine}, {"ValidTransfertEcartBtn", E::Termine},
      {"AbandonTransfertEcartBtn", E::Termine},
      // The keys.
      // Esc ends every editing through the editor's one end, a
      // modification in vertex mode and a background waiting for its
      // calibration points included (a section point awaited and the shots
      // of an offset part being chosen are modes: they stay); F1 to F4 are
      // the mode buttons, not offered while they are put away or disabled.
      {"touche Entrée", E::Valide}, {"touche Retour arrière", E::Retouche},
      {"touche Échap", E::Termine, modeGarde},
      {"touche Suppr", E::Garde}, {"touche A", E::Garde}, {"touche F", E::Retouche}, {"touche D", E::Retouche},
      {"touche Q", E::Garde}, {"touche W", E::Garde}, {"touche ?", E::Garde}, {"touche F1", E::Termine, modeMis},
      {"touche F2", E::Termine, modeMis}, {"touche F3", E::Termine, modeMis},
      {"touche F4", E::Termine, modeMis}, {"touche F5", E::Garde},
      {"touche Ctrl+S", E::Garde}, {"touche Ctrl+Entrée", E::Garde}, {"touche Gauche", E::Retouche},
      {"touche Droite", E::Retouche}, {"touche Haut", E::Retouche}, {"touche Bas", E::Retouche},
      {"touche + du pavé", E::Retouche}, {"touche Ctrl+Alt+F5", E::Garde},
      // Right with Ctrl turns a movable object too.
      {"touche Ctrl+Droite", E::Retouche},
      // The mouse away from every element, and the closing.
      // A click of the double click is a drawing click.
      {"double clic", E::Retouche}, {"molette", E::Retouche}, {"fermeture", E::Termine},
      // The frames, after "Sél" (which ends the editing): a section frame
      // tied to the shot 3-4, then validated (Enter) or abandoned (Esc), or
      // deleted (Delete answered Yes); an offset part's frame given the
      // shot 1-2 too (its shots chosen again, without transfer), or its
      // frame box ticked, then validated or abandoned, or deleted.
      {"cadre de section rattaché, validé", E::Termine, {}, Attend("coupe 3-4", "coupe 2-3")},
      {"cadre de section rattaché, abandonné", E::Termine, {}, Inchange},
      {"cadre de section supprimé", E::Termine, {}, Attend("", "section ")},
      {"cadre d'écart rattaché, validé", E::Termine, {}, Attend("visées E-1 1-2,", "")},
      {"cadre d'écart modifié, validé", E::Termine, {}, Attend("cadre 1", "cadre 0")},
      {"cadre d'écart modifié, abandonné", E::Termine, {}, Inchange},
      {"cadre d'écart supprimé", E::Termine, {}, Attend("", "écart ")},
  };
  return c;
}

// The controls of the editors that are not commands: the sender that marks
// a closing, the fields the offset-part group shows.
const std::set<std::string>& PasDesCommandes() {
  static const std::set<std::string> s = {"FermerBtn"};
  return s;
}

// The editor's drawing as a sorted list of its elements' descriptions
// (kind, layer, points by ground position to the millimetre), with the
// number of its backgrounds.
using Description = std::vector<std::string>;

std::string Position(double x, double y) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.3f,%.3f)", x, y);
  return b;
}

Description Elements(drawing::TListeDonneesDessin& l) {
  Description d;
  l.PourTousObjets([&](drawing::TObjetDonneesBasique& e) {
    if (e.effacer) return;
    std::string s = essaiediteur::GenreEtCalque(e, true);
    if (const auto* r = dynamic_cast<const drawing::TObjetDonneesRemplir*>(&e))
      s += " " + std::to_string(r->ListePoly.size()) + " ligne(s)";
    for (const drawing::TPointDessin* p : e.Points) s += " " + Position(p->Xhab, p->Yhab);
    d.push_back(s);
  });
  std::sort(d.begin(), d.end());
  return d;
}

std::string Texte(const Description& d) {
  std::string s;
  for (const std::string& e : d) s += "\n    " + e;
  return s.empty() ? "\n    (rien)" : s;
}

// The kind of a description ("ligne [dessin] :").
std::string Genre(const std::string& e) { return e.substr(0, e.find(" :") + 2); }

// a ⊎ b and a minus b, as sorted multisets.
Description Plus(const Description& a, const Description& b) {
  Description r = a;
  r.insert(r.end(), b.begin(), b.end());
  std::sort(r.begin(), r.end());
  return r;
}
Description Moins(const Description& a, const Description& b) {
  Description r;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r));
  return r;
}

class EtatsCommandes : public SaisiesDessin {
 protected:
  EtatsCommandes() {
    c_ = Petite();
    fond_ = dossier_.Fichier("fond.svg");
    testsupport::EcritOctets(fond_, kFondSvg);
    autre_ = dossier_.Fichier("autre.cav");
    testsupport::EcritOctets(autre_, "");
    survey::ContexteSurvey().Document.NomFichierCourant = dossier_.Fichier("petite.cav");
    // The other document's line: 3 to 4 of the cave, 2 m north.
    editor::ContexteEditor().Ports.ImportDessinAutre = [this] {
      return std::make_unique<ImportUneLigne>([this] {
        auto l = std::make_unique<drawing::TObjetDonneesBasique>();
        l->MotifDessin = Bib().ListeTraits.UnObjet(0);
        l->AjoutePointDessin(false, 30, 2);
        l->AjoutePointDessin(false, 40, 2);
        drawing::TObjetDonneesBasique* e = edite_->AjouteDonneesDessin(std::move(l));
        e->ReferencePoints();
      });
    };
    // Every window opened over the editor that the test does not answer
    // is closed without a choice.
    veille_.setInterval(5);
    QObject::connect(&veille_, &QTimer::timeout, [this] { Veille(); });
    veille_.start();
  }

  void Veille() {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      menu->close();
      return;
    }
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    if (reponse_) {
      auto r = std::move(reponse_);
      reponse_ = nullptr;
      r(*d);
      return;
    }
    d->reject();
  }

  // Every cell from the same start: the drawings empty, without sections,
  // offset parts or backgrounds, no shot chosen, the editor's settings and
  // the document's flag as at the program's start.
  void Recommence() {
    drawing::TDonneesDessinBasique* const dessins[] = {&Plan(c_), drawing::AnnexeDessin(c_)->LeDessinAlti};
    for (drawing::TDonneesDessinBasique* d : dessins) {
      if (!d) continue;
      d->ListeDonneesDessin.PourTousObjets([](drawing::TObjetDonneesBasique& e) { e.effacer = true; });
      editor::EffaceObjetsDessin(*d);
      d->ListeCoupes.Clear();
      d->ListeEcarts.Clear();
      if (editor::TConfig* config = editor::AnnexesDe(d->ListeDonneesDessin.LaConfig.get())) {
        config->ListeNotes.Clear();
        config->ListeNotes.NoteActive = -1;
        config->ListeSVG.clear();
        config->SVGActif = -1;
      }
    }
    for (survey::TVisee* v : c_->Visees) v->Marque = false;
    editor::ContexteEditorWindows().Reglages = {};
    editor::ContexteEditor().Texte = {};
    survey::ContexteSurvey().Document.DocumentModifie = false;
    scripte_.Clear();
    reponse_ = nullptr;
    ctrlTenu_ = false;
  }

  // Where the cells click, in the window shown: a grid laid over the middle
  // of its paint box, u ground units a step, its origin O at the lower left
  // (Y upward), away from the survey's stations.
  struct Lieux {
    TPointTopo O;
    double u = 1;
    TPointTopo En(double i, double j) const { return foundation::PtTopoXY(O.X + i * u, O.Y + j * u); }
  };
  static Lieux LieuxDe(TFicheDessinManu& f) {
    const int w = f.BaseDessin->width(), h = f.BaseDessin->height();
    TPointTopo a, b;
    foundation::EcranVersPtTopo({w / 5, h * 4 / 5}, a);
    foundation::EcranVersPtTopo({w * 4 / 5, h / 5}, b);
    Lieux l;
    l.O = a;
    l.u = std::min(b.X - a.X, b.Y - a.Y) / 12;
    return l;
  }
  static void Clic(TFicheDessinManu& f, TPointTopo p) {
    CliqueSurLeSol(f, p.X, p.Y);
  }
  static void Cle(TFicheDessinManu& f, int touche, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(&f, static_cast<Qt::Key>(touche), m);
  }
  static bool Offert(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }
  // Ctrl pressed or released alone, and a key typed while it is held: the
  // key's press and release carry the Control modifier, with no Ctrl press
  // or release of their own (which QTest::keyClick would add).
  void AppuieCtrl(TFicheDessinManu& f, bool appuie) {
    QKeyEvent e(appuie ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
                appuie ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendEvent(&f, &e);
    ctrlTenu_ = appuie;
  }
  void Touche(TFicheDessinManu& f, int touche, Qt::KeyboardModifiers m) {
    if (!ctrlTenu_) {
      Cle(f, touche, m);
      return;
    }
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(t, touche, m | Qt::ControlModifier);
      QApplication::sendEvent(&f, &e);
    }
  }
  // The snap radius under half a step, as a person sets it with the list.
  static void Rayon(TFicheDessinManu& f, const Lieux& l) {
    Choisit(f.SensiBox, "10 m");
    while (f.Modele.LastSensibilite > 0.45 * l.u) Choisit(f.SensiBox, "/2");
  }

  // Two lines drawn with the mouse and validated with Enter (the "Ligne"
  // button, two clicks each).
  void DeuxLignes(TFicheDessinManu& f, const Lieux& l) {
    f.LigneBtn->click();
    for (int j : {0, 3}) {
      Clic(f, l.En(0, j));
      Clic(f, l.En(4, j));
      Cle(f, Qt::Key_Return);
    }
    f.LigneBtn->click();
  }

  // The editor brought into the state; false when the editor offers no way
  // into it.
  bool Prepare(TFicheDessinManu& f, Etat etat, const Lieux& l) {
    switch (etat) {
      case Etat::Rien:
        return true;
      case Etat::Ligne:
        f.LigneBtn->click();
        Clic(f, l.En(6, 0));
        Clic(f, l.En(8, 2));
        return f.Noyau().ObjetEnCours;
      case Etat::Surface:
        f.RemplirBtn->click();
        f.NouvelleLigneBtn->click();
        for (const auto& [i, j] : {std::pair{6, 4}, {9, 4}, {9, 7}, {6, 4}}) Clic(f, l.En(i, j));
        return f.Modele.RemplissageEnCours();
      case Etat::Symbole:
        f.SymbBtn->click();
        Clic(f, l.En(11, 1));
        Clic(f, l.En(11, 1));
        return f.Noyau().ObjetEnCours;
      case Etat::Texte:
        reponse_ = [](QDialog& d) {
          auto* t = qobject_cast<editor::TTexteDessinDlg*>(&d);
          if (!t) {
            d.reject();
            return;
          }
          t->EditTexte->setText(QString::fromUtf8("Salle"));
          t->MemoTexte->setPlainText(QString::fromUtf8("Salle"));
          t->accept();
        };
        {
          // The text follows the mouse from where it is.
          const foundation::TPoint e = foundation::PtTopoVersEcran(l.En(11, 6));
          Bouge(f, e.X, e.Y);
        }
        f.TextBtn->click();
        Clic(f, l.En(11, 6));
        return f.Noyau().ObjetEnCours;
      case Etat::Modification:
      case Etat::Sommets: {
        f.SelectBtn->click();
        Clic(f, l.En(2, 0.1));
        if (!f.Modele.Etats().EditionObjetExistant) return false;
        // A vertex added at the end of the line.
        Clic(f, l.En(2, -2));
        if (etat == Etat::Sommets) AppuieCtrl(f, true);
        return etat != Etat::Sommets || f.Modele.Etats().ModeSommets;
      }
      case Etat::Coupe:
        if (!Offert(f.CoupeBtn)) return false;
        f.CoupeBtn->click();
        return f.Modele.Coupe().Creation();
      case Etat::Ecart: {
        if (!Offert(f.CreeEcartBtn) || !visee_) return false;
        f.CreeEcartBtn->click();
        // A shot chosen by a Ctrl click on its middle.
        const TPointTopo m = visee_();
        const foundation::TPoint e = foundation::PtTopoVersEcran(m);
        Bouge(f, e.X, e.Y);
        CliqueAuSol(f, m.X, m.Y, Qt::ControlModifier);
        return f.TypeDeSaisie == T::tsEcart && f.ValidSelectAxeEcartBtn->isEnabled();
      }
      case Etat::Calage: {
        if (!Offert(f.AjoutNoteBtn)) return false;
        ArmeCalage();
        f.AjoutNoteBtn->click();
        // The first survey point of the calibration.
        Clic(f, l.En(11, -2));
        return f.CaleNoteActif;
      }
    }
    return false;
  }

  // The background "Ajout" asks for: the SVG with two crosses, its crosses
  // clicked in the calibration window and validated.
  void ArmeCalage() {
    scripte_.QueueFile(fond_);
    reponse_ = [](QDialog& d) {
      auto* c = qobject_cast<editor::TFicheCaleNoteSVG*>(&d);
      if (!c) {
        d.reject();
        return;
      }
      c->resize(900, 700);
      QApplication::processEvents();
      for (const TPointTopo& p : {foundation::PtTopoXY(100, -100), foundation::PtTopoXY(400, -300)})
        CliqueAuSol(*c, p.X, p.Y);
      c->ValidBtn->click();
    };
  }

  // Whether the state's editing still exists.
  static bool EnCours(TFicheDessinManu& f, Etat etat) {
    const editor::TEtatsEdition& e = f.Modele.Etats();
    switch (etat) {
      case Etat::Rien:
        return true;
      case Etat::Ligne:
      case Etat::Symbole:
      case Etat::Texte:
        return f.Noyau().ObjetEnCours && f.NouvelObjetDessin;
      case Etat::Surface:
        return f.Modele.RemplissageEnCours();
      case Etat::Modification:
      case Etat::Sommets:
        // Vertex mode ends when Ctrl is released; the modification goes on.
        return e.EditionObjetExistant && f.NouvelObjetDessin;
      case Etat::Coupe:
        return f.Modele.Coupe().Creation();
      case Etat::Ecart:
        return f.TypeDeSaisie == T::tsEcart;
      case Etat::Calage:
        return f.CaleNoteActif;
    }
    return false;
  }

  // What the editor shows is what its model awaits: "Sect" down exactly
  // when a click on a shot makes a section (not during a calibration,
  // whose clicks are its own), shots chosen exactly in the modes that
  // choose them, existing lines picked exactly with the fill's "SelL" down.
  static void Coherent(TFicheDessinManu& f) {
    EXPECT_EQ(f.Modele.SelectionAxeActive(), f.TypeDeSaisie == T::tsEcart || f.TypeDeSaisie == T::tsAxe)
        << "choix de visées hors de son mode";
    if (f.CaleNoteActif || f.RecalEnCours) return;
    if (f.CoupeBtn->isVisible())
      EXPECT_EQ(f.CoupeBtn->isChecked(), f.Modele.Coupe().Creation()) << "« Sect » enfoncé sans section attendue";
    EXPECT_EQ(f.Modele.SelectPoly(),
              f.TypeDeSaisie == T::tsRemplir && f.RemplirPanel->isVisible() && f.SelectPolyBtn->isChecked())
        << "lignes existantes choisies sans « SelL »";
  }

  // The drawing's sections and offset parts with their values: a section by
  // its name, the shot and place of its cut, its cut line's extents and
  // turn, its label's offsets and the place of its drawing; an offset part
  // by its shots, its displacement, its coefficient and its frame.
  static Description Cadres(const drawing::TDonneesDessinBasique& dessin) {
    Description d;
    const auto nom = [](const survey::TVisee* v) { return v ? Nom(v) : std::string("aucune"); };
    char b[512];
    for (const drawing::TDonneesCoupe* c : dessin.ListeCoupes) {
      if (c->Effacer) continue;
      const drawing::TPointDessin &p = *c->PointDeCoupe, &q = *c->PointPosition;
      std::snprintf(b, sizeof b,
                    "section %s : coupe %s à %.3f m, angle %.3f, bords %.3f %.3f, tour %.3f, étiquette %.3f %.3f, "
                    "dessin près de %s %s",
                    c->LegendeCoupe.c_str(), nom(p.VisRefDessin).c_str(), p.LHab, p.AngleHab, c->DecalLimGauche,
                    c->DecalLimDroite, c->DecalAngle, c->DecalDesX, c->DecalDesY, nom(q.VisRefDessin).c_str(),
                    Position(q.Xhab, q.Yhab).c_str());
      d.push_back(b);
    }
    for (int i = 0; i < dessin.ListeEcarts.Count(); ++i) {
      const drawing::TDonneesEcart* e = dessin.ListeEcarts.UnObjet(i);
      if (e->Effacer) continue;
      std::string visees;
      for (const survey::TVisee* v : e->ViseesEcart.Visees) visees += (visees.empty() ? "" : " ") + nom(v);
      std::snprintf(b, sizeof b, "écart : visées %s, décalé de %s, coefficient %.3f, cadre %d marge %d", visees.c_str(),
                    Position(e->PositX, e->PositY).c_str(), e->CoeffDessinEcart, e->CadreEcart ? 1 : 0,
                    static_cast<int>(e->MargeCadre));
      d.push_back(b);
    }
    return d;
  }

  // A click at the middle of a shot, as a person aims at it (Ctrl held or not).
  void ClicSurVisee(TFicheDessinManu& f, const std::string& visee, Qt::KeyboardModifiers m = Qt::NoModifier) {
    const TPointTopo p = Milieu(visee);
    const foundation::TPoint e = foundation::PtTopoVersEcran(p);
    Bouge(f, e.X, e.Y);
    CliqueAuSol(f, p.X, p.Y, m);
  }

  // A section and, where the editor makes them, an offset part, made
  // through the editor's commands before the state, their own editors
  // answered by the test: the section cut across the shot 2-3, a square
  // drawn in it, its drawing placed at (2, 7) of the grid; the offset part
  // on the shot E-1 (without transfer), a line drawn in it, displaced to
  // (7, 11).
  void FaitCadres(TFicheDessinManu& f) {
    auto* crochets = dynamic_cast<Crochets*>(&f);
    ASSERT_NE(crochets, nullptr);
    if (f.ModeConstruit(T::tsCoupe) && Offert(f.CoupeBtn)) {
      crochets->Coupe = [this](TFicheDessinManu&, drawing::TDonneesCoupe& c) {
        auto l = std::make_unique<drawing::TObjetDonneesBasique>();
        l->MotifDessin = Bib().ListeTraits.UnObjet(0);
        for (double a : {1, 3, 5, 7}) {
          auto p = std::make_unique<drawing::TPointDessin>();
          p->LHab = std::numbers::sqrt2;
          p->AngleHab = a * std::numbers::pi / 4;
          l->Points.Add(std::move(p));
        }
        c.AjouteDonneesDessin(std::move(l));
        const foundation::TPoint d = foundation::PtTopoVersDessin(lieux_.En(2, 7));
        c.PointPosition->XLoc = d.X;
        c.PointPosition->YLoc = d.Y;
        return editor::mrOk;
      };
      f.CoupeBtn->click();
      ClicSurVisee(f, "2-3");
      crochets->Coupe = nullptr;
      if (f.CoupeBtn->isChecked()) f.CoupeBtn->click();
      ASSERT_EQ(dessin_->ListeCoupes.Count(), 1) << "la section n'est pas faite";
    }
    if (f.ModeConstruit(T::tsEcart) && Offert(f.CreeEcartBtn)) {
      crochets->Ecart = [this](TFicheDessinManu&, drawing::TDonneesEcart& e) {
        const TPointTopo m = Milieu("E-1"), t = lieux_.En(7, 11);
        e.PositX = t.X - m.X;
        e.PositY = t.Y - m.Y;
        auto l = std::make_unique<drawing::TObjetDonneesBasique>();
        l->MotifDessin = Bib().ListeTraits.UnObjet(0);
        l->AjoutePointDessin(false, m.X - 3, m.Y - 2);
        l->AjoutePointDessin(false, m.X + 3, m.Y + 2);
        e.ListeDonneesDessin.AjouteDonneesDessin(std::move(l))->ReferencePoints();
        return editor::mrOk;
      };
      f.CreeEcartBtn->click();
      f.TransfertDessinChkB->click();
      ClicSurVisee(f, "E-1", Qt::ControlModifier);
      f.ValidSelectAxeEcartBtn->click();
      crochets->Ecart = nullptr;
      // The transfer ticked again, as a new editor has it.
      f.TransfertDessinChkB->setChecked(true);
      ASSERT_EQ(dessin_->ListeEcarts.Count(), 1) << "la partie à l'écart n'est pas faite";
    }
  }

  // A frame command run: "Sél", a click in the frame, then what the command
  // says; false when a step is not offered.
  bool LanceCadre(TFicheDessinManu& f, const std::string& nom) {
    // Ctrl let go first, as a person does before selecting.
    if (ctrlTenu_) AppuieCtrl(f, false);
    // "Sél" pressed, raised first when it is down (an element taken back
    // for modification keeps it down in the element's own mode).
    if (!Offert(f.SelectBtn)) return false;
    if (f.SelectBtn->isChecked()) f.SelectBtn->click();
    f.SelectBtn->click();
    const auto clique = [&](const foundation::TPoint& dessin) {
      TPointTopo p;
      foundation::DessinVersPtTopo(dessin, p);
      CliqueSurLeSol(f, p.X, p.Y);
    };
    if (EstCadreDeSection(nom)) {
      drawing::TDonneesCoupe* c = dessin_->ListeCoupes.Vide() ? nullptr : dessin_->ListeCoupes.Last();
      auto* cadre = c ? dynamic_cast<drawing::TDessinCoupe*>(c->LeDessinCoupe) : nullptr;
      if (!cadre) return false;
      // Inside the frame, away from its cut line.
      const foundation::TPoint a = cadre->UnPointDeBase(0).PointLoc(), b = cadre->UnPointDeBase(2).PointLoc();
      clique({a.X + (b.X - a.X) / 4, a.Y + (b.Y - a.Y) * 3 / 4});
      if (!f.Modele.Etats().RectifCoupe) return false;
      if (nom == "cadre de section supprimé") {
        scripte_.QueueAnswer(platform::Answer::Yes);
        Cle(f, Qt::Key_Delete);
        return true;
      }
      ClicSurVisee(f, "3-4");
      if (!f.ValidBtn->isEnabled()) return false;
      Cle(f, nom == "cadre de section rattaché, validé" ? Qt::Key_Return : Qt::Key_Escape);
      return true;
    }
    drawing::TDonneesEcart* e =
        dessin_->ListeEcarts.Count() ? dessin_->ListeEcarts.UnObjet(dessin_->ListeEcarts.Count() - 1) : nullptr;
    auto* cadre = e ? dynamic_cast<drawing::TDessinDeplacable*>(e->LeDessinEcart) : nullptr;
    if (!cadre) return false;
    clique({static_cast<int32_t>(std::lround(cadre->PtCentre.X)), static_cast<int32_t>(std::lround(cadre->PtCentre.Y))});
    if (!Offert(f.RectifEcartGrB)) return false;
    if (nom == "cadre d'écart supprimé") {
      scripte_.QueueAnswer(platform::Answer::Yes);
      f.PoubelEcartBtn->click();
      return true;
    }
    if (nom == "cadre d'écart rattaché, validé") {
      f.RectifAxeEcartBtn->click();
      if (!Offert(f.TransfertDessinChkB)) return false;
      if (f.TransfertDessinChkB->isChecked()) f.TransfertDessinChkB->click();
      ClicSurVisee(f, "1-2", Qt::ControlModifier);
      if (!Offert(f.ValidSelectAxeEcartBtn)) return false;
      f.ValidSelectAxeEcartBtn->click();
    } else {
      f.CadreEcartChkb->click();
    }
    QToolButton* fin = nom == "cadre d'écart modifié, abandonné" ? f.AbandonModifsEcartBtn : f.ValidRectifEcartBtn;
    if (!Offert(fin)) return false;
    fin->click();
    return true;
  }

  // The command run as a person would: false when the editor does not
  // offer it (hidden or disabled), or has no such control.
  bool Lance(TFicheDessinManu& f, const std::string& nom) {
    if (const std::string sans = SansOui(nom); sans != nom) {
      scripte_.QueueAnswer(platform::Answer::Yes);
      return Lance(f, sans);
    }
    if (EstCommandeCadre(nom)) return LanceCadre(f, nom);
    if (nom.rfind("touche ", 0) == 0) {
      const Geste& g = Touches().at(nom.substr(7));
      Touche(f, g.touche, g.modifs);
      return true;
    }
    if (nom == "double clic") {
      const foundation::TPoint e = foundation::PtTopoVersEcran(lieux_.En(12, 9));
      QTest::mouseDClick(f.BaseDessin, Qt::LeftButton, Qt::NoModifier, QPoint(e.X, e.Y));
      return true;
    }
    if (nom == "molette") {
      const foundation::TPoint e = foundation::PtTopoVersEcran(lieux_.En(12, 9));
      for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        QWheelEvent w(QPointF(e.X, e.Y), f.BaseDessin->mapToGlobal(QPointF(e.X, e.Y)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, m, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.BaseDessin, &w);
      }
      return true;
    }
    if (nom == "fermeture") {
      f.close();
      return true;
    }
    QWidget* w = f.findChild<QWidget*>(QString::fromStdString(nom));
    // The hidden tools have no visible button: their handlers are reached
    // as their buttons' clicks.
    const bool cache = nom == "ConcepteurBtn" || nom == "RegenererBtn" || nom == "BtnChercheNum" || nom == "Button1";
    if (!w || !w->isEnabled() || (!cache && !w->isVisible())) return false;
    // The files the imports ask for.
    if (nom == "ImportDessinBtn") scripte_.QueueFile(autre_);
    // A new background is chosen and its calibration started (pressed
    // during a calibration, the button cancels it and asks nothing).
    if (nom == "AjoutNoteBtn" && !f.CaleNoteActif) ArmeCalage();
    if (nom == "ImportTherionBtn")
      scripte_.QueueFile(std::string(GRAVELUNE_SOURCE_DIR) + "/tests/fixtures/therion/Beast_Cave-floorp.th2");
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->click();
    } else if (auto* boite = qobject_cast<QComboBox*>(w)) {
      boite->setCurrentIndex(3);
      emit boite->activated(3);
    } else if (auto* barre = qobject_cast<QSlider*>(w)) {
      barre->setValue(barre->value() == 20 ? 19 : 20);
    } else {
      return false;
    }
    return true;
  }

  // The commands that follow, as a person ends a session; the closing (a
  // section validated, an offset part validated).
  void Suites(TFicheDessinManu& f) {
    if (ctrlTenu_) AppuieCtrl(f, false);
    Cle(f, Qt::Key_Delete);
    Cle(f, Qt::Key_Return);
    Cle(f, Qt::Key_Escape);
    if (Offert(f.SelectBtn)) f.SelectBtn->click();
    Cle(f, Qt::Key_S, Qt::ControlModifier);
    if (auto* coupe = dynamic_cast<editor::TFicheDessinCoupe*>(&f))
      coupe->ValidCoupeBtn->click();
    else if (auto* ecart = dynamic_cast<editor::TFicheDessinEcart*>(&f); ecart && ecart->ValidPanel->isVisible())
      ecart->ValidDessinEcartBtn->click();
    else
      f.close();
  }

  // A small window: each cell repaints it many times.
  static constexpr int kLargeur = 560, kHauteur = 420;
  template <class F>
  std::unique_ptr<F> Petit(foundation::TTypeDeDessin type) {
    foundation::ContexteFoundation().Vue.TypeDessinCourant = type;
    auto f = std::make_unique<F>(survey::ReseauDuDocument());
    views::CalculePourVue(f->Noyau().Reseau());
    f->init();
    f->resize(kLargeur, kHauteur);
    f->show();
    QApplication::processEvents();
    return f;
  }

  // The editor of class E opened, given to the body, closed: the plan and
  // elevation editors as the main window opens them, the section editor
  // from the plan editor's new section on the shot 2-3, the offset-part
  // editor from its shots 2-3 and 3-4 chosen in the plan editor.
  template <class E>
  void Ouvre(const std::function<void(TFicheDessinManu&)>& corps) {
    if constexpr (std::is_same_v<E, editor::TFicheDessinCoupe> || std::is_same_v<E, editor::TFicheDessinEcart>) {
      auto plan = Petit<Essai<editor::TFicheDessinGeneral>>(foundation::TTypeDeDessin::tddPlani);
      plan->LeDessinUtile->EchelleDessin = 500;
      Rayon(*plan, Lieux{foundation::PtTopoXY(0, 0), 2});
      const auto enfant = [&](auto& parent, auto& donnees) {
        auto f = std::make_unique<Essai<E>>(&parent, donnees);
        f->init();
        f->resize(kLargeur, kHauteur);
        f->show();
        QApplication::processEvents();
        corps(*f);
        return f->isVisible() ? 0 : f->result();
      };
      if constexpr (std::is_same_v<E, editor::TFicheDessinCoupe>) {
        // The plan editor's states as the section editor finds them.
        editor::TEtatsEdition etatsPlan;
        plan->Coupe = [&](TFicheDessinManu& parent, drawing::TDonneesCoupe& c) {
          etatsPlan = parent.Modele.Etats();
          return enfant(parent, c);
        };
        plan->CoupeBtn->click();
        const TPointTopo m = Milieu("2-3");
        const foundation::TPoint e = foundation::PtTopoVersEcran(m);
        Bouge(*plan, e.X, e.Y);
        CliqueAuSol(*plan, m.X, m.Y);
        // Whichever way the section editor went, the plan editor is in
        // section mode again with its own states: the next click near a
        // shot makes another section.
        EXPECT_EQ(plan->TypeDeSaisie, T::tsCoupe);
        EXPECT_TRUE(plan->CoupeBtn->isChecked());
        EXPECT_TRUE(plan->Modele.Coupe().Creation());
        EXPECT_EQ(plan->TexteStatut().toStdString(), "indiquez le point de la section");
        EXPECT_TRUE(plan->Modele.Etats() == etatsPlan) << "les états de l'éditeur du plan";
      } else {
        editor::TEtatsEdition etatsPlan;
        plan->Ecart = [&](TFicheDessinManu& parent, drawing::TDonneesEcart& e) {
          etatsPlan = parent.Modele.Etats();
          return enfant(parent, e);
        };
        plan->CreeEcartBtn->click();
        for (const char* v : {"2-3", "3-4"}) {
          const TPointTopo m = Milieu(v);
          const foundation::TPoint e = foundation::PtTopoVersEcran(m);
          Bouge(*plan, e.X, e.Y);
          CliqueAuSol(*plan, m.X, m.Y, Qt::ControlModifier);
        }
        plan->ValidSelectAxeEcartBtn->click();
        EXPECT_TRUE(plan->Modele.Etats() == etatsPlan) << "les états de l'éditeur du plan";
      }
      plan->close();
    } else {
      auto f = Petit<Essai<E>>(type_);
      // At 1:500, as the scale dialog of the first element leaves it.
      f->LeDessinUtile->EchelleDessin = 500;
      foundation::ContexteFoundation().Vue.EchelleFontes = 500;
      corps(*f);
    }
  }

  // The editor just opened: its general view (the same pixels for the same
  // ground in every cell), the snap radius, the edited drawing, the two
  // lines drawn.
  void Commence(TFicheDessinManu& f) {
    f.ButtonTotal->click();
    lieux_ = LieuxDe(f);
    Rayon(f, lieux_);
    edite_ = f.LesDonneesDessin();
    dessin_ = f.LeDessinUtile;
    DeuxLignes(f, lieux_);
  }

  // One cell: the editor of class E opened, the two lines drawn, the
  // state made, the command (none: "") run, what follows, the closing.
  // The drawing then; none when the state cannot be made.
  template <class E>
  std::optional<Description> Cellule(Etat etat, const std::string& commande, std::string* vu = nullptr,
                                     bool* offerte = nullptr, bool cadres = false) {
    Recommence();
    SCOPED_TRACE(std::string("« ") + NomEtat(etat) + " » puis « " + commande + " »");
    std::optional<Description> resultat;
    bool fait = false;
    Ouvre<E>([&](TFicheDessinManu& f) {
      fait = true;
      Commence(f);
      if (cadres) FaitCadres(f);
      if (!Prepare(f, etat, lieux_)) return;
      if (!commande.empty()) {
        // Saving is offered exactly when it saves.
        const bool sauveOffert = Offert(f.SauveBtn), sauveMontre = f.SauveBtn->isVisible();
        const bool lancee = Lance(f, commande);
        if (lancee && (commande == "SauveBtn" || commande == "touche Ctrl+S") && sauveMontre)
          EXPECT_EQ(survey::ContexteSurvey().Document.DocumentModifie, !sauveOffert)
              << (sauveOffert ? "« S » offert n'enregistre pas" : "enregistré sans « S » offert");
        if (offerte) *offerte = lancee;
        // Not offered in the state: nothing more to see.
        if (!lancee) {
          f.close();
          return;
        }
        // A window closed ends everything.
        if (vu) *vu = f.isVisible() && EnCours(f, etat) ? "en cours" : "terminée";
        if (f.isVisible()) Coherent(f);
      }
      if (f.isVisible()) Suites(f);
      Description d = Elements(*edite_);
      for (std::string& c : Cadres(*dessin_)) d.push_back(std::move(c));
      editor::TConfig* config = editor::AnnexesDe(edite_->LaConfig.get());
      d.push_back("fonds : " +
                  std::to_string(config ? config->ListeNotes.Count() + static_cast<int>(config->ListeSVG.size()) : 0));
      std::sort(d.begin(), d.end());
      resultat = d;
    });
    EXPECT_TRUE(fait) << "l'éditeur ne s'est pas ouvert";
    return resultat;
  }

  // Whether the editor offers the command now: a control shown and enabled
  // (the hidden tools' buttons enabled), any key, the mouse, the closing.
  static bool Offerte(TFicheDessinManu& f, const std::string& nom) {
    if (const std::string sans = SansOui(nom); sans != nom) return Offerte(f, sans);
    // A frame where the editor makes them, selected after "Sél".
    if (EstCommandeCadre(nom))
      return f.ModeConstruit(EstCadreDeSection(nom) ? T::tsCoupe : T::tsEcart) && Offert(f.SelectBtn);
    if (nom.rfind("touche ", 0) == 0 || nom == "double clic" || nom == "molette" || nom == "fermeture") return true;
    const QWidget* w = f.findChild<QWidget*>(QString::fromStdString(nom));
    const bool cache = nom == "ConcepteurBtn" || nom == "RegenererBtn" || nom == "BtnChercheNum" || nom == "Button1";
    return w && w->isEnabled() && (cache || w->isVisible());
  }

  // The table of one state on the editor of class E: every command the
  // editor offers in the state.  Each failure names its cell.
  template <class E>
  void Table(const std::vector<Commande>& commandes, Etat etat) {
    // The commands offered in the state.
    std::vector<const Commande*> offertes;
    Recommence();
    bool prete = false;
    Ouvre<E>([&](TFicheDessinManu& f) {
      Commence(f);
      prete = Prepare(f, etat, lieux_);
      if (prete)
        for (const Commande& c : commandes)
          if (Offerte(f, c.nom)) offertes.push_back(&c);
      Suites(f);
    });
    ASSERT_TRUE(prete) << "l'éditeur ne permet pas l'état « " << NomEtat(etat) << " »";
    // Without and with the section and offset part made first: the drawing
    // from an editor that edits nothing, and the state's editing validated
    // by what follows.
    std::optional<Description> avants[2], valides[2];
    for (const Commande* c : offertes) {
      const bool cadres = EstCommandeCadre(c->nom);
      if (avants[cadres]) continue;
      avants[cadres] = *Cellule<E>(Etat::Rien, "", nullptr, nullptr, cadres);
      valides[cadres] = *Cellule<E>(etat, "", nullptr, nullptr, cadres);
      // A section awaited, shots chosen, a calibration: nothing to store.
      if (etat == Etat::Coupe || etat == Etat::Ecart || etat == Etat::Calage)
        EXPECT_EQ(*valides[cadres], *avants[cadres]) << NomEtat(etat) << Texte(*valides[cadres]);
    }
    for (const Commande* c : offertes) {
      const bool cadres = EstCommandeCadre(c->nom);
      const Description& avant = *avants[cadres];
      const Description& valide = *valides[cadres];
      const Description retire = Moins(avant, valide), ajoute = Moins(valide, avant);
      const Effet effet = c->Dans(etat);
      // What the command leaves from an editor that edits nothing (the
      // drawing as it was when it is not offered then).
      Description termine = avant;
      if (c->effet != Effet::Garde || effet != Effet::Garde) {
        bool offerte = true;
        const std::optional<Description> d = Cellule<E>(Etat::Rien, c->nom, nullptr, &offerte, cadres);
        if (offerte && d) termine = *d;
        if (c->attendu) {
          EXPECT_TRUE(offerte && d) << "« " << c->nom << " » sans rien en cours";
          EXPECT_EQ(c->attendu(avant, termine), "") << "« " << c->nom << " » sans rien en cours" << Texte(termine);
        }
      }
      std::string vu;
      bool offerte = true;
      const std::optional<Description> d = Cellule<E>(etat, c->nom, &vu, &offerte, cadres);
      const std::string cellule = std::string("« ") + NomEtat(etat) + " » puis « " + c->nom + " », qui " +
                                  NomEffet(effet) + " (l'édition est " + vu + ")";
      ASSERT_TRUE(offerte && d) << cellule << " : commande offerte, puis plus";
      // The editing validated, with what the command adds or removes itself.
      const Description garde = Moins(Plus(valide, Moins(termine, avant)), Moins(avant, termine));
      switch (effet) {
        case Effet::Termine:
          EXPECT_EQ(vu, "terminée") << cellule;
          EXPECT_EQ(*d, termine) << cellule << Texte(*d);
          break;
        case Effet::Garde:
          EXPECT_EQ(vu, "en cours") << cellule;
          EXPECT_EQ(*d, garde) << cellule << Texte(*d);
          break;
        case Effet::Valide:
          EXPECT_EQ(*d, garde) << cellule << Texte(*d);
          break;
        case Effet::Retouche: {
          if (*d == termine) break;
          // The editing kept, perhaps changed: the same kinds of elements
          // where the validation puts them, nothing else changed.
          const Description reste = Moins(termine, retire);
          const Description nouveaux = Moins(*d, reste);
          EXPECT_EQ(Moins(*d, nouveaux), reste) << cellule << Texte(*d);
          std::vector<std::string> genres, attendus;
          for (const std::string& e : nouveaux) genres.push_back(Genre(e));
          for (const std::string& e : ajoute) attendus.push_back(Genre(e));
          std::sort(genres.begin(), genres.end());
          std::sort(attendus.begin(), attendus.end());
          EXPECT_EQ(genres, attendus) << cellule << Texte(*d);
          break;
        }
      }
    }
  }

  // The elevation edited: a developed one of every shot, or the cave's
  // oriented one; the editors open on it.
  void CoupeDeveloppee() {
    drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c_);
    drawing::TDonneesCoupeLong* s = a->LesCoupesLong.AjouteDonneeCoupe(
        foundation::TTypeDeDessin::tddAltiDev, drawing::TViseesDeRef(&c_->Visees), true, "développée");
    for (survey::TVisee* v : c_->Visees) s->AjouteViseeCoupe(v);
    s->MajListeViseesDeRef();
    a->LeDessinAlti = s;
    type_ = s->TypeDeDessin();
  }
  void CoupeOrientee() {
    drawing::TAnnexeDessinCavite* a = drawing::AnnexeDessin(c_);
    a->LeDessinAlti = a->LeDessinAltiOr;
    a->LeDessinAlti->MajListeViseesDeRef();
    type_ = a->LeDessinAlti->TypeDeDessin();
  }

  // The middle of a shot "2-3" in the drawing's plane.
  TPointTopo Milieu(const std::string& nom) {
    const survey::TVisee* v = Visee(c_, nom);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    drawing::PositionPlan(*v->PtOrigCalc, foundation::EstDessinAlti(), x1, y1);
    drawing::PositionPlan(*v->PtCalc, foundation::EstDessinAlti(), x2, y2);
    return foundation::PtTopoXY((x1 + x2) / 2, (y1 + y2) / 2);
  }

  // Every button of the editor is a command of the table.
  template <class E>
  void ToutesLesCommandes(const std::vector<Commande>& commandes) {
    Recommence();
    std::set<std::string> noms;
    for (const Commande& c : commandes) noms.insert(c.nom);
    Ouvre<E>([&](TFicheDessinManu& f) {
      for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        const std::string nom = b->objectName().toStdString();
        if (nom.empty() || noms.contains(nom) || PasDesCommandes().contains(nom)) continue;
        ADD_FAILURE() << "le bouton " << nom << " n'est pas dans la table";
      }
      Suites(f);
    });
    for (const char* boite : {"SensiBox", "PasQuadrilBox", "OpaciteBar"}) EXPECT_TRUE(noms.contains(boite)) << boite;
  }

  drawing::TListeDonneesDessin* edite_ = nullptr;
  // The drawing edited, with its sections and offset parts.
  drawing::TDonneesDessinBasique* dessin_ = nullptr;
  Lieux lieux_;
  // The drawing kind of the editors opened, and the ground middle of a shot
  // for the offset part's choice.
  foundation::TTypeDeDessin type_ = foundation::TTypeDeDessin::tddPlani;
  std::function<TPointTopo()> visee_;
  std::function<void(QDialog&)> reponse_;
  std::string fond_, autre_;
  // Ctrl held down (vertex mode).
  bool ctrlTenu_ = false;

 private:
  testsupport::DossierTemp dossier_;
  QTimer veille_;
};

// The plan editor's own commands.
std::vector<Commande> CommandesPlan() {
  std::vector<Commande> c = CommandesEditeur();
  c.push_back({"FiliBtn", Effet::Garde});
  c.push_back({"VisuMepBtn", Effet::Garde});
  return c;
}

// The elevation editors': the emprise or angle chosen again is a mode, the
// network computed again; the oriented one's direction mode is a mode, its
// buttons shown only in it.
std::vector<Commande> CommandesCoupe(bool orientee) {
  std::vector<Commande> c = CommandesPlan();
  c.push_back({"ModifCoupeBtn", Effet::Termine});
  if (orientee) {
    c.push_back({"BtnInverseVisees", Effet::Termine});
    for (const char* b : {"MemeSensBtn", "SensInverseBtn", "VerticalBtn", "GaucheBtn", "DroiteBtn", "ValideSensBtn",
                          "AbandonSensBtn"})
      c.push_back({b, Effet::Garde});
  }
  return c;
}

// The section editor's: "Valide cette section" closes it, ending the
// editing; "Abandon de la section" and the closing ask first whether to
// abandon the changed section: answered No, the editing goes on; answered
// Oui, the editor goes, ending it.  Whichever way it goes, the plan editor
// that opened it is in section mode again (Ouvre).
std::vector<Commande> CommandesSection() {
  std::vector<Commande> c = CommandesEditeur();
  for (Commande& k : c)
    if (k.nom == "fermeture") k.effet = Effet::Garde;
  c.push_back({"fermeture" + std::string(kOui), Effet::Termine});
  c.push_back({"ValidCoupeBtn", Effet::Termine});
  c.push_back({"AbandonCoupeBtn", Effet::Garde});
  c.push_back({"AbandonCoupeBtn" + std::string(kOui), Effet::Termine});
  c.push_back({"NumCoupeBtn", Effet::Termine});
  c.push_back({"InverseDessinBox", Effet::Garde});
  return c;
}

// The offset-part editor's: its validation closes it; its abandon and its
// closing ask first, answered No; the transfer of the selected element to
// the main drawing asks first, answered No.
std::vector<Commande> CommandesEcart() {
  std::vector<Commande> c = CommandesEditeur();
  for (Commande& k : c)
    if (k.nom == "fermeture") k.effet = Effet::Garde;
  c.push_back({"ValidDessinEcartBtn", Effet::Termine});
  c.push_back({"AbandonDessinEcartBtn", Effet::Garde});
  c.push_back({"Ecart2DessinBtn", Effet::Garde});
  return c;
}

// One editing state a test; the plan and elevation editors in every state,
// the section and offset-part editors, which have no section or offset-part
// mode, in the others.
class EtatPlan : public EtatsCommandes, public ::testing::WithParamInterface<Etat> {};
class EtatCadre : public EtatsCommandes, public ::testing::WithParamInterface<Etat> {};

TEST_P(EtatPlan, EditeurDuPlan) {
  visee_ = [this] { return Milieu("2-3"); };
  Table<editor::TFicheDessinGeneral>(CommandesPlan(), GetParam());
}

TEST_P(EtatPlan, EditeurDeCoupeDeveloppee) {
  visee_ = [this] { return Milieu("2-3"); };
  CoupeDeveloppee();
  Table<editor::TFicheDessinAltiManu>(CommandesCoupe(false), GetParam());
}

TEST_P(EtatPlan, EditeurDeCoupeOrientee) {
  visee_ = [this] { return Milieu("2-3"); };
  CoupeOrientee();
  Table<editor::TFicheDessinAltiOrManu>(CommandesCoupe(true), GetParam());
}

TEST_P(EtatCadre, EditeurDeSection) { Table<editor::TFicheDessinCoupe>(CommandesSection(), GetParam()); }

TEST_P(EtatCadre, EditeurDePartieALEcart) { Table<editor::TFicheDessinEcart>(CommandesEcart(), GetParam()); }

std::string NomCas(const ::testing::TestParamInfo<Etat>& i) {
  switch (i.param) {
    case Etat::Rien:
      return "Rien";
    case Etat::Ligne:
      return "LigneEnCreation";
    case Etat::Surface:
      return "SurfaceEnCreation";
    case Etat::Symbole:
      return "SymboleEnCreation";
    case Etat::Texte:
      return "TexteEnCreation";
    case Etat::Modification:
      return "LigneEnModification";
    case Etat::Sommets:
      return "ModeSommets";
    case Etat::Coupe:
      return "SectionAttendue";
    case Etat::Ecart:
      return "PartieALEcartEnCours";
    case Etat::Calage:
      return "CalageEnCours";
  }
  return "?";
}

INSTANTIATE_TEST_SUITE_P(Etats, EtatPlan,
                         ::testing::Values(Etat::Ligne, Etat::Surface, Etat::Symbole, Etat::Texte,
                                           Etat::Modification, Etat::Sommets, Etat::Coupe, Etat::Ecart, Etat::Calage),
                         NomCas);
INSTANTIATE_TEST_SUITE_P(Etats, EtatCadre,
                         ::testing::Values(Etat::Ligne, Etat::Surface, Etat::Symbole, Etat::Texte,
                                           Etat::Modification, Etat::Sommets, Etat::Calage),
                         NomCas);

// Every button of every editor is a command of its table.
TEST_F(EtatsCommandes, ToutBoutonDansLaTable) {
  ToutesLesCommandes<editor::TFicheDessinGeneral>(CommandesPlan());
  ToutesLesCommandes<editor::TFicheDessinCoupe>(CommandesSection());
  ToutesLesCommandes<editor::TFicheDessinEcart>(CommandesEcart());
  CoupeDeveloppee();
  ToutesLesCommandes<editor::TFicheDessinAltiManu>(CommandesCoupe(false));
  CoupeOrientee();
  ToutesLesCommandes<editor::TFicheDessinAltiOrManu>(CommandesCoupe(true));
}

// A background's calibration started in section mode, in the plan editor:
// its clicks are its own (a click on a shot makes no section), and however
// it ends (its second point, Esc, "Ajout" pressed again) the plan awaits a
// section point again, which a click on a shot then gives; the section
// editor left without validating, the section mode stays.  Esc also stops a
// recalibration waiting for its second point, nothing added.
TEST_F(EtatsCommandes, CalageEnModeSection) {
  struct Cas {
    const char* fin;
    int fonds;
  };
  const Cas cas[] = {{"deuxième point", 1}, {"touche Échap", 0}, {"AjoutNoteBtn", 0}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.fin);
    Recommence();
    Ouvre<editor::TFicheDessinGeneral>([&](TFicheDessinManu& f) {
      Commence(f);
      int sections = 0;
      dynamic_cast<Crochets&>(f).Coupe = [&](TFicheDessinManu&, drawing::TDonneesCoupe&) {
        ++sections;
        return editor::mrNo;
      };
      const auto fonds = [&] {
        const editor::TConfig* config = editor::AnnexesDe(edite_->LaConfig.get());
        return config ? config->ListeNotes.Count() + static_cast<int>(config->ListeSVG.size()) : 0;
      };
      const auto enModeSection = [&](const char* quand) {
        EXPECT_EQ(f.TypeDeSaisie, T::tsCoupe) << quand;
        EXPECT_TRUE(f.CoupeBtn->isChecked()) << quand;
        EXPECT_TRUE(f.Modele.Coupe().Creation()) << quand;
        EXPECT_EQ(f.TexteStatut().toStdString(), "indiquez le point de la section") << quand;
      };
      f.CoupeBtn->click();
      ASSERT_TRUE(f.Modele.Coupe().Creation());
      ArmeCalage();
      f.AjoutNoteBtn->click();
      ASSERT_TRUE(f.CaleNoteActif);
      EXPECT_FALSE(f.Modele.Coupe().Creation()) << "un point de section attendu pendant le calage";
      ClicSurVisee(f, "2-3");
      EXPECT_EQ(f.TexteStatut().toStdString(), "Indiquez le deuxième point de calage");
      if (k.fonds)
        ClicSurVisee(f, "3-4");
      else
        ASSERT_TRUE(Lance(f, k.fin));
      EXPECT_EQ(sections, 0) << "un clic du calage a fait une section";
      EXPECT_FALSE(f.CaleNoteActif);
      EXPECT_EQ(fonds(), k.fonds);
      enModeSection("après le calage");
      ClicSurVisee(f, "2-3");
      EXPECT_EQ(sections, 1);
      enModeSection("après la section abandonnée");
      if (k.fonds) {
        f.RecalNoteBtn->click();
        ASSERT_TRUE(f.RecalEnCours);
        ClicSurVisee(f, "2-3");
        ClicSurVisee(f, "3-4");
        Cle(f, Qt::Key_Escape);
        EXPECT_FALSE(f.RecalEnCours);
        EXPECT_EQ(fonds(), 1) << "un recalage arrêté par Échap n'ajoute rien";
        EXPECT_EQ(sections, 1);
        enModeSection("après le recalage arrêté");
      }
      f.close();
    });
  }
}

// A mode chosen while a line is under modification, a vertex added to it:
// the editing ends through the editor's one end before the mode is left
// (the line as stored, nothing held any more), and the mode is the one
// chosen, none when the selection's own button is raised; in the plan
// editor as in the section and offset-part editors opened over it.
TEST_F(EtatsCommandes, ModeChoisiPendantUneModification) {
  struct Cas {
    const char* geste;
    T mode;
  };
  const Cas cas[] = {{"SelectBtn", T::tsAucun}, {"SymbBtn", T::tsSymbole}, {"touche F1", T::tsLigne}};
  const auto essaie = [&]<class E>(std::type_identity<E>, const char* editeur) {
    for (const Cas& k : cas) {
      SCOPED_TRACE(std::string(editeur) + " : " + k.geste);
      Recommence();
      bool fait = false;
      Ouvre<E>([&](TFicheDessinManu& f) {
        Commence(f);
        const Description avant = Elements(*edite_);
        ASSERT_TRUE(Prepare(f, Etat::Modification, lieux_));
        ASSERT_TRUE(Lance(f, k.geste));
        fait = true;
        EXPECT_EQ(f.TypeDeSaisie, k.mode);
        for (const editor::TBtnSaisie& b : f.ListeBtn)
          EXPECT_EQ(b.UnBouton->isChecked(), b.tsBtn == k.mode) << b.UnBouton->objectName().toStdString();
        EXPECT_FALSE(f.Modele.EditionEnCours());
        EXPECT_FALSE(f.Modele.Etats().EditionObjetExistant);
        EXPECT_EQ(f.NouvelObjetDessin, nullptr);
        EXPECT_EQ(f.Noyau().ObjetEdite, nullptr);
        // Every line shown with its stored points, the vertex gone.
        for (int i = 0; i < edite_->LesMultiPoints.Count(); ++i) {
          const drawing::TObjetDonneesBasique* e = edite_->LesMultiPoints.UnObjet(i);
          const auto* l = dynamic_cast<const drawing::TDessinLigne*>(e->LObjetDessin);
          ASSERT_NE(l, nullptr);
          EXPECT_EQ(l->NombrePoints(), e->Points.Count());
        }
        // What follows (Enter among them) stores nothing of the vertex.
        Suites(f);
        EXPECT_EQ(Elements(*edite_), avant) << Texte(Elements(*edite_));
      });
      EXPECT_TRUE(fait);
    }
  };
  essaie(std::type_identity<editor::TFicheDessinGeneral>{}, "plan");
  essaie(std::type_identity<editor::TFicheDessinCoupe>{}, "section");
  essaie(std::type_identity<editor::TFicheDessinEcart>{}, "partie à l'écart");
}

}  // namespace

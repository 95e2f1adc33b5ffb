/*
 * Implements the export guard, the writer's line primitives, its number and colour formats, and
 * the spilling of the drawing's lines to a temporary file. Every primitive appends to the list
 * LignesCourantes points at. Each one also records the line's text, without indentation, in the
 * shared DerniereLigneSVG, which EcritSVGHachure checks so that a repeated line is dropped. Ground
 * coordinates become document coordinates through AbsMin, OrdMax and MargeSVG, with y flipped.
 * While deversoir_ is open and StringsDessin is current, the drawing is flushed to it each
 * megabyte and read back in order by EcritDessinDeverse.
 */
#include "formats/export/svg/fichier_svg.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "drawing/contexte_dessin.h"
#include "drawing/fonte.h"
#include "formats/contexte_formats.h"
#include "formats/export/echappe_xml.h"
#include "formats/export/svg/etat_export_svg.h"
#include "foundation/chaines.h"
#include "foundation/reel_court.h"
#include "platform/files.h"
#include "survey/point_speleo.h"
#include "survey/sauve_fich_txt.h"
#include "drawing/contexte_drawing.h"
#include "foundation/contexte_foundation.h"

namespace formats {


// sauve_ is initialised before the state is touched, so the destructor can put back exactly what
// was there before.
GardeExportSVG::GardeExportSVG()
    : sauve_(ContexteFormats().ExportSVG),
      type_(foundation::ContexteFoundation().Vue.TypeDessinCourant),
      modeTraceur_(drawing::ContexteDrawing().Dessin.Affichage.ModeTraceur),
      tmp_(std::make_unique<TFichierSVG>()) {
  TEtatExportSVG& e = ContexteFormats().ExportSVG;
  e.ExportSVGActif = true;
  e.CouleurUnique = false;
  // The state points at the guard's own writer; the destructor restores the previous pointer
  // before tmp_ is freed, so no pointer to a freed writer stays in the state.
  e.FichierSVGTmp = tmp_.get();
  e.DerniereLigneSVG.clear();
  e.PrefixeCalque.clear();
  e.NbCourbesTexte = 0;
  drawing::ContexteDrawing().Dessin.Affichage.ModeTraceur = 1;
}

GardeExportSVG::~GardeExportSVG() {
  TEtatExportSVG& e = ContexteFormats().ExportSVG;
  // The dash table is copied out before the state is restored and copied back after, so the dash
  // arrays computed for this export survive it.
  const auto tirets = e.TiretsSVG;
  e = sauve_;
  e.TiretsSVG = tirets;
  // This is cleared explicitly because sauve_ could itself hold true if a guard was made during
  // another export.
  e.ExportSVGActif = false;
  drawing::ContexteDrawing().Dessin.Affichage.ModeTraceur = modeTraceur_;
}

TFonteSVG FonteSVG(const drawing::TDefObjetFonte& fonte) {
  TFonteSVG f;
  f.NomPolice = fonte.NomPolice;
  f.Taille = fonte.Taille;
  f.Italique = fonte.Style.Contient(drawing::TStyleFonte::fsItalic);
  f.Gras = fonte.Style.Contient(drawing::TStyleFonte::fsBold);
  f.Couleur = fonte.Couleur;
  return f;
}

TFichierSVG::TFichierSVG() : LignesCourantes(&Lignes) {}

TFichierSVG::~TFichierSVG() = default;

// --- Primitives ---------------------------------------------------------------------

namespace {

// A line of the writer: the indentation, debut (an element's '<', or
// nothing) and the text; debut and the text become the writer's last line.
void AjouteLigneIndentee(foundation::TLignesTexte& lignes, const std::string& indentation, std::string_view debut,
                         const std::string& texte) {
  std::string& ligne = lignes.Commence();
  ligne += indentation;
  ligne += debut;
  ligne += texte;
  lignes.Termine();
  std::string& derniere = ContexteFormats().ExportSVG.DerniereLigneSVG;
  // When a caller passes DerniereLigneSVG itself, assigning would wipe the text before it is read,
  // so the prefix is inserted in place.
  if (&derniere == &texte) {
    derniere.insert(0, debut);
    return;
  }
  derniere.assign(debut);
  derniere += texte;
}

}  // namespace

void TFichierSVG::EcritBlocSVG(const std::string& texte) {
  DeverseSiPlein();
  // Two spaces per level, and a negative NBIndent counts as zero: NBIndent 1 gives "  " before
  // "<g".
  IndentTotal.assign(static_cast<size_t>(2 * std::max(0, NBIndent)), ' ');
  AjouteLigneIndentee(*LignesCourantes, IndentTotal, "<", texte);
  // The attribute lines that follow sit three spaces deeper, so at level 1 they get five spaces.
  IndentTotal += "   ";
}

void TFichierSVG::EcritLigneSVG(const std::string& texte) {
  DeverseSiPlein();
  AjouteLigneIndentee(*LignesCourantes, IndentTotal, {}, texte);
}

void TFichierSVG::EcritFinBlocSVG(const std::string& nom) {
  // The indent is rebuilt from NBIndent, so the closing tag lines up with its opening line;
  // callers set NBIndent first, as FermeCalqueSVG does.
  IndentTotal.assign(static_cast<size_t>(2 * std::max(0, NBIndent)), ' ');
  std::string& t = Tampon();
  t += "</";
  t += nom;
  t += '>';
  EcritLigneSVG(t);
}

void TFichierSVG::EcritSVGHachure(const std::string& texte) {
  if (texte != ContexteFormats().ExportSVG.DerniereLigneSVG) EcritLigneSVG(texte);
}

void TFichierSVG::EcritCalqueSVG(const std::string& nom) {
  // Layer ids count up from 1 in the order layers are opened, so the first is "layer1".
  ++NumCalqueSVG;
  NBIndent = 1;
  EcritBlocSVG("g");
  EcritLigneSVG("inkscape:groupmode=\"layer\"");
  EcritLigneSVG("id=\"layer" + std::to_string(NumCalqueSVG) + "\"");
  // This line closes the opening tag; the label is escaped because the prefix and name are free
  // text.
  EcritLigneSVG("inkscape:label=\"" + EchappeXml(ContexteFormats().ExportSVG.PrefixeCalque + nom) + "\">");
}

void TFichierSVG::FermeCalqueSVG() {
  NBIndent = 1;
  EcritFinBlocSVG("g");
}

void TFichierSVG::ReprendEtat(const TFichierSVG& autre) {
  // The borrowing writer always writes into its own emptied Lignes; the other writer's current
  // list is not taken.
  Lignes.clear();
  LignesCourantes = &Lignes;
  NBIndent = autre.NBIndent;
  IndentTotal = autre.IndentTotal;
  MargeSVG = autre.MargeSVG;
  AbsMin = autre.AbsMin;
  AbsMax = autre.AbsMax;
  OrdMin = autre.OrdMin;
  OrdMax = autre.OrdMax;
  // The pen and font measures go with the state, so that what the
  // temporary writer assembles is written at the same scale.
  CoeffTraits = autre.CoeffTraits;
  CoeffFontes = autre.CoeffFontes;
}

namespace {

// 1 MiB (1,048,576 bytes) of drawing text triggers a spill.
constexpr size_t TailleDeversement = size_t{1} << 20;

}  // namespace

void TFichierSVG::DeverseSiPlein() {
  // Only StringsDessin is spilled. The check runs before a line starts, so a line still being
  // completed is never split from its start.
  if (!deversoir_ || LignesCourantes != &StringsDessin || StringsDessin.Texte().size() < TailleDeversement) return;
  const std::string& t = StringsDessin.Texte();
  // A short write only sets the failure flag; the lines are still dropped, and EcritDessinDeverse
  // then reports false.
  if (std::fwrite(t.data(), 1, t.size(), deversoir_.get()) != t.size()) deversoirEnEchec_ = true;
  deverse_ = true;
  // The lines gone are never read again: the text's room is kept for the
  // next ones.
  StringsDessin.clear();
}

bool TFichierSVG::EcritDessinDeverse(survey::TSauveFichTxt& fichier) {
  // Flushing first makes the buffered bytes readable after the rewind.
  if (deversoirEnEchec_ || std::fflush(deversoir_.get()) != 0) return false;
  std::rewind(deversoir_.get());
  std::string morceau(TailleDeversement, '\0');
  for (;;) {
    const size_t n = std::fread(morceau.data(), 1, morceau.size(), deversoir_.get());
    if (n > 0) fichier.EcritDansFichier(std::string_view(morceau).substr(0, n));
    // A short read ends the loop, whether at the end of the file or on an error; ferror then tells
    // the two apart.
    if (n < morceau.size()) break;
  }
  if (std::ferror(deversoir_.get())) return false;
  // The unspilled tail goes after the spilled bytes, keeping the drawing in order.
  fichier.EcritDansFichier(StringsDessin.Texte());
  return true;
}

// --- Formats ---------------------------------------------------------------------------

std::string TFichierSVG::ChiffreSVG(double valeur) const {
  std::string t;
  foundation::AjouteReel(t, valeur, 3);
  return t;
}

std::string TFichierSVG::MesuresStr(double valeur) const {
  std::string t;
  AjouteMesure(t, valeur);
  return t;
}

void TFichierSVG::AjouteMesure(std::string& sortie, double valeur) const {
  // Pen widths are converted to metres: width 2 with CoeffTraits 0.01 is written as 0.02 with five
  // decimals.
  foundation::AjouteReel(sortie, valeur * CoeffTraits, 5);
}

std::string TFichierSVG::TailleFonteStr(double valeur) const {
  std::string t;
  foundation::AjouteReel(t, valeur * CoeffFontes, 5);
  return t;
}

std::string TFichierSVG::AbsSVG(const foundation::TPointTopo& p) const {
  // With AbsMin 100, MargeSVG 5 and X 130, x is 35.
  return ChiffreSVG((foundation::EstDessinAlti() ? p.SlH : p.X) - AbsMin + MargeSVG);
}

std::string TFichierSVG::OrdSVG(const foundation::TPointTopo& p) const {
  // With OrdMax 200, MargeSVG 5 and Y 180, y is 25; a larger ground y goes up the page.
  return ChiffreSVG(MargeSVG + OrdMax - (foundation::EstDessinAlti() ? p.Z : p.Y));
}

std::string TFichierSVG::PointPolyStr(const foundation::TPointTopo& p) const {
  std::string t;
  AjoutePointPoly(t, p);
  return t;
}

void TFichierSVG::AjoutePointPoly(std::string& sortie, const foundation::TPointTopo& p) const {
  const bool alti = foundation::EstDessinAlti();
  const double x = (alti ? p.SlH : p.X) - AbsMin + MargeSVG;
  const double y = MargeSVG + OrdMax - (alti ? p.Z : p.Y);
  // Nearly every point: both numbers in one piece.
  char tampon[2 * foundation::TailleReelCourt + 1];
  // EcritReelCourt returns null when a number does not fit. Nothing has been appended by then, so
  // the fallback writes both numbers from scratch.
  if (char* c = foundation::EcritReelCourt(tampon, x, 3)) {
    *c++ = ',';
    if ((c = foundation::EcritReelCourt(c, y, 3))) {
      sortie.append(tampon, static_cast<size_t>(c - tampon));
      return;
    }
  }
  foundation::AjouteReel(sortie, x, 3);
  sortie += ',';
  foundation::AjouteReel(sortie, y, 3);
}

void TFichierSVG::EcritLignesPoints(const foundation::TPointTopo* debut, const foundation::TPointTopo* fin) {
  if (debut == fin) return;
  // Each line made in one piece: the indentation, both numbers, CR LF.
  char tampon[128 + 2 * foundation::TailleReelCourt + 3];
  const size_t indentation = IndentTotal.size();
  // An indentation over 128 characters does not fit the buffer, so those lines take the slower
  // path.
  const bool court = indentation <= 128;
  if (court) std::memcpy(tampon, IndentTotal.data(), indentation);
  const bool alti = foundation::EstDessinAlti();
  for (const foundation::TPointTopo* p = debut; p != fin; ++p) {
    // The spill check comes before each line, as in the other primitives.
    DeverseSiPlein();
    if (court) {
      const double x = (alti ? p->SlH : p->X) - AbsMin + MargeSVG;
      const double y = MargeSVG + OrdMax - (alti ? p->Z : p->Y);
      char* c = foundation::EcritReelCourt(tampon + indentation, x, 3);
      if (c) {
        *c++ = ',';
        c = foundation::EcritReelCourt(c, y, 3);
      }
      if (c) {
        // The fast path ends the line with CR LF itself and does not call Termine, unlike the
        // fallback.
        c[0] = '\r';
        c[1] = '\n';
        LignesCourantes->Commence().append(tampon, static_cast<size_t>(c + 2 - tampon));
        continue;
      }
    }
    std::string& ligne = LignesCourantes->Commence();
    ligne += IndentTotal;
    AjoutePointPoly(ligne, *p);
    LignesCourantes->Termine();
  }
  // The last line's text, as EcritLigneSVG leaves it.
  std::string& derniere = ContexteFormats().ExportSVG.DerniereLigneSVG;
  // This mirrors EcritLigneSVG, so EcritSVGHachure compares against the last point; fin - 1 is
  // valid because an empty range returned earlier.
  derniere.clear();
  AjoutePointPoly(derniere, *(fin - 1));
}

std::string TFichierSVG::CouleurSVG(uint32_t couleur) const {
  std::string t;
  AjouteCouleurSVG(t, couleur);
  return t;
}

void TFichierSVG::AjouteCouleurSVG(std::string& sortie, uint32_t couleur) const {
  // "#RRGGBB" from the red, green and blue bytes (low byte first), in
  // upper-case hexadecimal.
  static constexpr char kHex[] = "0123456789ABCDEF";
  const TEtatExportSVG& e = ContexteFormats().ExportSVG;
  // Single-colour mode overrides whatever colour is passed in.
  if (e.CouleurUnique) couleur = e.CouleurFiligraneSVG;
  sortie += '#';
  for (int i = 0; i < 3; ++i) {
    // The low byte is red, so 0x0000FF gives "#FF0000".
    const uint32_t octet = (couleur >> (8 * i)) & 0xFFu;
    sortie += kHex[octet >> 4];
    sortie += kHex[octet & 0xFu];
  }
}

bool TFichierSVG::EcritLignes(const std::string& chemin) const {
  return platform::WriteFileAtomic(chemin, Lignes.Texte());
}

// --- Patterns used ----------------------------------------------------------------------

void TFichierSVG::MarqueUtilise(const drawing::TObjetMotifdeBase* motif) {
  // A null pattern is ignored, and marking a pattern twice has no further effect.
  if (motif) utilises_.insert(motif);
}

bool TFichierSVG::AMotifRemplissage(const drawing::TDefObjetTrait& trait) const { return avecMotif_.count(&trait) != 0; }

void TFichierSVG::AjouteStation(const survey::TPointSpeleo* p) {
  // The station is appended only the first time it is seen, so ListePointsSVG keeps first-seen
  // order without duplicates.
  if (stationsSVG_.Insere(p)) ListePointsSVG.push_back(p);
}

}  // namespace formats

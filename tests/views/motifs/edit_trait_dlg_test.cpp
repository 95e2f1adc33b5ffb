// The line-style dialog driven through its controls on the entries of a
// default library: the load rules, the kind change, every control copied
// into the style, OK and Cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "drawing/dessin_ferme.h"
#include "drawing/liste_mtf.h"
#include "tests/drawing/outils_motifs.h"
#include "tests/views/motifs/outils_fenetres_motifs.h"
#include "views/motifs/cadre_couleur.h"
#include "views/motifs/edit_trait_dlg.h"
#include "drawing/contexte_drawing.h"

namespace {

using namespace essaimotifs;
using drawing::TModePlume;
using drawing::TObjetTrait;
using drawing::TStylePinceau;
using views::TEditTraitDlg;

class EditTrait : public FenetresMotifs {
 protected:
  // InitDefaut fills the line, fill and texture lists that Trait, Rempli and the texture checks
  // below index into; each test gets a fresh fixture, so the edits of one test never reach
  // another.
  EditTrait() { bibliotheque_.InitDefaut(); }
  // Casts the i-th entry of the line list to TObjetTrait with no check, so i must be a valid index
  // of ListeTraits; the reference points into the fixture's own list, which the dialog then edits.
  TObjetTrait& Trait(int i) { return static_cast<TObjetTrait&>(*bibliotheque_.ListeTraits.UnObjet(i)); }
  // Same for the fill list: in the tests below, Rempli(0) is "Eau" and Rempli(2) is "Sable".
  TObjetTrait& Rempli(int i) { return static_cast<TObjetTrait&>(*bibliotheque_.ListeRemplis.UnObjet(i)); }
  drawing::tListeMtf bibliotheque_;
};

// Whether most of the group is painted silver in the dialog's picture (the
// style may shade the inside of a group a little).
bool GroupeArgent(TEditTraitDlg& d, QGroupBox* g) {
  const QImage i = Image(&d);
  // The group's rectangle is mapped into the dialog's coordinates so that it indexes the dialog's
  // picture, since the group sits inside nested widgets.
  const QRect r(g->mapTo(&d, QPoint(0, 0)), g->size());
  int argent = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = i.pixelColor(x, y);
      // A pixel counts as silver when each channel lies within 6 of 192, so 186 to 198 on all
      // three; the comparison adds 0 or 1.
      argent += std::abs(c.red() - 192) <= 6 && std::abs(c.green() - 192) <= 6 && std::abs(c.blue() - 192) <= 6;
    }
  // The loops cover width*height pixels, since QRect's bottom and right are inclusive; a 100x40
  // group therefore needs at least 2001 silver pixels out of 4000.
  return argent > r.width() * r.height() / 2;
}

// Each case loads entry 0 of the line or fill list with its lock set, then checks the kind group,
// the "Habillage" box and the kind radio button.
TEST_F(EditTrait, ChargementSelonLeGenreEtLeVerrou) {
  struct Cas {
    const char* nom;
    bool rempli;
    bool verrou;
    // Whether the kind group takes input: only an unlocked line style allows it.
    bool genreActif;
    // "Habillage" is shown for line styles, locked or not, and hidden for fills.
    bool habillageVisible;
  };
  const Cas cas[] = {
      {"line style", false, false, true, true},
      {"locked line style", false, true, false, true},
      {"fill", true, false, false, false},
      {"locked fill", true, true, false, false},
  };
  for (const Cas& c : cas) {
    TObjetTrait& entree = c.rempli ? Rempli(0) : Trait(0);
    // The lock is set in every case because Trait(0) and Rempli(0) are reused from one case to the
    // next.
    entree.SetVerrou(c.verrou);
    TEditTraitDlg d(nullptr, entree);
    // show() is needed for isVisible to report the box's own state and for the picture to have
    // content.
    d.show();
    EXPECT_EQ(d.windowTitle(), "Gestion des types de dessin") << c.nom;
    EXPECT_EQ(Controle<QGroupBox>(d, "GenreRdg")->isEnabled(), c.genreActif) << c.nom;
    EXPECT_EQ(Controle<QCheckBox>(d, "HabillageChk")->isVisible(), c.habillageVisible) << c.nom;
    EXPECT_TRUE(Controle<QCheckBox>(d, "HabillageChk")->isEnabled()) << c.nom;
    // The group should look silver exactly when it is disabled, so its painted look follows
    // genreActif.
    EXPECT_EQ(GroupeArgent(d, Controle<QGroupBox>(d, "GenreRdg")), !c.genreActif) << c.nom;
    EXPECT_EQ(Controle<QRadioButton>(d, "SurfaciqueRdb")->isChecked(), c.rempli) << c.nom;
  }
  // The controls' lists.
  TEditTraitDlg d(nullptr, Trait(0));
  auto* dash = Controle<QComboBox>(d, "TypeTraitBox");
  // The dash list has 11 items, and the last one, at index 10, is "Hachure de pente".
  EXPECT_EQ(dash->count(), 11);
  EXPECT_EQ(dash->itemText(10), "Hachure de pente");
  EXPECT_EQ(Controle<QSpinBox>(d, "EpaisseurUD")->minimum(), 1);
  EXPECT_EQ(Controle<QSpinBox>(d, "EpaisseurUD")->maximum(), 99);
  auto* types = Controle<QComboBox>(d, "TypeRemplissageBox");
  EXPECT_EQ(types->count(), 7);
  EXPECT_EQ(types->itemText(0), "Plein");
  EXPECT_EQ(types->itemText(6), "Croisillons diagonale");
  auto* motifs = Controle<QComboBox>(d, "MotifRemplissageBox");
  // ASSERT rather than EXPECT, so that itemText(2) is never read from a shorter list.
  ASSERT_EQ(motifs->count(), 4);
  EXPECT_EQ(motifs->itemText(0), "Uni");
  EXPECT_EQ(motifs->itemText(2), "Argile");
}

// Starts from an open line style, switches the kind to "Surfacique" and back, and follows the fill
// group and the brush fields of the working style.
TEST_F(EditTrait, ChangementDeGenreEtMotifDeRemplissage) {
  TObjetTrait& entree = Trait(0);  // "Paroi", an open line
  TEditTraitDlg d(nullptr, entree);
  d.show();
  // MotifCourant is the dialog's working style; the fields are read from it and not from entree,
  // which waits for OK.
  TObjetTrait& m = *d.MotifCourant;
  auto* groupe = Controle<QGroupBox>(d, "MotifRemplissageGrp");
  auto* types = Controle<QComboBox>(d, "TypeRemplissageBox");
  auto* motifs = Controle<QComboBox>(d, "MotifRemplissageBox");
  // For a line style, the fill group is disabled and silver, and both fill lists start with no
  // selection (-1).
  EXPECT_FALSE(groupe->isEnabled());
  EXPECT_TRUE(GroupeArgent(d, groupe));
  EXPECT_EQ(types->currentIndex(), -1);
  EXPECT_EQ(motifs->currentIndex(), -1);

  // "Surfacique": the fill lists take their first item, "Uni".
  Controle<QRadioButton>(d, "SurfaciqueRdb")->click();
  EXPECT_TRUE(groupe->isEnabled());
  EXPECT_FALSE(GroupeArgent(d, groupe));
  EXPECT_EQ(types->currentIndex(), 0);
  EXPECT_EQ(motifs->currentIndex(), 0);
  EXPECT_EQ(m.NumMotif, 0);
  // Pattern 0, "Uni", comes with no texture.
  EXPECT_EQ(m.UneTexture, nullptr);

  // The second texture, a hatched brush of its colour.
  motifs->setCurrentIndex(2);
  EXPECT_EQ(m.NumMotif, 2);
  // Item 2 of the pattern list selects texture 1 of the library.
  EXPECT_EQ(m.UneTexture, bibliotheque_.ListeTextures.LaTexture(1));
  types->setCurrentIndex(5);
  // Fill type item 5 gives the bsCross brush.
  EXPECT_EQ(m.StylePinceau, TStylePinceau::bsCross);
  // The colour is queued before the click, so the frame's chooser returns it, and 0x00FF00 reaches
  // CouleurPinceau as it is.
  scripte_.QueueColour(0x00FF00);
  Clique(Controle<views::TCadreCouleur>(d, "CouleurPinceau"), {4, 4});
  EXPECT_EQ(m.CouleurPinceau, 0x00FF00u);

  // Back to "Linéaire": solid white brush, no fill, nothing selected.
  Controle<QRadioButton>(d, "LineaireRdb")->click();
  // Back to a line style, every brush field is reset: pattern -1, no texture, a solid white
  // 0xFFFFFF brush, and both lists cleared.
  EXPECT_EQ(m.NumMotif, -1);
  EXPECT_EQ(m.UneTexture, nullptr);
  EXPECT_EQ(m.StylePinceau, TStylePinceau::bsSolid);
  EXPECT_EQ(m.CouleurPinceau, 0xFFFFFFu);
  EXPECT_EQ(types->currentIndex(), -1);
  EXPECT_EQ(motifs->currentIndex(), -1);
}

// Each control is set once and its field is checked at once, so the working style follows every
// change before any OK.
TEST_F(EditTrait, ChaqueControleVaDansLeStyleEtLApercu) {
  TEditTraitDlg d(nullptr, Trait(0));
  d.show();
  TObjetTrait& m = *d.MotifCourant;
  Controle<QLineEdit>(d, "NomEdit")->setText("Paroi rouge");
  EXPECT_EQ(m.DesignMotif, "Paroi rouge");
  Controle<QRadioButton>(d, "PlanRdb")->click();
  // "Plan" gives CoupePlan 0; ticking "Habillage" then adds 10, which gives 10.
  EXPECT_EQ(m.CoupePlan, 0);
  Controle<QCheckBox>(d, "HabillageChk")->setChecked(true);
  EXPECT_EQ(m.CoupePlan, 10);
  Controle<QComboBox>(d, "TypeTraitBox")->setCurrentIndex(8);
  // Dash item 8 is the triangle pen style.
  EXPECT_EQ(m.StylePlume, drawing::MesPenStyle::mpsTriangle);
  Controle<QSpinBox>(d, "EpaisseurUD")->setValue(4);
  EXPECT_EQ(m.EpaisseurPlume, 4);
  Controle<QCheckBox>(d, "TraitLisseChk")->setChecked(true);
  EXPECT_TRUE(m.TraitLisse);
  // The pen colour reaches the preview at once.
  const auto rouges = [&] {
    // The preview is converted to RGB32 so that Pixel reads one fixed layout whatever format the
    // pixmap has; the count is of pixels equal to the colour queued below.
    const QImage i = Controle<QLabel>(d, "VisuMotif")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
      for (int x = 0; x < i.width(); ++x) n += Pixel(i, x, y) == 0x0000FF;
    return n;
  };
  EXPECT_EQ(rouges(), 0);
  scripte_.QueueColour(0x0000FF);
  Clique(Controle<views::TCadreCouleur>(d, "CouleurPlume"), {4, 4});
  EXPECT_EQ(m.CouleurPlume, 0x0000FFu);
  // After the click, with no other action, there are more than 20 such pixels, so the colour
  // change alone redraws the preview.
  EXPECT_GT(rouges(), 20);
}

TEST_F(EditTrait, OKEcritLEntreeAnnulerLaLaisseIntacte) {
  // "Habillage" alone, then OK: the drawing kind plus 10.
  {
    TObjetTrait& entree = Trait(1);
    // Saved first, so the +10 is checked against whatever kind Trait(1) has.
    const int32_t coupePlan = entree.CoupePlan;
    TEditTraitDlg d(nullptr, entree);
    d.show();
    Controle<QCheckBox>(d, "HabillageChk")->setChecked(true);
    EXPECT_EQ(entree.CoupePlan, coupePlan) << "the entry waits for OK";
    Controle<QPushButton>(d, "OKBtn")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(entree.CoupePlan, coupePlan + 10);
  }
  // A not-xor fill edited and confirmed ends in copy mode.
  {
    TObjetTrait& eau = Rempli(0);
    // The check below only means something if the default "Eau" starts in not-xor.
    ASSERT_EQ(eau.ModePlume, TModePlume::pmNotXor);
    TEditTraitDlg d(nullptr, eau);
    d.show();
    // Confirming without a single change still writes pmCopy into ModePlume, while the pattern and
    // the name stay as they were.
    Controle<QPushButton>(d, "OKBtn")->click();
    EXPECT_EQ(eau.ModePlume, TModePlume::pmCopy);
    EXPECT_EQ(eau.NumMotif, 0);
    EXPECT_EQ(eau.DesignMotif, "Eau");
  }
  // Cancel after changes: the record is the same, byte for byte.
  {
    TObjetTrait& sable = Rempli(2);  // textured, not-xor
    // The record's bytes are taken before the dialog and compared as Hex, so a failure prints
    // readable values.
    const std::string avant = testmotifs::Octets(sable);
    // The texture pointer is kept to check that the texture link survives Cancel, even though the
    // pattern list was set to "Uni".
    drawing::tTexture* texture = sable.UneTexture;
    TEditTraitDlg d(nullptr, sable);
    d.show();
    Controle<QLineEdit>(d, "NomEdit")->setText("autre");
    Controle<QComboBox>(d, "MotifRemplissageBox")->setCurrentIndex(0);
    Controle<QSpinBox>(d, "EpaisseurUD")->setValue(9);
    Controle<QPushButton>(d, "AnnulerBtn")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(testmotifs::Hex(testmotifs::Octets(sable)), testmotifs::Hex(avant));
    EXPECT_EQ(sable.UneTexture, texture);
    EXPECT_EQ(sable.ModePlume, TModePlume::pmNotXor);
  }
}

}  // namespace

namespace {

// The fill's preview shows its texture: black dots of "Sable" over the
// brush, which "Uni" does not have.
TEST_F(EditTrait, LApercuDUnRemplissageMontreSaTexture) {
  // A fixed seed of 3 for the texture makes the count of black dots the same on every run.
  drawing::ContexteDrawing().Ports.GraineTexture = [] { return uint64_t{3}; };
  // Installs a tiling function that calls PaveTexture directly, and keeps the previous one in
  // ancien.
  const auto ancien = drawing::InstallePavageTexture(
      [](platform::Canvas& c, int32_t l, int32_t h, const drawing::tTexture& t, double k, int32_t x, int32_t y) {
        // The cast is there because PaveTexture takes a non-const texture while the hook receives
        // a const one.
        drawing::PaveTexture(c, l, h, const_cast<drawing::tTexture&>(t), k, x, y);
      });
  TEditTraitDlg d(nullptr, Rempli(2));  // "Sable"
  d.show();
  const auto noirs = [&] {
    const QImage i = Controle<QLabel>(d, "VisuMotif")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    return Compte(i, i.rect(), 0x000000);
  };
  // Counted before the switch to "Uni", then counted again after it.
  const int avecTexture = noirs();
  Controle<QComboBox>(d, "MotifRemplissageBox")->setCurrentIndex(0);
  const int uni = noirs();
  // The previous tiler is put back before the check, so the next tests get it back even when the
  // check fails.
  drawing::InstallePavageTexture(ancien);
  // The textured preview needs more than 30 black pixels above "Uni"; both counts are printed on
  // failure.
  EXPECT_GT(avecTexture, uni + 30) << avecTexture << " / " << uni;
}

}  // namespace

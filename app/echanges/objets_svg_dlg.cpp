/*
 * Shows one check box per Boite of the SVG export model and keeps their checked and enabled states
 * in etat_, which starts from the model. A box click reads every box into etat_; a click on a
 * master box also lets the model recompute the enabled states, and Affiche then puts etat_ back on
 * screen. The "all" and "none" buttons change etat_ directly and redisplay it. The caller's model
 * is assigned from etat_ only when the dialog is accepted.
 */
#include "app/echanges/objets_svg_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/echanges/rangee_ok_annul.h"
#include "formats/export/ports_export.h"
#include "foundation/catalogue.h"
#include "platform/qt/conversions_qt.h"
#include "formats/contexte_formats.h"

namespace app {

using foundation::IdMsg;
using foundation::Msg;
using platform::qt::Q;
using Modele = formats::TObjetsSvgDlg;

namespace {

// Indexed by Boite: caption i goes with Boite i in the constructor's loop, so this array must
// follow the enum's order and have NombreBoites entries.
constexpr IdMsg kTextes[Modele::NombreBoites] = {
    IdMsg::AppObjetsSvgCarroyage, IdMsg::AppObjetsSvgPoints,    IdMsg::AppObjetsSvgPtSurf,
    IdMsg::AppObjetsSvgSurface,   IdMsg::AppObjetsSvgLevers,    IdMsg::AppObjetsSvgVisHab,
    IdMsg::AppObjetsSvgGaleries,  IdMsg::AppObjetsSvgDessin,    IdMsg::AppObjetsSvgTextes,
    IdMsg::AppObjetsSvgCoupes,    IdMsg::AppObjetsSvgEcarts,
};

// The boxes whose click enables or disables others.
bool EstMaitre(Modele::Boite b) {
  // Only these three boxes make a click call ChkBoxClick.
  return b == Modele::ChkbSurface || b == Modele::ChkbLevers || b == Modele::ChkbDessin;
}

}  // namespace

TObjetsSvgDlg::TObjetsSvgDlg(Modele& modele, QWidget* parent) : QDialog(parent), modele_(modele), etat_(modele) {
  setObjectName("ObjetsSvgDlg");
  setWindowTitle(Q(Msg(IdMsg::AppObjetsSvgTitre)));
  auto* haut = new QVBoxLayout(this);
  auto* cadre = new QFrame(this);
  cadre->setObjectName("Bevel1");
  cadre->setFrameShape(QFrame::StyledPanel);
  auto* cases = new QVBoxLayout(cadre);
  for (int i = 0; i < Modele::NombreBoites; ++i) {
    const auto b = static_cast<Modele::Boite>(i);
    auto* c = new QCheckBox(Q(Msg(kTextes[i])), cadre);
    c->setObjectName(Modele::NomBoite(b));
    cases->addWidget(c);
    cases_[static_cast<size_t>(i)] = c;
    // Lit runs first so that etat_ holds the new state of the clicked box before ChkBoxClick
    // recomputes the others; Affiche then shows any box that was changed or disabled as a result.
    connect(c, &QCheckBox::clicked, this, [this, b] {
      Lit();
      if (EstMaitre(b)) etat_.ChkBoxClick();
      Affiche();
    });
  }
  haut->addWidget(cadre);
  auto* choix = new QHBoxLayout();
  auto* tous = new QPushButton(Q(Msg(IdMsg::AppObjetsSvgTous)), this);
  tous->setObjectName("TousBtn");
  auto* aucun = new QPushButton(Q(Msg(IdMsg::AppObjetsSvgAucun)), this);
  aucun->setObjectName("AucunBtn");
  choix->addWidget(tous);
  choix->addWidget(aucun);
  haut->addLayout(choix);
  // The button sets the states in etat_ itself, so no Lit is needed before Affiche.
  connect(tous, &QPushButton::clicked, this, [this] {
    etat_.TousBtnClick();
    Affiche();
  });
  connect(aucun, &QPushButton::clicked, this, [this] {
    etat_.AucunBtnClick();
    Affiche();
  });
  haut->addLayout(RangeeOkAnnul(this, IdMsg::AppObjetsSvgOk, IdMsg::AppObjetsSvgAnnul));
  // The script's lines, kept in the window as a hidden memo.
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("MemoPanZoom");
  memo_->setReadOnly(true);
  memo_->hide();
  QStringList lignes;
  for (const std::string& l : etat_.MemoPanZoom) lignes << Q(l);
  memo_->setPlainText(lignes.join('\n'));
  // Without this first Affiche, every box would start unchecked and enabled whatever etat_ holds.
  Affiche();
  // The size is set before the move so that rect().center() uses the final size when the window is
  // centred on the screen's available area.
  resize(220, 463);
  if (const QScreen* ecran = QApplication::primaryScreen())
    move(ecran->availableGeometry().center() - rect().center());
}

void TObjetsSvgDlg::Affiche() {
  for (int i = 0; i < Modele::NombreBoites; ++i) {
    const Modele::Case& c = etat_[static_cast<Modele::Boite>(i)];
    cases_[static_cast<size_t>(i)]->setChecked(c.Coche);
    cases_[static_cast<size_t>(i)]->setEnabled(c.Actif);
  }
}

void TObjetsSvgDlg::Lit() {
  for (int i = 0; i < Modele::NombreBoites; ++i)
    etat_[static_cast<Modele::Boite>(i)].Coche = cases_[static_cast<size_t>(i)]->isChecked();
}

bool TObjetsSvgDlg::Execute() {
  // On cancel, the changes held in etat_ are thrown away with the dialog.
  if (exec() != QDialog::Accepted) return false;
  Lit();
  modele_ = etat_;
  return true;
}

void InstalleDialogueObjetsSvg() {
  formats::ContexteFormats().FenetresExport.AfficheObjetsSvg = [](Modele& modele) {
    TObjetsSvgDlg dlg(modele, QApplication::activeWindow());
    return dlg.Execute();
  };
}

}  // namespace app

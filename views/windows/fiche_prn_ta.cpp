/*
 * Builds the page-index sheet's top bar into the drawing frame and ties its widgets to the model.
 * The scale box goes through EchelleBoxActive or EchelleBoxEdite, while the paper box and print
 * button go straight to the model. Each action is followed by DessinActif to give the keys back.
 * The model calls back InitDessin and MajEchelle through Modele, and these refill the boxes under
 * QSignalBlocker so the refill fires no activation. A view the model deferred is applied when the
 * window is shown and on each resize of the paint box, caught by an event filter.
 */
#include "views/windows/fiche_prn_ta.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/contexte_foundation.h"
#include "platform/qt/conversions_qt.h"
#include "views/contexte_views.h"
#include "views/windows/ech_prn_dlg.h"

namespace views {

using platform::qt::Q;

TFichePrnTA::TFichePrnTA(TNoyauGraphique& vue, TMiseEnPageSemis& mep, QWidget* parent)
    : TFicheGraphique(parent, std::make_unique<Modele>(*this, vue, mep)) {
  setObjectName("FichePrnTA");
  PanelHaut = new QWidget(this);
  PanelHaut->setObjectName("PanelHaut");
  auto* haut = new QHBoxLayout(PanelHaut);
  haut->setContentsMargins(0, 0, 0, 0);
  auto* libelle = new QLabel(QString::fromUtf8("Echelle calculée : "), PanelHaut);
  EchTxt = new QLabel(PanelHaut);
  EchTxt->setObjectName("EchTxt");
  EchelleBox = new QComboBox(PanelHaut);
  EchelleBox->setObjectName("EchelleBox");
  EchelleBox->setToolTip(QString::fromUtf8("Choix de l'échelle d'impression"));
  EchelleBox->setEditable(true);
  EchelleBox->setInsertPolicy(QComboBox::NoInsert);
  FormatBox = new QComboBox(PanelHaut);
  FormatBox->setObjectName("FormatBox");
  FormatBox->setToolTip(QString::fromUtf8("Choix du format d'impression"));
  PrnBtn = new QToolButton(PanelHaut);
  PrnBtn->setObjectName("PrnBtn");
  PrnBtn->setToolTip(QString::fromUtf8("lance l'impression"));
  PrnBtn->setText(QString::fromUtf8("Imprimer"));
  for (QWidget* w : {static_cast<QWidget*>(libelle), static_cast<QWidget*>(EchTxt),
                     static_cast<QWidget*>(EchelleBox), static_cast<QWidget*>(FormatBox),
                     static_cast<QWidget*>(PrnBtn)})
    haut->addWidget(w);
  haut->addStretch();
  // The bar goes above the paint box only when the frame's layout is a QVBoxLayout.
  if (auto* cadre = qobject_cast<QVBoxLayout*>(CadreDessin->layout())) cadre->insertWidget(0, PanelHaut);
  // The filter lets eventFilter see the paint box's resizes.
  BaseDessin->installEventFilter(this);

  connect(EchelleBox, &QComboBox::activated, this, [this](int i) {
    EchelleBoxActive(i);
    DessinActif();
  });
  // Return in the editable line. NoInsert keeps typed text from becoming an item.
  connect(EchelleBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { EchelleBoxEdite(); });
  connect(FormatBox, &QComboBox::activated, this, [this](int i) {
    Noyau().FormatBoxChange(i);
    DessinActif();
  });
  connect(PrnBtn, &QToolButton::clicked, this, [this] {
    Noyau().PrnBtnClick();
    DessinActif();
  });
}

TFichePrnTA::~TFichePrnTA() = default;

void TFichePrnTA::InitDessin() {
  // Qualified, because Modele::InitDessin calls back here and an unqualified call would recurse.
  Noyau().TNoyauPrnTA::InitDessin();
  setWindowTitle(Q(Noyau().Titre));
  const QSignalBlocker bloque(FormatBox);
  FormatBox->clear();
  const ContexteFormats& formats = ContexteViews().Formats;
  // With no paper list, the box stays empty.
  if (TListeFormatsPapier* liste = formats.FormatsPapierCourants) {
    for (TFormatPapier* f : *liste) FormatBox->addItem(Q(f->DesignFormat()));
    FormatBox->setCurrentIndex(formats.IndiceFormatCourant);
  }
  MajEchelle();
}

void TFichePrnTA::MajEchelle() {
  const int32_t echelle = foundation::ContexteFoundation().Impression.EchellePrn;
  const QSignalBlocker bloque(EchelleBox);
  EchelleBox->clear();
  const TListeEchelles& liste = Noyau().EchList;
  for (const std::string& t : liste.TextesBox()) EchelleBox->addItem(Q(t));
  const int i = liste.IndiceBox(echelle);
  // Only an index above 0 is selected, item 0 being the new-scale entry. A scale not in the list
  // is shown as edit text instead; for example 750 becomes the text "750".
  if (i > 0)
    EchelleBox->setCurrentIndex(i);
  else
    EchelleBox->setEditText(QString::number(echelle));
  // EchTxt always shows the global print scale, whatever the box shows.
  EchTxt->setText(QString::number(echelle));
}

void TFichePrnTA::EchelleBoxActive(int i) {
  // Any other item is handled as if its text had been typed.
  if (i != 0) {
    EchelleBoxEdite();
    return;
  }
  // A confirmed scale goes to the model. On cancel, MajEchelle puts the box back, since it now
  // shows item 0.
  if (const std::optional<int32_t> e = TEchPrnDlg::Execute(this))
    Noyau().AjouteEchelle(*e);
  else
    MajEchelle();
}

void TFichePrnTA::EchelleBoxEdite() {
  const QString texte = EchelleBox->currentText();
  // The new-scale placeholder text is not a scale.
  if (texte == Q(TexteNouvelleEchelle)) return;
  // When the model rejects the text, the box shows the placeholder again, without firing its
  // signals.
  if (Noyau().EchelleBoxChange(texte.toStdString())) return;
  const QSignalBlocker bloque(EchelleBox);
  EchelleBox->setEditText(Q(TexteNouvelleEchelle));
}

void TFichePrnTA::showEvent(QShowEvent* e) {
  TFicheGraphique::showEvent(e);
  // The deferred view needs the window shown and the paint box sized.
  Noyau().AppliqueVueDifferee();
}

bool TFichePrnTA::eventFilter(QObject* objet, QEvent* e) {
  if (objet == BaseDessin && e->type() == QEvent::Resize) Noyau().AppliqueVueDifferee();
  return TFicheGraphique::eventFilter(objet, e);
}

}  // namespace views

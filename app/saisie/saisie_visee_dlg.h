#pragma once
// TSaisieViseeDlg: the modal window through which a shot is typed or
// corrected ("Saisie d'une visée", "Rectification d'une visée"), installed
// behind the survey model's shot-entry port by InstalleDialogueSaisieVisee.
//
// The entry settings follow the user from one new shot to the next in
// ConfigSaisieCourante; corrections never write them back.
#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/commun/contexte_saisie.h"
#include "platform/qt/number_edit.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace survey {
class TCavite;
class TLever;
class TPointSpeleo;
class TSuiteObs;
class TValeurVisee;
class TVisee;
}  // namespace survey

namespace app {


class TSaisieViseeDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSaisieViseeDlg(survey::TCavite& cavite, QWidget* parent = nullptr);
  ~TSaisieViseeDlg() override;

  // A new shot: Visee has its station; Source is the shot it follows.
  void Init(survey::TVisee& Visee, survey::TVisee* Source);
  // The correction of Visee (a temporary shot standing for a splay, whose
  // Source is the shot the splay hangs on).
  void Initrectif(survey::TVisee& Visee, survey::TVisee* Source);
  // The controls into the shot and its points.  A number field left as
  // shown keeps the stored value bit for bit.
  void Transfere(survey::TVisee& V);
  // After OK: the shot or its points differ from what they were (always
  // true for a new shot); a correction that changed nothing leaves the
  // document unmarked.
  bool ViseeModifiee() const { return modifiee_; }

  bool CreeGalerie = false;
  std::string NomGalerie;

  void done(int r) override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void InitCommune();
  void TypeViseeChange();
  // What was typed for a normal shot set aside when another type is
  // chosen, and given back when the normal type is chosen again.
  void MetDeCoteNormale();
  void RendNormale();
  // The names of the two points; the new point's name, when given, is the
  // one the user typed rather than the one proposed.
  void AfficheNomsPoints(const QString* nouveauSaisi = nullptr);
  void AfficheDimensions();
  void TypeSaisieChange();
  void ChangeTopofil();
  void FixeMasques();
  void FixeFocus();
  void NouvelleGalerie();
  void ChoixLever();
  void ChoixRattachement();
  void CopieSuites();
  void EditeSuites();
  int TypeChoisi() const;
  bool ColonnesTopofilVisibles() const;
  bool Valide();
  void LitValeurs(survey::TValeurVisee& V) const;
  void ReleasePointsNeufs();

  survey::TCavite& Cavite;
  survey::TVisee* ViseeSaisie = nullptr;
  survey::TVisee* ViseeSource = nullptr;
  survey::TPointSpeleo* PtExistVis = nullptr;
  survey::TPointSpeleo* PtCreeVis = nullptr;
  survey::TPointSpeleo* PtNouvVis = nullptr;  // owned until it joins the shot
  const survey::TLever* UnLever = nullptr;
  TConfigSaisie cfSaisie;
  // Working copies of the continuation lists of the known and the new point.
  std::unique_ptr<survey::TSuiteObs> SuiteObsExist, SuiteObsCree;
  bool InitEnCours = false;
  bool Rectif = false;
  // The continuation list dialog was closed with OK.
  bool suitesEditees_ = false;
  bool modifiee_ = false;
  // The shot type the controls show.
  int typeAffiche_ = 0;
  // What the user typed for a normal shot while another type is chosen:
  // the new point's name (in whichever edit holds it), the dimensions with
  // the point and box they were typed for, the comment, the working
  // continuation lists, the new gallery asked for.
  struct SaisieNormale {
    QString NomNouveau;
    bool StatOuVis = true, DimNul = false;
    std::array<platform::qt::NumberEdit::State, 4> Dimensions;
    QString Commentaire;
    std::unique_ptr<survey::TSuiteObs> SuiteExist, SuiteCree;
    bool CreeGalerie = false;
    std::string NomGalerie;
  };
  std::optional<SaisieNormale> normale_;
  // The splay's start chosen (the station: true), while another type is chosen.
  std::optional<bool> departStation_;

  QGroupBox* TypeViseeRdg;
  QRadioButton* RbNormale;
  QRadioButton* RbRattachement;
  QRadioButton* RbHabillage;
  QCheckBox* ExclueCheck;
  QLineEdit* EditStation;
  QLineEdit* EditVise;
  QLineEdit* EditGalerie;
  QPushButton* NouvelleGalerieBtn;
  QLineEdit* EditLever;
  QCheckBox* InvViseeCheck;
  QCheckBox* NumCroissantCheck;
  QGroupBox* DepartHabiGroupe;
  QRadioButton* RbDepartStation;
  QRadioButton* RbDepartVise;
  platform::qt::NumberEdit* EditAzimut;
  QLabel* UniteAzimut;
  QCheckBox* InvAzCheck;
  QLabel* LabelPente;
  platform::qt::NumberEdit* EditPente;
  QLabel* UnitePente;
  QCheckBox* InvPCheck;
  QLabel* OriginePente;
  QLabel* LabelLongueur;
  platform::qt::NumberEdit* EditLongueur;
  QLabel* LabelLectDeb;
  QLineEdit* EditLectDeb;
  QLabel* LabelLectFin;
  QLineEdit* EditLectFin;
  QCheckBox* TopofilCheck;
  QGroupBox* SaisiePentesRdg;
  QButtonGroup* SaisiePentes;
  QCheckBox* ConserverCheck;
  QGroupBox* DimGroupe;
  QRadioButton* RbAuStation;
  QRadioButton* RbAuVise;
  QCheckBox* SaisirDimCheck;
  QGroupBox* DimBox;
  platform::qt::NumberEdit* EditLargeurG;
  platform::qt::NumberEdit* EditLargeurDr;
  platform::qt::NumberEdit* EditHauteurSup;
  platform::qt::NumberEdit* EditHauteurInf;
  QPlainTextEdit* MemoCommentaire;
  QPushButton* SuitesBtn;
  QGroupBox* CommentHabiGroupe;
  QPlainTextEdit* MemoHabi;
  QPushButton* OKBtn;
  QPushButton* AnnulerBtn;
};

void InstalleDialogueSaisieVisee();

}  // namespace app

#pragma once
// The print preview without its widgets (the model of TFicheApercu): each
// page of the page set rendered as it will be printed (GenereApercu) becomes
// the window's scanned image (CalageNotes), shown as a page
// (views/noyau_page.h: fitted, its edge shown, kept in sight), one page at a
// time, with the first, previous, next and last buttons and the page number
// box.  The preview only reads the page set.
#include <cstdint>

#include "views/noyau_page.h"

namespace views {

class TMiseEnPageSemis;

class TNoyauApercu : public TNoyauPage {
 public:
  // The image mode saved and set.
  TNoyauApercu(survey::TReseauTenu reseau, TMiseEnPageSemis& vMiseEnPage);
  // The image mode given back.
  ~TNoyauApercu() override;

  // Page 1 shown.
  void InitDessin() override;
  // Page n (0-based, brought within the pages) rendered and shown fitted
  // (once the paint box has its size); false, the image left as it was,
  // when the page's bitmap could not be made.
  bool AffichePage(int n);
  // The fit to the image once the paint box has its size.
  void AppliqueVueDifferee();

  void DebutBtnClick() { AffichePage(0); }
  void PrecedBtnClick() { AffichePage(PageCourante - 1); }
  void SuivantBtnClick() { AffichePage(PageCourante + 1); }
  void FinBtnClick() { AffichePage(NombrePages() - 1); }
  // Item i of NumPageBox (page i + 1), only when it is not the page shown.
  void NumPageBoxChange(int i);

  int NombrePages() const;
  // The navigation panel is shown for more than one page.
  bool NavigationVisible() const { return NombrePages() > 1; }
  bool DebutActif() const { return PageCourante > 0; }
  bool FinActif() const { return PageCourante < NombrePages() - 1; }
  // The windows enable their buttons and select the page in their box.
  virtual void MajNavigation() {}

  TMiseEnPageSemis& UneMep;
  int PageCourante = 0;  // 0-based

 private:
  bool sauveCalageNotes_;
  bool vueDifferee_ = false;
};

}  // namespace views

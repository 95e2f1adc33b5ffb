// A list that does not own its items: emptying it, deleting an item and
// freeing it leave the items to the list that owns them; it hands none out
// and takes no owned item.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "foundation/objet_de_liste.h"

namespace {

// An item that counts its frees.
class Compte : public foundation::TObjetDeListe {
 public:
  explicit Compte(int* morts = nullptr) : morts_(morts) {}
  ~Compte() override {
    if (morts_) ++*morts_;
  }
  bool EcritObjet(foundation::TFlux&) override { return true; }
  bool LitObjet(foundation::TFlux&) override { return true; }

 private:
  int* morts_;
};

TEST(ListeNonPossedante, NeLibereRienDeCeQuElleTient) {
  int morts = 0;
  foundation::TListeFichier<Compte> proprietaire;
  for (int i = 0; i < 4; ++i) proprietaire.Add(std::make_unique<Compte>(&morts));
  {
    foundation::TListeFichier<Compte> vue;
    vue.Possede = false;
    for (Compte* c : proprietaire) vue.AjouteNonPossede(c);
    ASSERT_EQ(vue.Count(), 4);
    EXPECT_EQ(vue.UnObjet(2), proprietaire.UnObjet(2));
    vue.Delete(0);
    EXPECT_TRUE(vue.Remove(proprietaire.UnObjet(3)));
    EXPECT_EQ(vue.Count(), 2);
    EXPECT_THROW(vue.Extract(0), std::logic_error);
    EXPECT_THROW(vue.Add(std::make_unique<Compte>()), std::logic_error) << "n'accepte que des objets d'une autre liste";
    vue.Clear();
    for (Compte* c : proprietaire) vue.AjouteNonPossede(c);
  }
  EXPECT_EQ(morts, 0);
  EXPECT_EQ(proprietaire.Count(), 4);
  // An owning list takes no item of another.
  foundation::TListeFichier<Compte> autre;
  EXPECT_THROW(autre.AjouteNonPossede(proprietaire.UnObjet(0)), std::logic_error);
  proprietaire.Clear();
  EXPECT_EQ(morts, 4);
}

}  // namespace

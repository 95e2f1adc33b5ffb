#include "foundation/table_adresses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using foundation::TTableAdresses;

// Many keys through several doublings: each keeps its value, addresses
// beside them are absent, a second insertion keeps the first value, and the
// null address is never a key.
TEST(TableAdresses, ValeursAuFilDesAgrandissements) {
  std::vector<double> objets(20000);
  TTableAdresses<double> t;
  EXPECT_FALSE(t.Contient(&objets[0])) << "empty table";
  for (size_t i = 0; i < objets.size(); i += 2) EXPECT_TRUE(t.Insere(&objets[i], static_cast<int32_t>(i)));
  EXPECT_EQ(t.Taille(), objets.size() / 2);
  for (size_t i = 0; i < objets.size(); ++i) {
    const int32_t* v = t.Trouve(&objets[i]);
    if (i % 2 == 0) {
      ASSERT_NE(v, nullptr) << i;
      EXPECT_EQ(*v, static_cast<int32_t>(i));
    } else {
      EXPECT_EQ(v, nullptr) << i;
    }
  }
  EXPECT_FALSE(t.Insere(&objets[4], 99));
  EXPECT_EQ(*t.Trouve(&objets[4]), 4);
  EXPECT_FALSE(t.Insere(nullptr, 1));
  EXPECT_FALSE(t.Contient(nullptr));
  // Reserving empties the table.
  t.Reserve(10);
  EXPECT_EQ(t.Taille(), 0u);
  EXPECT_FALSE(t.Contient(&objets[0]));
}

}  // namespace

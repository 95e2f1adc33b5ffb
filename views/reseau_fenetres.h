#pragma once
// The network the views and editors show, handed down by the composition of
// the document: each window takes it when it is made (TNoyauGraphique) and
// holds it as a survey::TReseauTenu; after a window changed the survey data,
// the document computes it again.
#include "survey/reseau_tenu.h"

namespace survey {
class TReseau;
}

namespace views {

// The document's network, which every window made from now on shows.  The
// composition hands it down each time a network becomes the document's; a
// network that goes is seen as none.
void DonneReseauFenetres(const survey::TReseauTenu& reseau);
survey::TReseauTenu ReseauFenetres();

// The document computes the network after a window changed its survey data
// (the port PortsVues::CalculeReseau, installed by the document's view
// links); none installed, the network computes itself.
void DocumentCalcule(survey::TReseau& reseau);

}  // namespace views

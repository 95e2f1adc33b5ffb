#pragma once
// The computation a window asks of the document after it changed the survey
// data (loop entry, loop window, cuts, digitisers, elevation adjustment, the
// borrowed-window guard).
namespace survey {
class TReseau;
}

namespace views {

// The document computes the network (the port PortsVues::CalculeReseau,
// installed by the document's view links); none installed, the network
// computes itself.
void DocumentCalcule(survey::TReseau& reseau);

}  // namespace views

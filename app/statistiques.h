#pragma once
// The main window's statistics command (StatBtn): the network computed with
// its report on, its trip list rebuilt, then the statistics dialog of the
// active cave (views/windows/stat_dlg.h); the report goes off again on every
// path.
class QWidget;

namespace survey {
class TReseau;
}

namespace app {

// Nothing without an active cave.
void StatistiquesReseau(QWidget* parent, survey::TReseau& reseau);

}  // namespace app

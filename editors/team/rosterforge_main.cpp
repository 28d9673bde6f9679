// rosterforge, the team editor: the main window and the swatch window, and
// the message loop until the main window closes.
#include <QApplication>

#include "editors/end_signals.h"
#include "editors/team/clr.h"
#include "editors/team/teamd.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  editor_signals::EndLoopsOnSignals(application);
  QApplication::setStyle("Fusion");
  teamfrm = new Tteamfrm;
  colorfrm = new Tcolorfrm;
  teamfrm->setAttribute(Qt::WA_DeleteOnClose);
  teamfrm->show();
  const int result = QApplication::exec();
  delete colorfrm;
  return result;
}

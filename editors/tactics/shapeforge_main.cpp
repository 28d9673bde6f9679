// shapeforge, the tactics editor: one window over the tactics files.
#include <QApplication>

#include "editors/end_signals.h"
#include "editors/tactics/tacmain.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  editor_signals::EndLoopsOnSignals(application);
  UseClassicStyle();
  Tmain main;
  main.show();
  return application.exec();
}

// Stand-ins for the shell's stadium dressing until it is built.
#include "game/shell/shell.h"

void LayoutScoreBar() {}

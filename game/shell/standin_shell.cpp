// Stand-ins for the shell's stadium dressing and match sound director until
// they are built.
#include "game/match/game.h"
#include "game/shell/shell.h"

// Sound director
void PlayEffect(int32_t, int32_t) {}
void PlayCrowdOoh(int32_t) {}

// Stadium dressing
const uint8_t FaceRoles[21] = {3, 3, 5, 5, 6, 6, 6, 6, 2, 18, 6, 7, 1, 17, 4, 4, 4, 4, 65, 49, 33};
int32_t ScoreBarWidth = 0;
int32_t BallPlotIndex = 0;
uint8_t LargeFont = 0;
void BuildStadiumObjects() {}
void LoadPitchGraphics(int32_t) {}
void UpdateFlagObjects() {}
void PaintKitTextures() {}
void ColourPlayerObject(TPerson*, const TTeamRecord&, const TPlayerRecord&) {}
void ColourKeeperObject(TPerson*, const TTeamRecord&, const TPlayerRecord&) {}
void ColourOfficialObject(TPerson*) {}
void LoadFont(bool) {}
uint8_t PitchTexelAt(const TObjectRecord&) { return 0; }
void StartBallPlot() {}
void BuildBallPlot() {}
void EndBallPlot() {}
void LayoutScoreBar() {}

// Replay files
void ListTactics() {}

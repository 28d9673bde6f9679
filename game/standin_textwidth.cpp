// Stand-in for the font measuring of the 2D drawing until the fonts are
// built: every text measures 0 pixels, so no team name is shortened.
#include <cstdint>
#include <string_view>

int32_t TextWidth(std::string_view) { return 0; }

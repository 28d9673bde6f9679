// The game palette. Every bitmap of the game carries these 256 colours, the
// display is set from them, and the shade table is built from them, so a
// palette index means the same colour everywhere.
//
// Colours come in families (ramps from dark to bright) so that a colour lit
// darker or brighter finds a neighbour of its own hue. The indices that the
// game names by number sit inside these families:
//   0 black, the colour key;  1 scanner lines and glyph shadows (counted as
//   blank when the font is measured);  18 shadows;  23 the nets;  68 the marks
//   on the grass;  146 the sky, title bars and selections;  255 white;
//   pitch checks 112/113/115 (normal), 107/109/111 (muddy), 93/94/95 (wet),
//   161/173/175 (dry), 73/76/178 (frosty);  pitch lines 228, 219 (muddy),
//   254 (dry);  cards 251 (booked) and 221 (sent off);  239 the ball plot;
//   13 the goalkeepers' jersey;  11 the team-sheet pitch;  kit colours 0, 3,
//   13, 25, 37, 56, 156, 190, 191, 200, 221, 223, 240, 245, 248, 255;
//   hair 0, 45, 117, 170, 203, 254;  skins 207, 210, 220, 224, 226, 227,
//   238, 241, 249, 253;  rating bars 183, 250, 190, 254, 230, 246;  70 the
//   sky band of the 3Dfx build.
// Only index 0 is pure black (the 3Dfx build keys black out by colour).
#include "tools/qvdata/palette.h"

namespace {

constexpr platform::PaletteEntry kGamePalette[256] = {
    // Colour key and shadows.
    {0, 0, 0},        //   0 colour key
    {26, 28, 34},     //   1 scanner lines, glyph shadows
    // 2-10: navy ramp; 3 is the navy kit colour.
    {12, 17, 56},     //   2
    {24, 34, 112},    //   3 navy kit
    {31, 44, 146},    //   4
    {40, 56, 185},    //   5
    {93, 100, 155},   //   6
    {140, 144, 184},  //   7
    {190, 193, 215},  //   8
    {7, 10, 34},      //   9
    {18, 26, 84},     //  10
    // 11: the pitch of the team sheet.
    {46, 138, 58},    //  11 team-sheet pitch
    // 12-17: lime ramp; 13 is the goalkeepers' jersey.
    {105, 160, 27},   //  12
    {140, 214, 36},   //  13 keepers' jersey
    {174, 226, 102},  //  14
    {168, 255, 43},   //  15
    {70, 107, 18},    //  16
    {42, 64, 11},     //  17
    // 18: the shadows of everything on the pitch.
    {38, 46, 34},     //  18 shadows
    // 19-22: dark greys.
    {50, 52, 56},     //  19
    {70, 72, 76},     //  20
    {90, 92, 96},     //  21
    {110, 112, 116},  //  22
    // 23: the goal nets, between rows of shaded white.
    {170, 174, 178},  //  23 net
    // 24-31: green kit ramp; 25 is the green kit colour.
    {0, 50, 21},      //  24
    {0, 138, 58},     //  25 green kit
    {0, 72, 30},      //  26
    {0, 104, 44},     //  27
    {0, 179, 75},     //  28
    {89, 179, 127},   //  29
    {166, 214, 186},  //  30
    {0, 30, 13},      //  31
    // 32-44: sky blues; 37 is the sky-blue kit colour.
    {22, 42, 58},     //  32
    {30, 59, 81},     //  33
    {40, 79, 109},    //  34
    {52, 101, 139},   //  35
    {69, 134, 186},   //  36
    {86, 168, 232},   //  37 sky-blue kit
    {96, 188, 255},   //  38
    {120, 185, 237},  //  39
    {145, 198, 240},  //  40
    {170, 212, 244},  //  41
    {196, 225, 247},  //  42
    {218, 236, 250},  //  43
    {238, 246, 253},  //  44
    // 45-55: hair: blonds (45), browns, greys.
    {222, 182, 96},   //  45 blond hair
    {246, 216, 140},  //  46
    {208, 173, 100},  //  47
    {170, 130, 60},   //  48
    {140, 96, 52},    //  49
    {119, 81, 44},    //  50
    {99, 65, 36},     //  51
    {78, 50, 28},     //  52
    {200, 200, 196},  //  53
    {160, 159, 156},  //  54
    {120, 118, 116},  //  55
    // 56-63: royal-blue kit ramp; 56 is the royal-blue kit colour.
    {28, 66, 204},    //  56 royal-blue kit
    {12, 28, 86},     //  57
    {17, 40, 122},    //  58
    {22, 53, 163},    //  59
    {34, 81, 249},    //  60
    {96, 123, 219},   //  61
    {164, 179, 235},  //  62
    {7, 16, 51},      //  63
    // 64-69: earth browns; 68 the tackle and keeper marks on the grass.
    {60, 40, 22},     //  64
    {78, 53, 30},     //  65
    {96, 66, 38},     //  66
    {118, 85, 52},    //  67
    {72, 86, 42},     //  68 tackle and keeper marks
    {140, 104, 66},   //  69
    // 70-72: pale sky; 70 the sky band of the 3Dfx build.
    {120, 176, 236},  //  70 sky band (3Dfx build)
    {160, 200, 244},  //  71
    {200, 224, 250},  //  72
    // 73-89: frosty pitch; checks 73, 76 (and 178).
    {184, 206, 196},  //  73 frosty check 1
    {70, 96, 84},     //  74
    {81, 108, 94},    //  75
    {162, 188, 176},  //  76 frosty check 2
    {91, 119, 105},   //  77
    {102, 131, 115},  //  78
    {113, 142, 125},  //  79
    {124, 154, 136},  //  80
    {136, 164, 148},  //  81
    {148, 175, 160},  //  82
    {160, 186, 172},  //  83
    {172, 196, 184},  //  84
    {183, 205, 195},  //  85
    {194, 213, 205},  //  86
    {205, 221, 215},  //  87
    {215, 228, 226},  //  88
    {226, 236, 236},  //  89
    // 90-102: wet pitch; checks 93, 94, 95.
    {12, 44, 20},     //  90
    {16, 57, 25},     //  91
    {20, 69, 31},     //  92
    {34, 118, 50},    //  93 wet check 1
    {30, 106, 45},    //  94 wet check 2
    {26, 94, 40},     //  95 wet check 3
    {24, 82, 36},     //  96
    {36, 101, 47},    //  97
    {48, 121, 59},    //  98
    {60, 140, 70},    //  99
    {80, 157, 87},    // 100
    {100, 173, 103},  // 101
    {120, 190, 120},  // 102
    // 103-111: muddy pitch; checks 107, 109, 111.
    {66, 52, 30},     // 103
    {85, 69, 40},     // 104
    {96, 84, 46},     // 105
    {88, 94, 48},     // 106
    {92, 118, 52},    // 107 muddy check 1
    {92, 107, 52},    // 108
    {84, 106, 48},    // 109 muddy check 2
    {100, 120, 58},   // 110
    {78, 94, 44},     // 111 muddy check 3
    // 112-122: normal pitch; checks 112, 113, 115; 117 is brown hair.
    {58, 140, 52},    // 112 normal check 1
    {52, 128, 47},    // 113 normal check 2
    {30, 88, 30},     // 114
    {46, 116, 42},    // 115 normal check 3
    {39, 103, 36},    // 116
    {98, 62, 32},     // 117 brown hair (default hair)
    {48, 118, 42},    // 118
    {62, 134, 52},    // 119
    {76, 150, 62},    // 120
    {94, 163, 76},    // 121
    {112, 176, 90},   // 122
    // 123-139: neutral greys, dark to light.
    {36, 36, 40},     // 123
    {49, 49, 52},     // 124
    {62, 62, 65},     // 125
    {74, 74, 78},     // 126
    {87, 87, 90},     // 127
    {100, 100, 102},  // 128
    {112, 112, 115},  // 129
    {125, 125, 128},  // 130
    {138, 138, 140},  // 131
    {151, 151, 152},  // 132
    {164, 164, 165},  // 133
    {176, 176, 178},  // 134
    {189, 189, 190},  // 135
    {202, 202, 202},  // 136
    {214, 214, 215},  // 137
    {227, 227, 228},  // 138
    {240, 240, 240},  // 139
    // 140-145: blue-greys of the stands.
    {30, 36, 50},     // 140
    {42, 50, 65},     // 141
    {55, 63, 80},     // 142
    {67, 77, 94},     // 143
    {80, 90, 109},    // 144
    {92, 104, 124},   // 145
    // 146-155: the blue of the sky, title bars and selections (146) and its ramp.
    {38, 86, 172},    // 146 sky, title bars, selection bars
    {11, 26, 52},     // 147
    {17, 39, 77},     // 148
    {23, 52, 103},    // 149
    {30, 69, 138},    // 150
    {46, 103, 206},   // 151
    {55, 125, 249},   // 152
    {114, 145, 201},  // 153
    {157, 179, 218},  // 154
    {201, 213, 234},  // 155
    // 156-160: silver kit ramp; 156 is the silver kit colour.
    {150, 152, 158},  // 156 silver kit
    {68, 68, 71},     // 157
    {105, 106, 111},  // 158
    {180, 182, 190},  // 159
    {218, 220, 229},  // 160
    // 161-177: dry pitch; checks 161, 173, 175; 170 is dark-brown hair.
    {132, 150, 64},   // 161 dry check 1
    {70, 84, 30},     // 162
    {80, 94, 36},     // 163
    {90, 104, 41},    // 164
    {100, 114, 46},   // 165
    {110, 124, 52},   // 166
    {122, 135, 60},   // 167
    {135, 146, 69},   // 168
    {148, 157, 78},   // 169
    {58, 38, 22},     // 170 dark-brown hair
    {160, 168, 86},   // 171
    {172, 176, 97},   // 172
    {122, 140, 58},   // 173 dry check 2
    {183, 184, 108},  // 174
    {112, 130, 52},   // 175 dry check 3
    {194, 192, 119},  // 176
    {206, 200, 130},  // 177
    // 178: the third frosty check.
    {146, 174, 162},  // 178 frosty check 3
    // 179-182: pink (179, 180, 182) and teal (181) ramp entries.
    {186, 74, 130},   // 179
    {255, 110, 194},  // 180
    {0, 182, 182},    // 181
    {104, 41, 73},    // 182
    // 183: a rating bar.
    {80, 200, 240},   // 183 rating bar (keeping)
    // 184-189 and 191: orange kit ramp; 191 is the orange kit colour.
    {71, 35, 5},      // 184
    {107, 53, 7},     // 185
    {143, 71, 10},    // 186
    {190, 94, 13},    // 187
    {243, 159, 88},   // 188
    {247, 193, 147},  // 189
    // 190 and 192-199: yellow kit ramp; 190 the yellow kit colour and a rating bar.
    {246, 206, 20},   // 190 yellow kit, rating bar (control)
    {238, 118, 16},   // 191 orange kit
    {74, 62, 6},      // 192
    {103, 87, 8},     // 193
    {135, 113, 11},   // 194
    {172, 144, 14},   // 195
    {209, 175, 17},   // 196
    {255, 247, 24},   // 197
    {250, 230, 138},  // 198
    {252, 241, 189},  // 199
    // 200-202 and 181: teal kit ramp; 200 is the teal kit colour.
    {0, 140, 140},    // 200 teal kit
    {0, 56, 56},      // 201
    {0, 98, 98},      // 202
    // 203-206: auburn hair (203) and gingers.
    {168, 80, 34},    // 203 auburn hair
    {206, 110, 50},   // 204
    {163, 83, 37},    // 205
    {120, 56, 24},    // 206
    // 207-210: dark skins.
    {92, 58, 38},     // 207 skin: dark brown
    {110, 70, 46},    // 208
    {150, 98, 64},    // 209
    {128, 82, 52},    // 210 skin: brown
    // 211-218, 221, 222: red ramp; 221 is the red kit colour and the sending-off card.
    {47, 5, 6},       // 211
    {71, 8, 9},       // 212
    {96, 11, 13},     // 213
    {171, 19, 22},    // 214
    {255, 29, 34},    // 215
    {224, 82, 85},    // 216
    {232, 128, 130},  // 217
    {241, 174, 176},  // 218
    // 219-230: pitch lines, lighter skins and kit colours; see each entry.
    {214, 206, 178},  // 219 pitch lines (muddy)
    {166, 112, 72},   // 220 skin: medium brown
    {214, 24, 28},    // 221 red kit, sending-off card
    {128, 14, 17},    // 222
    {58, 60, 66},     // 223 charcoal kit
    {196, 140, 96},   // 224 skin: tan
    {84, 86, 94},     // 225
    {214, 160, 116},  // 226 skin: light tan
    {230, 180, 140},  // 227 skin (default skin)
    {244, 244, 238},  // 228 pitch lines
    {210, 212, 214},  // 229
    {248, 140, 30},   // 230 rating bar (passing)
    // 231-237 and 240: claret kit ramp; 240 is the claret kit colour.
    {37, 7, 13},      // 231
    {56, 10, 20},     // 232
    {77, 14, 27},     // 233
    {99, 18, 35},     // 234
    {161, 29, 57},    // 235
    {198, 35, 70},    // 236
    {176, 115, 128},  // 237
    // 238-255: skins, purple and pink kits (pink also 179, 180, 182), the cards, rating bars, white.
    {240, 196, 160},  // 238 skin: fair
    {255, 196, 40},   // 239 ball plot
    {124, 22, 44},    // 240 claret kit
    {248, 212, 184},  // 241 skin: pale
    {39, 15, 57},     // 242
    {62, 23, 90},     // 243
    {87, 33, 128},    // 244
    {112, 42, 164},   // 245 purple kit
    {236, 60, 96},    // 246 rating bar (shooting)
    {137, 51, 200},   // 247
    {232, 92, 162},   // 248 pink kit
    {204, 150, 104},  // 249 skin: olive
    {96, 220, 72},    // 250 rating bar (speed)
    {255, 220, 0},    // 251 booking card
    {144, 57, 100},   // 252
    {250, 222, 204},  // 253 skin: rosy pale
    {246, 236, 192},  // 254 pitch lines (dry), platinum hair, rating bar (tackling)
    {255, 255, 255},  // 255 white: frames, cursors, ball blink
};

}  // namespace

const std::array<platform::PaletteEntry, 256>& GamePaletteColours() {
  static const std::array<platform::PaletteEntry, 256> colours = [] {
    std::array<platform::PaletteEntry, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = kGamePalette[i];
    return table;
  }();
  return colours;
}

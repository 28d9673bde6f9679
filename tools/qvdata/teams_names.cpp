/*
 * Holds the table of clubs and makes up the names of players and referees. A country number
 * selects a pair of syllable lists, and PersonName joins a random start and end from them into a
 * surname, then puts an initial in front if there is room. The lists are constant and the only
 * state that changes is the caller's dice, which each call moves on by three rolls. Names can
 * repeat, so a caller that needs different ones has to check for that itself.
 */
#include "tools/qvdata/teams_names.h"

#include <iterator>

// Two clubs for each of the 40 countries, in country order.
const Club Clubs[] = {
    {"Ashcombe Utd", "Ashcombe", 0},      {"Fellbridge Town", "Fellbridge", 0},
    {"Glenmorra FC", "Glenmorra", 1},     {"Kinloch Rovers", "Kinloch", 1},
    {"Valdora Calcio", "Valdora", 2},     {"AC Montelupo", "Montelupo", 2},
    {"SV Rheinfurt", "Rheinfurt", 3},     {"Eisenhain 09", "Eisenhain", 3},
    {"AS Bellerive", "Bellerive", 4},     {"Olympique Varan", "Varan", 4},
    {"CD Alvorada", "Alvorada", 5},       {"Uniao Serrano", "Serrano", 5},
    {"Atletico Lumbra", "Lumbra", 6},     {"CF Sierramar", "Sierramar", 6},
    {"Redwood Rangers", "Redwood", 7},    {"Harbor City FC", "Harbor", 7},
    {"Kaminari FC", "Kaminari", 8},       {"Hoshimura SC", "Hoshimura", 8},
    {"FC Dijkhaven", "Dijkhaven", 9},     {"SV Vlietstad", "Vlietstad", 9},
    {"Olympos Kerata", "Kerata", 10},     {"Pelagos FC", "Pelagos", 10},
    {"Karadeniz SK", "Karadeniz", 11},    {"Yildizspor", "Yildiz", 11},
    {"IF Norrvik", "Norrvik", 12},        {"Sjoholm BK", "Sjoholm", 12},
    {"FC Jarvela", "Jarvela", 13},        {"Kuusimaki PS", "Kuusimaki", 13},
    {"Fjordby IL", "Fjordby", 14},        {"Vestvik FK", "Vestvik", 14},
    {"Club Pampero", "Pampero", 15},      {"Deportivo Plata", "Plata", 15},
    {"Andino FC", "Andino", 16},          {"Club Altiplano", "Altiplano", 16},
    {"Club Tajy", "Tajy", 17},            {"Rio Verde FC", "Rio Verde", 17},
    {"Atletico Condor", "Condor", 18},    {"Real Cafetero", "Cafetero", 18},
    {"Deportivo Pacha", "Pacha", 19},     {"Club Volcan", "Volcan", 19},
    {"Club Huascar", "Huascar", 20},      {"Lima Norte FC", "Lima Norte", 20},
    {"Esporte Caiara", "Caiara", 21},     {"Clube Maracaja", "Maracaja", 21},
    {"Club Tizoc", "Tizoc", 22},          {"Atletico Nopal", "Nopal", 22},
    {"Zvezda Kamsk", "Kamsk", 23},        {"Sokol Belgora", "Belgora", 23},
    {"Club Cordillera", "Cordillera", 24}, {"Austral FC", "Austral", 24},
    {"Stal Poltavka", "Poltavka", 25},    {"Sokil Vyshny", "Vyshny", 25},
    {"Highveld Stars", "Highveld", 26},   {"Cape Marlins", "Marlins", 26},
    {"Orzel Borowno", "Borowno", 27},     {"KS Mazury", "Mazury", 27},
    {"FK Vltavice", "Vltavice", 28},      {"SK Krkonos", "Krkonos", 28},
    {"NK Triglavec", "Triglavec", 29},    {"NK Bled Jezero", "Bled", 29},
    {"Nordstrand BK", "Nordstrand", 30},  {"FC Limhavn", "Limhavn", 30},
    {"RC Ardennais", "Ardennais", 31},    {"KV Scheldeland", "Schelde", 31},
    {"FC Alpenrose", "Alpenrose", 32},    {"Lac Leman FC", "Leman", 32},
    {"SK Donauwald", "Donauwald", 33},    {"FC Tauernblick", "Tauern", 33},
    {"Coral Coast FC", "Coral", 34},      {"Outback United", "Outback", 34},
    {"Caribe FC", "Caribe", 35},          {"Club Llanero", "Llanero", 35},
    {"Dragon City FC", "Dragon", 36},     {"Jade River", "Jade River", 36},
    {"Formosa Tigers", "Formosa", 37},    {"Yushan FC", "Yushan", 37},
    {"FC Carpatia", "Carpatia", 38},      {"Dunarea Noua", "Dunarea", 38},
    {"PFC Rodopa", "Rodopa", 39},         {"Balkan Stara", "Stara", 39},
};
// Taken from the table, so a new club is counted without another edit. A club's position is also
// its seed in MakeTeam: adding at the end leaves the other teams as they are, while inserting in
// the middle gives every later club new kits and players.
const int32_t ClubCount = static_cast<int32_t>(std::size(Clubs));

namespace {

// Points to one pair of lists without owning them. The counts travel along because the lists
// differ in length: 24 starts and 18 ends for English, 10 and 10 for Chinese.
struct NameStyle {
  const char* const* starts;
  int32_t startCount;
  const char* const* ends;
  int32_t endCount;
};

// The array size follows from the arguments, so a syllable can be added without touching a count.
// Adding one still changes the names drawn from that list.
#define QV_NAMES(name, ...) constexpr const char* name[] = {__VA_ARGS__};

// Every syllable needs at least one letter, since PersonName reads the last letter of a start and
// the first of an end. Ends are in lower case, or the test for a doubled letter would miss them.
QV_NAMES(EnglishStarts, "Ash", "Brad", "Carl", "Dal", "Fen", "Gar", "Hal", "Kel", "Mar", "Pen",
         "Rad", "Stan", "Thorn", "Wes", "Whit", "Brom", "Cal", "Dun", "Har", "Lin", "Oak",
         "Sel", "Tal", "Wyn")
QV_NAMES(EnglishEnds, "ford", "ley", "ton", "well", "by", "wick", "more", "son", "ham", "field",
         "croft", "den", "low", "ridge", "wood", "ett", "ard", "ing")
QV_NAMES(LatinStarts, "Bar", "Cal", "Mor", "Ren", "Sal", "Tor", "Val", "Fer", "Gal", "Lor",
         "Mar", "Ros", "Vid", "Cas", "Del", "Pal", "Ser", "Bel", "Cor", "Nar")
QV_NAMES(LatinEnds, "ano", "ini", "ero", "ado", "ez", "etti", "ona", "ida", "ucci", "ales",
         "ino", "oza", "ardo", "enzo", "illa", "uto", "eira", "aro")
QV_NAMES(FrenchStarts, "Bel", "Char", "Dur", "Four", "Gir", "Lam", "Mar", "Mor", "Ros", "Vau",
         "Ber", "Cla", "Jou", "Lef", "Per")
QV_NAMES(FrenchEnds, "eau", "ier", "ard", "ot", "ac", "elle", "in", "on", "and", "oux", "ais",
         "ille")
QV_NAMES(NorthStarts, "Bran", "Eck", "Hof", "Kra", "Lin", "Mei", "Ost", "Ried", "Schw", "Stei",
         "Wal", "Vos", "Berg", "Dahl", "Lund", "Holt", "Kjel", "Sand", "Ham", "Jan")
QV_NAMES(NorthEnds, "mann", "berg", "er", "stad", "holm", "sen", "gaard", "feld", "ke", "dorf",
         "strom", "vik", "inen", "lund", "hout", "ing")
QV_NAMES(SlavStarts, "Vol", "Kor", "Dub", "Miro", "Bog", "Zar", "Lesk", "Prok", "Sed", "Tar",
         "Vas", "Gor", "Krel", "Nov", "Pet", "Rad", "Stan", "Bel")
QV_NAMES(SlavEnds, "ov", "enko", "ski", "ak", "ic", "ev", "escu", "ek", "uk", "in", "ovic",
         "anu", "ar", "iev")
QV_NAMES(EastStarts, "Kara", "Yil", "Dem", "Ozt", "Pap", "Kos", "Stav", "Ant", "Ars", "Mel",
         "Tas", "Dim")
QV_NAMES(EastEnds, "oglu", "akis", "ides", "kan", "soy", "os", "eli", "aras", "ulis", "can")
QV_NAMES(JapaneseStarts, "Taka", "Mori", "Hashi", "Naka", "Yama", "Kawa", "Fuji", "Sa",
         "Ishi", "Matsu", "Hira", "Oka", "Ku")
QV_NAMES(JapaneseEnds, "moto", "shita", "mura", "hara", "da", "gawa", "zaki", "no", "ta",
         "kawa", "uchi")
QV_NAMES(ChineseStarts, "Zh", "L", "W", "Ch", "Y", "H", "X", "G", "T", "S")
QV_NAMES(ChineseEnds, "ao", "in", "en", "ang", "ui", "ong", "ei", "uan", "ian", "ou")

#undef QV_NAMES

template <size_t A, size_t B>
constexpr NameStyle Style(const char* const (&starts)[A], const char* const (&ends)[B]) {
  // The lengths come from the array types, which keeps the rolls in PersonName inside the lists.
  // The pointers stay valid because the lists last as long as the program.
  return {starts, static_cast<int32_t>(A), ends, static_cast<int32_t>(B)};
}

// Groups the countries by the sound of their names; the numbers are those of the club table.
NameStyle StyleOf(uint8_t country) {
  switch (country) {
    case 0: case 1: case 7: case 26: case 34:
      return Style(EnglishStarts, EnglishEnds);
    case 2: case 5: case 6: case 15: case 16: case 17: case 18: case 19: case 20: case 21:
    case 22: case 24: case 35:
      return Style(LatinStarts, LatinEnds);
    case 4: case 31: case 32:
      return Style(FrenchStarts, FrenchEnds);
    case 3: case 9: case 12: case 13: case 14: case 30: case 33:
      return Style(NorthStarts, NorthEnds);
    case 23: case 25: case 27: case 28: case 29: case 38: case 39:
      return Style(SlavStarts, SlavEnds);
    case 10: case 11:
      return Style(EastStarts, EastEnds);
    case 8:
      return Style(JapaneseStarts, JapaneseEnds);
    // Countries 36 and 37 arrive here, and so would any number above 39. A new country needs a
    // case of its own unless it should share these lists.
    default:
      return Style(ChineseStarts, ChineseEnds);
  }
}

// Changes only A to Z and returns other characters untouched, whatever the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The order of the rolls is start, end, initial. The initial is drawn even when the name turns out
// too long to show it, so each call spends the same number of rolls.
std::string PersonName(uint8_t country, Dice& dice) {
  const NameStyle style = StyleOf(country);
  std::string surname = style.starts[dice.Roll(style.startCount)];
  // One letter is dropped when the start ends with the letter the end begins with: "Brad" and
  // "den" make "Braden". Only that single pair is compared, so "Berg" and "berg" stay "Bergberg".
  const std::string end = style.ends[dice.Roll(style.endCount)];
  // "Mei" and "inen" make "Meinen".
  surname += Lower(surname.back()) == end.front() ? end.substr(1) : end;
  // Starts at 1 to keep the capital and puts the rest in lower case, however the syllables are
  // written.
  for (size_t i = 1; i < surname.size(); ++i) surname[i] = Lower(surname[i]);
  static constexpr char Initials[] = "ABCDEFGHJKLMNPRSTVW";
  // The size of the array includes the closing zero, so 1 is taken off; otherwise the roll could
  // pick that zero as an initial.
  const char initial = Initials[dice.Roll(static_cast<int32_t>(sizeof(Initials) - 1))];
  std::string name = std::string(1, initial) + ". " + surname;
  // The initial, full stop and space take three characters, so a surname of up to eight letters
  // keeps them. "Thorn" and "croft" would need 13 and become plain "Thorncroft". No start or end
  // has more than five letters, so a surname reaches ten at most and the cut at 11 matters only if
  // longer syllables are added.
  if (name.size() > 11) name = surname.substr(0, 11);
  return name;
}

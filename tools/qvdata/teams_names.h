// Invented names for the teamset: the clubs, and player and referee names
// built from syllables in the manner of each club's country.
#pragma once

#include <cstdint>
#include <string>

// The generator's own deterministic dice (the game's random numbers are not
// touched).
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  // 0..n-1.
  int32_t Roll(int32_t n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return n > 0 ? static_cast<int32_t>(state_ % static_cast<uint32_t>(n)) : 0;
  }
  // lo..hi.
  int32_t Between(int32_t lo, int32_t hi) { return lo + Roll(hi - lo + 1); }

 private:
  uint32_t state_;
};

struct Club {
  const char* name;       // at most 15 characters, as the team editor allows
  const char* shortName;  // at most 10
  uint8_t country;        // index into CountryCodes
};

extern const Club Clubs[];
extern const int32_t ClubCount;

// A person's name as the teamset stores it, at most 11 characters (the team
// editor's limit for a typed name), already in the capitals the game's
// loader gives names: "R. Dallow".
std::string PersonName(uint8_t country, Dice& dice);

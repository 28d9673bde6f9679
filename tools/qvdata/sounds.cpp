// Writes every sound of the game into "Audio": the effects, the crowd and
// the streamed music.
#include "tools/qvdata/sounds.h"

#include <string>

#include "tools/qvdata/writers.h"

namespace {

using sounds::Signal;

bool Write(const std::string& folder, const char* name, const Signal& left,
           const Signal* right = nullptr) {
  return WriteGameFile(folder, std::string("Audio/") + name, sounds::WaveFile(left, right));
}

bool WriteSounds(const std::string& folder) {
  bool ok = true;
  ok = ok && Write(folder, "whistle1.wav", sounds::RefereeWhistle(0.34, 3150, 101));
  ok = ok && Write(folder, "whistle2.wav", sounds::RefereeWhistle(0.78, 3020, 201));
  ok = ok && Write(folder, "finalwhistle1.wav", sounds::FinalWhistle());
  ok = ok && Write(folder, "kick1.wav", sounds::Kick(false));
  ok = ok && Write(folder, "kick2.wav", sounds::Kick(true));
  ok = ok && Write(folder, "bounce1.wav", sounds::Bounce());
  ok = ok && Write(folder, "post1.wav", sounds::PostHit());
  ok = ok && Write(folder, "mu1x.wav", sounds::CrowdMurmur(801));
  ok = ok && Write(folder, "mu2x.wav", sounds::CrowdMurmur(811));
  ok = ok && Write(folder, "gl1_Lc.wav", sounds::CrowdCheer(821));
  ok = ok && Write(folder, "gl1_Rc.wav", sounds::CrowdCheer(831));
  ok = ok && Write(folder, "oh1_mono.wav", sounds::CrowdOoh());
  ok = ok && Write(folder, "bo1_mono.wav", sounds::CrowdBoo());
  ok = ok && Write(folder, "menu_L.wav", sounds::MenuClick(false));
  ok = ok && Write(folder, "menu_R.wav", sounds::MenuClick(true));
  if (!ok) return false;

  // The stream goes back to file byte 64 at its end, five frames into the
  // data: the file carries the first five frames again after one whole
  // loop, so that the music runs on without a seam.
  Signal left, right;
  sounds::Music(left, right);
  for (size_t i = 0; i < 5; ++i) {
    left.push_back(left[i]);
    right.push_back(right[i]);
  }
  return Write(folder, "music.wav", left, &right);
}

const DataWriter writer("sounds", WriteSounds);

}  // namespace

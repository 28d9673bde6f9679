// The headless sound mixer: buffers that play on the virtual clock and a
// journal of what the program asked for.
#include "platform/audio_headless.h"

#include <set>

#include "platform/audio_mixer.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Stands in for a sound device by computing each buffer's position from the clock instead of
// mixing samples. Rebase stores the tick and frame that play counts from, and CatchUp later works
// out the present frame from them, so a stored cursor is only as fresh as the last CatchUp. The
// faults and the journal live outside the mixer, so they can be set or read while none is open;
// the buffer controls reach the open mixer through current.
constexpr size_t JournalLimit = 65536;

struct Faults {
  bool open = false;
  bool format = false;
  std::set<std::string> calls;
};

Faults faults;
std::deque<std::string> journal;
class HeadlessMixer;
HeadlessMixer* current = nullptr;  // the open headless mixer

void Journal(const std::string& entry) {
  journal.push_back(entry);
  if (journal.size() > JournalLimit) journal.pop_front();
}

class HeadlessMixer final : public AudioMixer {
 public:
  HeadlessMixer() {
    current = this;
    Journal("open");
    headless::Note("audio open");
  }
  ~HeadlessMixer() override {
    // If a second mixer was made before this one went, current already points at the newer one and
    // must stay.
    if (current == this) current = nullptr;
    Journal("close");
    headless::Note("audio closed");
  }

  bool SetMixFormat(const PcmFormat& format) override {
    if (faults.format) return false;
    Journal("format " + std::to_string(format.samplesPerSecond) + " " +
            std::to_string(format.channels) + " " + std::to_string(format.bitsPerSample));
    return true;
  }

 protected:
  void CatchUp(AudioVoice& voice) override {
    if (!voice.playing) return;
    int64_t elapsed = headless::Now() - voice.startTick;
    int64_t frequency = CounterFrequency();
    if (elapsed < 0 || frequency <= 0) elapsed = 0;
    // Ticks times rate can pass 64 bits, hence the 128-bit product; multiplying before dividing
    // keeps part seconds. At 22050 Hz and 1000000 ticks a second, 500000 ticks give 11025 frames.
    // Counting from the stored start each time keeps rounding from adding up between calls.
    auto played = static_cast<uint64_t>(static_cast<unsigned __int128>(elapsed) *
                                        voice.format.samplesPerSecond /
                                        static_cast<uint64_t>(frequency));
    uint64_t frame = voice.startFrame + played;
    if (voice.looping) {
      frame %= voice.frames;
    } else if (frame >= voice.frames) {
      voice.playing = false;
      frame = 0;
    }
    voice.cursor = frame << 32;
  }

  void Rebase(AudioVoice& voice) override {
    voice.startTick = headless::Now();
    voice.startFrame = voice.cursor >> 32;
  }

  bool Fails(const char* call) override { return faults.calls.count(call) != 0; }
  void Record(const std::string& entry) override { Journal(entry); }
};

HeadlessMixer* Headless() { return current; }

}  // namespace

AudioMixer* CreateHeadlessMixer() {
  if (faults.open) return nullptr;
  return new HeadlessMixer();
}

namespace headless {

void ResetAudio() {
  // Closing comes first because a mixer's destructor writes "close" to the journal, which the
  // clear below then removes.
  CloseAudio();
  faults = Faults();
  journal.clear();
}

void FailAudioOpen(bool fail) { faults.open = fail; }
void FailAudioFormat(bool fail) { faults.format = fail; }
void FailAudioCall(const std::string& call, bool fail) {
  if (fail)
    faults.calls.insert(call);
  else
    faults.calls.erase(call);
}

void LoseAudioBuffers() {
  if (HeadlessMixer* mixer = Headless())
    for (const auto& voice : mixer->Voices())
      if (voice) voice->lost = true;
}

const std::deque<std::string>& AudioJournal() { return journal; }
void ClearAudioJournal() { journal.clear(); }

std::vector<uint8_t> AudioBufferData(AudioBuffer buffer) {
  HeadlessMixer* mixer = Headless();
  // Buffer numbers start at 1, so buffer 3 is slot 2; a released slot is null and gives empty
  // data.
  if (mixer == nullptr || buffer <= 0 || static_cast<size_t>(buffer) > mixer->Voices().size())
    return {};
  const auto& voice = mixer->Voices()[static_cast<size_t>(buffer) - 1];
  return voice ? voice->data : std::vector<uint8_t>();
}

int AudioBufferCount() {
  HeadlessMixer* mixer = Headless();
  if (mixer == nullptr) return 0;
  int count = 0;
  for (const auto& voice : mixer->Voices()) count += voice ? 1 : 0;
  return count;
}

}  // namespace headless
}  // namespace platform

// The SDL sound mixer: one output device, 16-bit stereo, fed by a callback
// on SDL's audio thread that mixes every playing buffer.
#include <SDL.h>

#include "platform/audio_mixer.h"

namespace platform {
namespace {

constexpr int DefaultRate = 22050;
constexpr Uint16 CallbackFrames = 512;  // about 23 ms at 22050 Hz

class SdlMixer final : public AudioMixer {
 public:
  SdlMixer() { pointers_.reserve(64); }
  ~SdlMixer() override {
    CloseDevice();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    return OpenDevice(DefaultRate);
  }

  bool SetMixFormat(const PcmFormat& format) override {
    auto rate = static_cast<int>(format.samplesPerSecond);
    if (rate == rate_) return true;
    CloseDevice();
    return OpenDevice(rate);
  }

 protected:
  void Lock() override {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  void Unlock() override {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }

 private:
  bool OpenDevice(int rate) {
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = CallbackFrames;
    wanted.callback = &SdlMixer::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) return false;
    rate_ = rate;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void CloseDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
    rate_ = 0;
  }

  // SDL holds the device's lock around the callback.
  static void SDLCALL Callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<SdlMixer*>(userdata);
    int frames = length / 4;
    self->pointers_.clear();
    for (const auto& voice : self->voices_) self->pointers_.push_back(voice.get());
    MixVoicesS16(self->pointers_.data(), self->pointers_.size(),
                 reinterpret_cast<int16_t*>(stream), frames, self->rate_);
  }

  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  std::vector<AudioVoice*> pointers_;
};

}  // namespace

AudioMixer* CreateSdlMixer() {
  auto* mixer = new SdlMixer();
  if (!mixer->Open()) {
    delete mixer;
    return nullptr;
  }
  return mixer;
}

}  // namespace platform

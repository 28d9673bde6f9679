// Sound buffers and the mixer that plays them.
//
// A sound buffer holds sound data in its own PCM format (8 or 16 bits, mono
// or stereo, any rate from 100 to 100000 samples per second); the mixer
// resamples every playing buffer to its own output format, 16-bit stereo at
// 22050 samples per second unless SetMixFormat says otherwise. A buffer
// plays once from its play position to its end (its position is then back
// at 0) or loops until stopped; its data may be written while it plays (a
// streamed buffer, written behind the play cursor).
//
// Volume is in hundredths of a decibel, 0 (as recorded) down to -10000
// (silent); pan from -10000 (left only) to 10000 (right only). Values out of
// range are brought into range, never refused. Positions are byte offsets
// into the buffer's data, always on a sample frame.
//
// The implementation follows the platform back end: with the SDL back end
// the mixer runs on SDL's audio thread; with the headless back end buffers
// play on the virtual clock without producing sound, and every call is
// recorded (see platform/audio_headless.h). Everything here is called from
// the game thread only.
#pragma once

#include <cstdint>

namespace platform {

// A PCM format as a wave file stores it.
struct PcmFormat {
  uint16_t formatTag = 1;  // 1: PCM; nothing else is played
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint32_t averageBytesPerSecond = 0;
  uint16_t blockAlign = 0;  // bytes per sample frame
  uint16_t bitsPerSample = 0;
};

// A sound buffer; 0 is none.
using AudioBuffer = int32_t;

// Status bits: a buffer playing once reports exactly AudioPlaying, a
// looping one AudioPlaying | AudioLooping, a stopped one 0.
inline constexpr uint32_t AudioPlaying = 1;
inline constexpr uint32_t AudioLooping = 4;

inline constexpr int32_t AudioVolumeFull = 0;
inline constexpr int32_t AudioVolumeSilent = -10000;
inline constexpr int32_t AudioPanLeft = -10000;
inline constexpr int32_t AudioPanRight = 10000;

enum class AudioResult : uint8_t {
  Ok,
  Lost,    // the buffer lost its memory: restore it (and write it again)
  Failed,  // no such buffer, no device, or the device refused
};

// Opens the default output device; false when there is none (the game then
// runs silent). Opening again closes what was open first.
bool OpenAudio();
// Sets the mixer's output format: PCM, 2 channels, 16 bits; false when the
// device cannot take it.
bool SetMixFormat(const PcmFormat& format);
// Releases every buffer and closes the device.
void CloseAudio();
bool AudioOpen();

// True when a buffer can be made in this format: PCM, 1 or 2 channels, 8 or
// 16 bits, a block alignment of channels x bits / 8, 100..100000 samples per
// second.
bool AudioFormatUsable(const PcmFormat& format);

// A new silent buffer of bytes bytes (at least one sample frame, at most
// 64 MB); 0 when the format is unusable, the size is out of range or there
// is no device.
AudioBuffer CreateBuffer(const PcmFormat& format, uint32_t bytes);
void ReleaseBuffer(AudioBuffer buffer);
// Copies count bytes into the buffer at offset; false when they do not fit.
// Safe while the buffer plays.
bool WriteBuffer(AudioBuffer buffer, uint32_t offset, const void* data, uint32_t count);

// Plays from the current position, once or looping (a playing buffer
// switches to the new mode and keeps its position).
AudioResult PlayBuffer(AudioBuffer buffer, bool looping);
bool StopBuffer(AudioBuffer buffer);
// Gives a lost buffer its memory back (its contents are then undefined).
bool RestoreBuffer(AudioBuffer buffer);
bool BufferStatus(AudioBuffer buffer, uint32_t& status);

bool SetBufferVolume(AudioBuffer buffer, int32_t volume);
bool BufferVolume(AudioBuffer buffer, int32_t& volume);
bool SetBufferPan(AudioBuffer buffer, int32_t pan);
bool BufferPan(AudioBuffer buffer, int32_t& pan);
// The play cursor. Setting it rounds down to a sample frame; false when the
// position lies beyond the buffer's end.
bool SetBufferPosition(AudioBuffer buffer, uint32_t position);
bool BufferPosition(AudioBuffer buffer, uint32_t& position);

}  // namespace platform

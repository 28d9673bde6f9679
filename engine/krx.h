// Unit krx: the frame timer, the debug log and the engine's error type.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The program's base error class. It remembers the code address at which it
// was raised, which the crash record of the debug log shows.
class GameError : public std::runtime_error {
 public:
  explicit GameError(const std::string& message);
  uint32_t Address() const { return address_; }

 private:
  uint32_t address_;
};

// ---- Timer, in performance-counter ticks

extern int64_t TicksPerFrame;      // ticks per 1/60 s (CalibrateFrameTimer)
extern int64_t TicksPerMs;         // ticks per millisecond (InitGraphics)
extern int64_t FrameDeadline;      // when the current frame is due
extern int64_t AverageRenderTime;  // running render time of a frame
extern int32_t FrameCounter;       // counted by every frame step

int64_t TimerFrequency();
void ReadTimer(int64_t& value);
void CalibrateFrameTimer();
// Waits for the start of the next vertical blank; FrameDeadline := now +
// TicksPerFrame.
void SyncFrame();
// Milliseconds since the counter's origin; 0 before graphics start.
int32_t TimeMs();

// ---- Debug output

// Appends "[dd/mm/yy hh:mm:ss]  " + text to "qvdebug.txt" in the current
// folder. Never throws: a log that cannot be written is left alone (the
// crash handlers call this, and must still put everything back).
void DebugLog(const std::string& text);
// The engine's trace output is switched off.
void DebugTrace(const std::string& text);

// ---- Small utilities

int32_t IntMin(int32_t a, int32_t b);
int32_t IntMax(int32_t a, int32_t b);
float SafeSqrt(float x);
// Cuts the first field off a separated text (see krx.cpp).
void NextToken(std::string& text, char separator, std::string& field);
// Removes, translates and dispatches every waiting window message.
void PumpMessages();
// Lets go of an interface the engine holds: true when ref held one (it is
// cleared), false when it was empty. The platform layer owns what such a
// reference names, so nothing more is given back here.
template <typename T>
bool ReleaseInterface(T*& ref) {
  if (ref == nullptr) return false;
  ref = nullptr;
  return true;
}
// The textures sent to the 3D board, and the wait until it has drawn
// everything; nothing in the 8-bit build.
void DownloadTextures();
void WaitGraphicsIdle();

// ---- Random numbers

// The game's one generator. Every draw moves the seed on
// (seed := seed x 134775813 + 1, modulo 2^32) and gives the high 32 bits of
// the 64-bit product seed x n: a whole number 0..n-1, 0 for n = 0. The seed
// is 0 when the program starts and is never set again, so every run draws
// the same sequence.
extern uint32_t RandomSeed;
int32_t Random(int32_t n);

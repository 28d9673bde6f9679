#include "engine/krx.h"

#include <cmath>
#include <ctime>

#include "platform/files.h"
#include "platform/platform.h"

GameError::GameError(const std::string& message)
    : std::runtime_error(message),
      address_(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(__builtin_return_address(0)))) {}

// ---- Timer

int64_t TicksPerFrame = 0;
int64_t TicksPerMs = 0;
int64_t FrameDeadline = 0;
int64_t AverageRenderTime = 0;
int32_t FrameCounter = 0;

int64_t TimerFrequency() { return platform::CounterFrequency(); }

void ReadTimer(int64_t& value) { value = platform::ReadCounter(); }

void CalibrateFrameTimer() {
  // The frequency is an integer already; a sixtieth of it is rounded to the
  // nearest tick, halves to even.
  TicksPerFrame = static_cast<int64_t>(std::nearbyint(static_cast<double>(TimerFrequency()) / 60.0));
  AverageRenderTime = static_cast<int64_t>(std::nearbyint(static_cast<double>(TicksPerFrame) * 0.5));
}

int32_t TimeMs() {
  if (TicksPerMs <= 0) return 0;
  int64_t now;
  ReadTimer(now);
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(now) / static_cast<double>(TicksPerMs)));
}

// ---- Debug output

void DebugLog(const std::string& text) {
  std::time_t seconds = std::time(nullptr);
  std::tm local{};
  char stamp[32] = "[00/00/00 00:00:00]  ";
  if (localtime_r(&seconds, &local) != nullptr)
    std::strftime(stamp, sizeof stamp, "[%d/%m/%y %H:%M:%S]  ", &local);
  platform::FileHandle file = platform::OpenFile("qvdebug.txt", platform::FileMode::Append);
  if (!file) return;
  std::fputs(stamp, file.get());
  std::fputs(text.c_str(), file.get());
  std::fputs("\n", file.get());
  std::fflush(file.get());
}

void DebugTrace(const std::string&) {}

// ---- Small utilities

int32_t IntMin(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t IntMax(int32_t a, int32_t b) { return a > b ? a : b; }

float SafeSqrt(float x) { return x > 0.0f ? std::sqrt(x) : 0.0f; }

// When text is empty, field is empty. Otherwise leading separators are cut
// off; field takes the characters up to the next separator (all of the text
// when there is none) and text keeps what follows that separator.
void NextToken(std::string& text, char separator, std::string& field) {
  field.clear();
  size_t start = text.find_first_not_of(separator);
  if (start == std::string::npos) {
    text.clear();
    return;
  }
  size_t end = text.find(separator, start);
  if (end == std::string::npos) {
    field = text.substr(start);
    text.clear();
  } else {
    field = text.substr(start, end - start);
    text.erase(0, end + 1);
  }
}

void PumpMessages() {
  platform::Message message;
  while (platform::PeekMessage(message)) platform::DispatchMessage(message);
}


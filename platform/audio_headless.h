// Controls of the headless sound mixer, for tests and tools.
//
// The headless mixer makes no sound. Its buffers play on the virtual clock
// of the headless back end: a buffer played once reports itself playing for
// as long as its data lasts at its own rate, and its play position moves on
// with the clock (reading the clock here never advances it). Every call that
// changes something is written to the audio journal: "open", "close",
// "format 22050 2 16", "create 3 1x16 22050 4410" (buffer, channels x bits,
// rate, bytes), "release 3", "write 3 0 8192" (offset, count),
// "play 3 once", "play 3 looping", "play 3 lost", "stop 3", "restore 3",
// "volume 3 -1928", "pan 3 -4092", "position 3 1024" (values as taken, after
// clamping). Queries are answered, not written.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform::headless {

// Closes the audio device and clears the journal and every fault.
void ResetAudio();

// Injected faults: no device at all; a refused mixer format; and any single
// kind of call ("create", "write", "play", "stop", "restore", "status",
// "volume", "get volume", "pan", "get pan", "position", "get position")
// failing until cleared.
void FailAudioOpen(bool fail);
void FailAudioFormat(bool fail);
void FailAudioCall(const std::string& call, bool fail);
// Every live buffer loses its memory: its next play reports it lost until
// it is restored.
void LoseAudioBuffers();

// The journal, oldest first; it keeps the last 65536 entries.
const std::deque<std::string>& AudioJournal();
void ClearAudioJournal();

// A buffer's data as it stands (empty for no such buffer).
std::vector<uint8_t> AudioBufferData(AudioBuffer buffer);
// Buffers alive now.
int AudioBufferCount();

}  // namespace platform::headless

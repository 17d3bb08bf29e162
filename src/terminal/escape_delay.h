#pragma once
// How long the program waits after Esc for the rest of a key's sequence.

namespace bw {

inline constexpr int kEscDelayMs = 25;  // long enough for a key's sequence, short for Esc

// The Esc delay in ms: the player's ESCDELAY when it is a number, else 25.
int EscapeDelayMs(const char* environmentValue);

}  // namespace bw

#pragma once
// The short route of AjouteReel (chaines.h) for the writers that put millions
// of numbers in a file: the characters written into the caller's buffer,
// with no text made.  Kept apart from chaines.h, which nearly every file
// includes.

namespace foundation {

// Room a buffer needs from where EcritReelCourt writes (the bytes after the
// number's end may be overwritten).
inline constexpr int TailleReelCourt = 24;
// Writes at p the characters AjouteReel (x, d) appends and gives their end,
// when the value takes the short route (d up to 15, x finite, x * 10^d below
// 4e15 and not near a half of the last decimal: nearly every coordinate);
// otherwise writes nothing and gives nullptr, and AjouteReel gives the text.
char* EcritReelCourt(char* p, double x, int d);

}  // namespace foundation

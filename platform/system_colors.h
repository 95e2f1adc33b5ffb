#pragma once
// The system colours of the toolkit the stored colours come from: a negative
// colour value names one by its index (the low byte), and stands for the
// value the system gives it.  Here a fixed table of the standard values.
#include <cstdint>

namespace platform {

// The colour value of system colour index (0 to 30; 0, black, for any other
// index), red in the low byte.
uint32_t SystemColor(int index);

// A colour value made concrete: a negative value is the system colour of
// its low byte, any other is kept.
int32_t ColorToRGB(int32_t color);

}  // namespace platform

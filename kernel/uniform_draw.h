// The one source of random numbers of every program: uniform draws in [0, 1].
// One std::mt19937, default-constructed (seed 5489), never reseeded during a run. A draw is
// i = engine() >> 17 (0..32767), then (float)(i / 32767.0), used as a double.
#pragma once

namespace kernel {

double uniform_draw();

// Puts the stream back to its start-of-run state. Programs call it once when they start, so
// that an in-process driver (tests, fuzzing) running several programs gets the same draws.
void restart_uniform_draws();

}  // namespace kernel

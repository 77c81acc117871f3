#pragma once
// Amplitude envelopes. Every shape starts and ends at exactly zero with a
// smooth slope, so notes never click.

namespace sounds {

struct Adsr {
  double attack = 0.005;  // seconds
  double decay = 0.1;     // seconds
  double sustain = 0.7;   // level 0..1
  double release = 0.1;   // seconds

  // Level at time `t` of a note released at `held` seconds.
  double level(double t, double held) const;
  // Total length of a note held for `held` seconds.
  double length(double held) const { return held + release; }
};

// Struck or plucked shape: quick smooth rise, then an exponential-like fall
// that reaches zero exactly at `length`. Higher `sharpness` dies away sooner.
double strike_envelope(double t, double attack, double length, double sharpness = 5.0);

}  // namespace sounds

// Instrument voices built from the oscillators, envelopes and filters of Dsp.h.
#include "Instruments.h"

#include <algorithm>

namespace synth {
namespace {

// Renders `seconds` of audio from a function of (time in seconds, sample index).
template <typename F>
Buffer Render(double seconds, F&& f) {
  // Length is rounded to the nearest sample, and zero or negative seconds give an empty buffer
  // without calling f. Calls run in index order, once per sample, so phases, filters and noise
  // held by f advance correctly.
  Buffer out(Samples(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<float>(f(static_cast<double>(i) / kSampleRate, i));
  }
  return out;
}

// A percussive level: short raised-cosine attack, exponential decay, and a final half-cosine
// over the last 15 % so the note always ends on 0 however it was cut.
double Strike(double t, double length, double attack, double decay) {
  if (t < 0.0 || t >= length) return 0.0;
  // The rise covers half a cosine cycle, so t = attack / 2 gives 0.5 and t = attack gives 1, where
  // the exponential takes over from 1 without a step.
  double level = t < attack ? 0.5 - 0.5 * Cos2Pi(0.5 * t / attack) : Exp(-(t - attack) / decay);
  const double tail = 0.15 * length;
  // Multiplying rather than replacing keeps the level continuous where the fade begins, since its
  // factor starts at 1.
  if (t > length - tail) level *= 0.5 - 0.5 * Cos2Pi(0.5 * (length - t) / tail);
  return std::max(0.0, level);
}

}  // namespace

Buffer EPiano(double hz, double gate) {
  const Adsr amp{0.004, 1.1, 0.0, 0.35};
  Phase carrier, modulator, tine;
  return Render(amp.Length(gate), [&](double t, std::size_t) {
    // The index is in cycles, because it is added to the carrier's phase: 0.33 at the strike,
    // settling to 0.08. The carrier itself still advances at hz, so the pitch holds while the
    // timbre softens.
    const double index = 0.08 + 0.25 * Exp(-t / 0.25);
    const double m = Sine(modulator.Step(hz));
    const double body = Sine(carrier.Step(hz) + index * m);
    const double tineLevel = 0.05 * Exp(-t / 0.04);
    return amp.At(t, gate) * (body + tineLevel * Sine(tine.Step(hz * 7.0)));
  });
}

Buffer Bell(double hz, double decay, double ratio, double brightness) {
  // After five time constants the exponential is down to about 0.007, leaving little for Strike's
  // closing fade to remove.
  const double length = 5.0 * decay;
  Phase carrier, modulator;
  return Render(length, [&](double t, std::size_t) {
    const double index = brightness * Exp(-t / (0.6 * decay));
    const double m = Sine(modulator.Step(hz * ratio));
    return Strike(t, length, 0.002, decay) * Sine(carrier.Step(hz) + index * m);
  });
}

Buffer Marimba(double hz, double decay) {
  const double length = 5.0 * decay;
  Phase fundamental, partial;
  return Render(length, [&](double t, std::size_t) {
    const double p4 = 0.3 * Exp(-t / (0.2 * decay)) * Sine(partial.Step(hz * 3.93));
    return Strike(t, length, 0.003, decay) * (Sine(fundamental.Step(hz)) + p4);
  });
}

Buffer Pad(double hz, double gate, double cutoff) {
  const Adsr amp{0.8, 0.0, 1.0, 1.4};
  Phase a, b(0.31), c(0.67);
  Svf lp;
  lp.Set(cutoff, 0.6);
  const double detune = 0.0035;  // about 6 cents either way: slow beating, no wobble
  return Render(amp.Length(gate), [&](double t, std::size_t) {
    const double raw =
        SoftSaw(a.Step(hz), hz) + SoftSaw(b.Step(hz * (1.0 + detune)), hz) + SoftSaw(c.Step(hz * (1.0 - detune)), hz);
    return amp.At(t, gate) * lp.Process(raw / 3.0).low;
  });
}

Buffer Bass(double hz, double gate) {
  const Adsr amp{0.012, 0.9, 0.55, 0.4};
  Phase p;
  return Render(amp.Length(gate), [&](double t, std::size_t) {
    // Step runs once per sample and both sines share its result, which locks the harmonic to the
    // fundamental; a second Step call would double the pitch.
    const double ph = p.Step(hz);
    return amp.At(t, gate) * (Sine(ph) + 0.15 * Sine(2.0 * ph));
  });
}

Buffer Brass(double hz, double gate) {
  const Adsr amp{0.025, 0.3, 0.75, 0.25};
  Phase p, vibrato;
  Svf lp;
  return Render(amp.Length(gate), [&](double t, std::size_t) {
    const double open = 1.0 - Exp(-t / 0.04);
    // The cutoff follows the note, from 1.5 times hz at the onset towards 4 times; at 0.04 s it is
    // near 3.03 times hz.
    lp.Set(hz * (1.5 + 2.5 * open), 0.7);
    // Depth stays 0 until 0.15 s, then reaches 0.4 % of the pitch at 0.35 s, so the vibrato enters
    // without a pitch jump.
    const double depth = t > 0.15 ? 0.004 * std::min(1.0, (t - 0.15) / 0.2) : 0.0;
    const double f = hz * (1.0 + depth * Sine(vibrato.Step(5.5)));
    return amp.At(t, gate) * lp.Process(SoftSaw(p.Step(f), f)).low;
  });
}

Buffer Whoosh(double seconds, double fromHz, double toHz, double q, double peakAt, std::uint32_t seed) {
  Noise noise(seed);
  Svf bp;
  // Both frequencies must be positive. Equal steps of u then multiply the centre by equal ratios:
  // 500 to 2400 Hz passes about 1095 Hz halfway.
  const double logRatio = Log(toHz / fromHz);
  return Render(seconds, [&](double t, std::size_t) {
    const double u = t / seconds;
    bp.Set(fromHz * Exp(u * logRatio), q);
    // Both quarter waves equal 1 at peakAt, and squaring them flattens the slope at the silent
    // ends. A peakAt of 0 skips the first branch and 1 never reaches the second, so neither
    // divides by zero.
    const double hump = u < peakAt ? Sine(0.25 * u / peakAt) : Cos2Pi(0.25 * (u - peakAt) / (1.0 - peakAt));
    return hump * hump * bp.Process(noise.Next()).band;
  });
}

Buffer Pop(double fromHz, double toHz, double seconds) {
  Phase p;
  return Render(seconds, [&](double t, std::size_t) {
    const double glide = Exp(-t / (0.25 * seconds));
    // The glide is nearly done by the end, with about 2 % of the interval left. The changing
    // frequency goes through the accumulator, so the wave stays continuous.
    const double f = toHz + (fromHz - toHz) * glide;
    return Strike(t, seconds, 0.0015, 0.3 * seconds) * Sine(p.Step(f));
  });
}

Buffer Click(double hz, double seconds, std::uint32_t seed) {
  Noise noise(seed);
  Svf hp;
  hp.Set(hz, 0.7);
  return Render(seconds, [&](double t, std::size_t) {
    return Strike(t, seconds, 0.0005, 0.25 * seconds) * hp.Process(noise.Next()).high;
  });
}

}  // namespace synth

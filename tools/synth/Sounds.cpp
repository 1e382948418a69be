// The compositions and effect recipes. Music is written as note lists on a beat grid and rendered
// into a buffer of exactly the loop's length, wrapping every tail (notes and reverb) back to the
// start, so the loop is one period of a periodic signal and repeats without a seam.
#include "Sounds.h"

#include "Instruments.h"

namespace synth {
namespace {

struct Note {
  double beat;   // onset, in beats from the loop start
  double beats;  // held length
  int midi;
  double gain;
};

using Voice = Buffer (*)(double hz, double gate);

void Play(Buffer& loop, double bpm, const std::vector<Note>& notes, Voice voice, double gain) {
  const double secondsPerBeat = 60.0 / bpm;
  for (const Note& n : notes) {
    MixCyclic(loop, voice(MidiToHz(n.midi), n.beats * secondsPerBeat), Samples(n.beat * secondsPerBeat), gain * n.gain);
  }
}

// A chord of `pitches` held for `beats` from `beat`.
void Chord(std::vector<Note>& out, double beat, double beats, std::initializer_list<int> pitches, double gain) {
  for (int p : pitches) out.push_back({beat, beats, p, gain});
}

Buffer FinishLoop(Buffer loop, double wet, double size) {
  AddReverbCyclic(loop, wet, size, 0.45);
  SubtractMean(loop);  // the exact mean, so removing DC keeps the loop periodic
  NormalisePeak(loop, kPeakDb);
  return loop;
}

Buffer FinishEffect(Buffer fx, double fadeIn, double fadeOut) {
  HighPass20(fx);
  FadeEdges(fx, fadeIn, fadeOut);
  NormalisePeak(fx, kPeakDb);
  return fx;
}

Buffer SoftBell(double hz, double gate) { return Bell(hz, 0.35 + 0.4 * gate, 1.4, 0.25); }
Buffer Mallet(double hz, double gate) { return Marimba(hz, 0.18 + 0.2 * gate); }

// C major, 80 bpm, eight bars of 4/4 (24 s): C Am F G | C Em F G. The last bar's G leads back
// into the opening C, and the melody's final note steps up into its first one.
Buffer MenuMusic() {
  const double bpm = 80.0;
  Buffer loop(Samples(32 * 60.0 / bpm));
  struct Bar {
    int bass;
    int count;
    int tones[4];
  };
  const Bar bars[] = {{48, 3, {60, 64, 67}}, {45, 3, {57, 60, 64}}, {41, 3, {57, 60, 65}}, {43, 3, {55, 59, 62}},
                      {48, 3, {60, 64, 67}}, {40, 3, {55, 59, 64}}, {41, 3, {57, 60, 65}}, {43, 4, {55, 59, 62, 65}}};
  std::vector<Note> pad, bass, arp;
  for (int b = 0; b < 8; ++b) {
    const double at = 4.0 * b;
    const Bar& bar = bars[b];
    for (int k = 0; k < bar.count; ++k) pad.push_back({at, 4.0, bar.tones[k], 1.0});
    bass.push_back({at, 1.8, bar.bass, 1.0});
    bass.push_back({at + 2.0, 1.8, bar.bass + 7, 0.8});
    // Second half only: a quiet broken chord an octave up, so the repeat feels like it grows.
    if (b >= 4) {
      for (int k = 0; k < 3; ++k) arp.push_back({at + 1.0 + k, 0.8, bar.tones[k] + 12, 0.5});
    }
  }
  const std::vector<Note> melody = {
      {0, 1.5, 76, 1}, {1.5, 0.5, 74, .8}, {2, 2, 72, 1},      {4, 1, 69, .9},  {5, 1, 72, .9},  {6, 2, 76, 1},
      {8, 1.5, 77, 1}, {9.5, .5, 76, .8},  {10, 1, 72, .9},    {11, 1, 69, .9}, {12, 1, 71, .9}, {13, 1, 74, .9},
      {14, 2, 79, 1},  {16, 1.5, 79, 1},   {17.5, .5, 76, .8}, {18, 1, 72, .9}, {19, 1, 76, .9}, {20, 1, 79, .9},
      {21, 1, 76, .9}, {22, 2, 71, 1},     {24, 1, 72, .9},    {25, 1, 69, .9}, {26, 1, 72, .9}, {27, 1, 77, 1},
      {28, 2, 74, 1},  {30, 1, 71, .9},    {31, 1, 74, .8}};
  Play(
      loop, bpm, pad, [](double hz, double gate) { return Pad(hz, gate, 900.0); }, 0.16);
  Play(loop, bpm, bass, Bass, 0.35);
  Play(loop, bpm, arp, SoftBell, 0.12);
  Play(loop, bpm, melody, EPiano, 0.42);
  return FinishLoop(std::move(loop), 0.35, 0.8);
}

// G major, 90 bpm, eight bars (about 21.3 s): Gmaj7 Em7 Cmaj7 D | Gmaj7 Bm7 Cmaj7 Dsus4-D.
// A gentle mallet arpeggio carries it, with a sparse bell line on top.
Buffer GameMusic() {
  const double bpm = 90.0;
  Buffer loop(Samples(32 * 60.0 / bpm));
  struct Bar {
    int bass;
    int tones[4];
  };
  const Bar bars[] = {{43, {55, 59, 62, 66}}, {40, {52, 55, 59, 62}}, {36, {48, 52, 55, 59}}, {38, {50, 54, 57, 62}},
                      {43, {55, 59, 62, 66}}, {35, {47, 50, 54, 57}}, {36, {48, 52, 55, 59}}, {38, {50, 55, 57, 62}}};
  static constexpr int kPattern[8] = {0, 1, 2, 3, 2, 1, 3, 2};
  std::vector<Note> pad, bass, arp;
  for (int b = 0; b < 8; ++b) {
    const double at = 4.0 * b;
    const Bar& bar = bars[b];
    Chord(pad, at, 4.0, {bar.tones[0], bar.tones[1], bar.tones[2], bar.tones[3]}, 1.0);
    bass.push_back({at, 3.5, bar.bass, 1.0});
    for (int e = 0; e < 8; ++e) {
      // The bar-7 suspension resolves to the D major third on its second half.
      int tone = bar.tones[kPattern[e]] + 12;
      if (b == 7 && e >= 4 && tone == 67) tone = 66;
      arp.push_back({at + 0.5 * e, 0.4, tone, e % 2 == 0 ? 1.0 : 0.75});
    }
  }
  const std::vector<Note> bells = {{2, 2, 83, 1},  {6, 1, 81, .9},  {7, 1, 79, .8},  {10, 2, 79, 1},
                                   {14, 2, 78, 1}, {18, 2, 86, 1},  {22, 1, 81, .9}, {23, 1, 78, .8},
                                   {26, 2, 79, 1}, {29, 1, 81, .9}, {30, 2, 78, .9}};
  Play(
      loop, bpm, pad, [](double hz, double gate) { return Pad(hz, gate, 700.0); }, 0.11);
  Play(loop, bpm, bass, Bass, 0.3);
  Play(loop, bpm, arp, Mallet, 0.2);
  Play(
      loop, bpm, bells, [](double hz, double) { return Bell(hz, 0.7, 3.5, 0.3); }, 0.16);
  return FinishLoop(std::move(loop), 0.3, 0.75);
}

// A neutral two-note blip for menus.
Buffer MenuSfx() {
  Buffer fx;
  Mix(fx, Marimba(MidiToHz(81), 0.07), 0, 0.8);
  Mix(fx, Marimba(MidiToHz(88), 0.08), Samples(0.07), 0.7);
  return FinishEffect(std::move(fx), 0.002, 0.05);
}

// The sound a letter square makes when the drag first touches it: a rounded wooden pluck.
Buffer GameSfx() {
  Buffer fx = Marimba(MidiToHz(79), 0.04);
  Mix(fx, Pop(MidiToHz(91), MidiToHz(79), 0.05), 0, 0.25);
  AddReverb(fx, 0.12, 0.3, 0.6, 0.05);
  return FinishEffect(std::move(fx), 0.002, 0.04);
}

// A bright rising chime: C6 E6 G6 C7 bells, then a faint sparkle above.
Buffer WordFound() {
  Buffer fx;
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    Mix(fx, Bell(MidiToHz(notes[i]), 0.12 + 0.03 * i, 3.5, 0.3), Samples(0.065 * i), 0.8);
    Mix(fx, Bell(MidiToHz(notes[i] - 12), 0.1, 1.0, 0.2), Samples(0.065 * i), 0.3);
  }
  Mix(fx, Bell(MidiToHz(103), 0.08, 1.4, 0.2), Samples(0.28), 0.25);
  AddReverb(fx, 0.35, 0.6, 0.4, 0.2);
  fx.resize(Samples(0.9), 0.0f);
  return FinishEffect(std::move(fx), 0.002, 0.2);
}

// A very short soft tick.
Buffer LetterPress() {
  Buffer fx = Click(2500.0, 0.012, 0x5eed01u);
  Mix(fx, Pop(MidiToHz(98), MidiToHz(93), 0.03), 0, 0.6);
  fx.resize(Samples(0.045), 0.0f);
  return FinishEffect(std::move(fx), 0.0005, 0.01);
}

// Click-pop: a falling sine pop with a short click at its front.
Buffer ButtonPress() {
  Buffer fx = Pop(900.0, 330.0, 0.09);
  Mix(fx, Click(3000.0, 0.004, 0x5eed02u), 0, 0.35);
  fx.resize(Samples(0.11), 0.0f);
  return FinishEffect(std::move(fx), 0.0008, 0.02);
}

// A short fanfare: three pickup notes into a held C major chord, G5 on top.
Buffer WinPopup() {
  Buffer fx;
  const int pickup[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) Mix(fx, Brass(MidiToHz(pickup[i]), 0.09), Samples(0.12 * i), 0.5);
  const std::size_t hit = Samples(0.36);
  for (int p : {60, 64, 67}) Mix(fx, Brass(MidiToHz(p), 0.55), hit, 0.3);
  Mix(fx, Brass(MidiToHz(79), 0.6), hit, 0.5);
  Mix(fx, Bass(MidiToHz(48), 0.5), hit, 0.4);
  Mix(fx, Bell(MidiToHz(91), 0.2, 3.5, 0.3), hit, 0.25);
  Mix(fx, Bell(MidiToHz(96), 0.2, 3.5, 0.3), hit + Samples(0.08), 0.2);
  AddReverb(fx, 0.3, 0.65, 0.45, 0.4);
  fx.resize(Samples(1.5), 0.0f);
  return FinishEffect(std::move(fx), 0.002, 0.3);
}

// A magical shimmer: a quick glassy arpeggio up a D major (lydian) scale over airy noise.
Buffer UnlockPopup() {
  Buffer fx;
  const int notes[] = {74, 78, 81, 85, 86, 90, 93, 97};
  for (int i = 0; i < 8; ++i) {
    Mix(fx, Bell(MidiToHz(notes[i]), 0.14, 1.41, 0.3), Samples(0.045 * i), 0.55 - 0.03 * i);
  }
  Mix(fx, Whoosh(0.7, 5000.0, 9000.0, 2.0, 0.4, 0x5eed03u), 0, 0.5);
  AddReverb(fx, 0.45, 0.85, 0.3, 0.3);
  fx.resize(Samples(0.95), 0.0f);
  return FinishEffect(std::move(fx), 0.002, 0.25);
}

// Soft whoosh-pop: a rising breath of air that ends in a gentle upward pop.
Buffer UIPopup() {
  Buffer fx = Whoosh(0.2, 500.0, 2400.0, 1.2, 0.75, 0x5eed04u);
  Mix(fx, Pop(320.0, 700.0, 0.12), Samples(0.15), 0.55);
  AddReverb(fx, 0.15, 0.4, 0.5, 0.08);
  return FinishEffect(std::move(fx), 0.002, 0.05);
}

// A longer celebration: fanfare, held chord, a cascade of bells and a last sparkle.
Buffer GameCompletePopup() {
  Buffer fx;
  const int pickup[] = {72, 72, 72, 76, 79};
  const double at[] = {0.0, 0.11, 0.22, 0.33, 0.44};
  for (int i = 0; i < 5; ++i) Mix(fx, Brass(MidiToHz(pickup[i]), 0.08), Samples(at[i]), 0.45);
  const std::size_t hit = Samples(0.6);
  for (int p : {60, 64, 67, 72}) Mix(fx, Brass(MidiToHz(p), 1.1), hit, 0.25);
  Mix(fx, Brass(MidiToHz(84), 1.1), hit, 0.4);
  Mix(fx, Bass(MidiToHz(36), 1.1), hit, 0.45);
  const int cascade[] = {84, 88, 91, 96, 100, 103, 108};
  for (int i = 0; i < 7; ++i) {
    Mix(fx, Bell(MidiToHz(cascade[i]), 0.22, 3.5, 0.3), hit + Samples(0.35 + 0.07 * i), 0.3);
  }
  Mix(fx, Whoosh(1.2, 6000.0, 9500.0, 2.5, 0.5, 0x5eed05u), hit + Samples(0.3), 0.35);
  for (int p : {84, 91, 96}) Mix(fx, Bell(MidiToHz(p), 0.35, 1.41, 0.25), Samples(1.7), 0.25);
  AddReverb(fx, 0.35, 0.75, 0.4, 0.6);
  fx.resize(Samples(2.5), 0.0f);
  return FinishEffect(std::move(fx), 0.002, 0.5);
}

// A soft swoosh for the grid arriving: wide, low and airy.
Buffer WordGrid() {
  Buffer fx = Whoosh(0.6, 300.0, 1500.0, 0.8, 0.45, 0x5eed06u);
  Mix(fx, Whoosh(0.6, 900.0, 2800.0, 1.0, 0.55, 0x5eed07u), 0, 0.4);
  AddReverb(fx, 0.2, 0.5, 0.5, 0.1);
  return FinishEffect(std::move(fx), 0.005, 0.08);
}

// A lighter slide for the word list: higher, quicker air with a faint rising tone.
Buffer SearchList() {
  Buffer fx = Whoosh(0.38, 1800.0, 4500.0, 1.3, 0.35, 0x5eed08u);
  Mix(fx, Pop(700.0, 1100.0, 0.3), Samples(0.03), 0.12);
  AddReverb(fx, 0.15, 0.4, 0.5, 0.06);
  return FinishEffect(std::move(fx), 0.004, 0.06);
}

// A selection that spells no word: two muted wooden knocks falling a minor third, low and dry,
// so it reads as "not that" without the ring of a find (the game plays it on a quieter source).
Buffer Miss() {
  Buffer fx = Marimba(MidiToHz(62), 0.05);
  Mix(fx, Marimba(MidiToHz(59), 0.08), Samples(0.09), 0.85);
  Mix(fx, Pop(MidiToHz(50), MidiToHz(43), 0.08), Samples(0.09), 0.3);
  fx.resize(Samples(0.26), 0.0f);
  return FinishEffect(std::move(fx), 0.001, 0.04);
}

}  // namespace

const std::vector<Sound>& Sounds() {
  static const std::vector<Sound> kSounds = {
      {"Menu_Music", true, MenuMusic},
      {"Game_Music", true, GameMusic},
      {"Menu_SFX", false, MenuSfx},
      {"Game_SFX", false, GameSfx},
      {"Game_SFX_WordFound", false, WordFound},
      {"Game_SFX_LetterPress", false, LetterPress},
      {"Menu_SFX_UIButtonPress", false, ButtonPress},
      {"Menu_SFX_WinPopup", false, WinPopup},
      {"Menu_SFX_UnlockPopup", false, UnlockPopup},
      {"Menu_SFX_UIPopup", false, UIPopup},
      {"Menu_SFX_GameCompletePopup", false, GameCompletePopup},
      {"Menu_SFX_WordGrid", false, WordGrid},
      {"Menu_SFX_SearchList", false, SearchList},
      {"Game_SFX_Miss", false, Miss},
  };
  return kSounds;
}

}  // namespace synth

#include "game/services/AudioSettings.h"

#include "engine/audio/ToneSynth.h"

namespace game
{
namespace
{
// A loop must not fade at its ends, or every repeat would click in and out.
constexpr engine::Envelope kSeamless{0.0, 0.0, 0.0};

std::vector<engine::Note> MusicNotes()
{
    // A slow arpeggio over four chords, each played twice; quiet enough to sit under the effects.
    constexpr double kChords[4][3] = {{220.0, 261.63, 329.63},  // A minor
                                      {174.61, 220.0, 261.63},  // F major
                                      {261.63, 329.63, 392.0},  // C major
                                      {196.0, 246.94, 293.66}}; // G major
    std::vector<engine::Note> notes;
    for (const auto& chord : kChords)
        for (int repeat = 0; repeat < 2; ++repeat)
            for (const double pitch : chord)
                notes.push_back({pitch, 0.4});
    return notes;
}
} // namespace

AudioSettings AudioSettings::Placeholders()
{
    const engine::ToneSynth synth;
    AudioSettings settings;
    settings.Thrust = synth.Noise("Thrust", 1.0, 0.5f, kSeamless, 7, 400.0);
    settings.Crash = synth.Noise("Crash", 0.9, 0.9f, {0.002, 0.3, 3.0}, 11, 1500.0);
    settings.GoodLanding = synth.Melody("GoodLanding", {{523.25, 0.12}, {659.25, 0.12}, {783.99, 0.3}}, 0.6f);
    settings.BoostUsed = synth.Sweep("BoostUsed", 200.0, 900.0, 0.15, 0.6f, {0.005, 0.04, 0.0});
    settings.BonusPointsGained = synth.Tone("BonusPointsGained", 1318.5, 0.12, 0.5f, {0.002, 0.05, 8.0});
    settings.BackgroundMusic = synth.Melody("BackgroundMusic", MusicNotes(), 0.25f, {0.02, 0.15, 1.5});
    settings.MenuClick = synth.Tone("MenuClick", 1000.0, 0.03, 0.4f, {0.001, 0.02, 0.0});
    return settings;
}

} // namespace game

#pragma once
// The ear of the game. Its volume is the global volume of all audio output (0 silences the
// game, 1 is full), applied to sounds already playing as well; the settings screen sets it
// with the sound switch.
namespace Engine {

class AudioListener {
public:
    static float volume();
    // Clamped to 0..1; a value that is not a number is ignored.
    static void SetVolume(float volume);
};

}  // namespace Engine

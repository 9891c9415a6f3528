#pragma once
// Wave-file playback. A missing file, an unreadable one or no sound device is passed
// over silently: sound is never an error.

#include <functional>
#include <string>
#include <string_view>

namespace zanfaro::platform {

enum class SoundMode {
    // Returns when the sound has played. The thread only waits: no timer, socket or
    // input is handled meanwhile, and the wait never exceeds the sound's length.
    Sync,
    // Returns at once; the sound plays on. A new sound cuts the one playing.
    Async,
};

// Plays wave file `file` (found like the pictures: any case, "\" or "//").
void PlaySound(std::string_view file, SoundMode mode);

// The loudness of the sounds played from now on, 0 (silent) to 1 (as recorded).
void SetSoundVolume(double volume);

// Stops an asynchronous sound that is playing.
void StopSound();

// For tests: when set, every PlaySound call is reported here (the name as given)
// before anything is played; `play` false = report only, play nothing.
void SetSoundObserver(std::function<void(const std::string& file, SoundMode mode)> observer,
                      bool play = false);

// The length of a PCM wave file in milliseconds; 0 for a missing or malformed file.
int WaveDurationMs(std::string_view file);

}  // namespace zanfaro::platform

/*
 * Keeps a clamped volume and pitch per group and multiplies them up the parent chain on each
 * query, so nothing is cached and a changed parent counts at the next call.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixerGroup::SetVolumeDb(float db) {
    _volumeDb = std::clamp(db, MinVolumeDb, MaxVolumeDb);
}
void AudioMixerGroup::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.01f, 10.0f);
}

float AudioMixerGroup::DbToGain(float db) {
    // -20 dB gives 0.1. At -80 the power would still give 0.0001, so the floor is cut to exact
    // silence.
    return db <= MinVolumeDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->_parent)
        gain *= DbToGain(g->_volumeDb);
    return gain;
}

float AudioMixerGroup::EffectivePitch() const {
    float pitch = 1;
    for (const AudioMixerGroup* g = this; g; g = g->_parent)
        pitch *= g->_pitch;
    return pitch;
}

} // namespace engine

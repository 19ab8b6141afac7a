#pragma once
// AudioMixerGroup: one bus of an AudioMixer. Sources routed to it are scaled by its volume (in
// dB) and by every parent's, and play at its pitch times every parent's. Groups are made and
// owned by their mixer; sources hold Ref<AudioMixerGroup>.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    static constexpr float MinVolumeDb = -80; // at or below: silent
    static constexpr float MaxVolumeDb = 20;

    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : _mixer(&mixer), _name(std::move(name)), _parent(parent) {}

    const std::string& Name() const { return _name; }
    AudioMixer& Mixer() const { return *_mixer; }
    AudioMixerGroup* Parent() const { return _parent; }
    const std::vector<AudioMixerGroup*>& Children() const { return _children; }

    float VolumeDb() const { return _volumeDb; }
    // Clamped to [-80, 20] dB.
    void SetVolumeDb(float db);
    float Pitch() const { return _pitch; }
    // Clamped to [0.01, 10].
    void SetPitch(float pitch);

    // Linear gain of this group and its parents.
    float EffectiveGain() const;
    float EffectivePitch() const;

    // 10^(dB/20); 0 at or below -80 dB.
    static float DbToGain(float db);

private:
    friend class AudioMixer;
    AudioMixer* _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    std::vector<AudioMixerGroup*> _children;
    float _volumeDb = 0;
    float _pitch = 1;
};

} // namespace engine

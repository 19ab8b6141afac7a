#pragma once
// AudioMixer: the mixer asset. A tree of groups under "Master" (Master -> Music, Sfx, ...) and a
// set of exposed float parameters, each naming one group's volume (dB) or pitch, that game code
// sets and reads by name ("AddToStackPitch", "MusicVolume").
//
// Rules: group names are unique within a mixer; parents are added before their children;
// mistakes in building are ArgumentErrors naming the mixer and the name. Setting an exposed
// parameter writes the group's value at once; sources hear it from the next mixed block.
// ClearFloat returns a parameter to the value the group had when it was exposed.
// Owned by the content store (or by code that builds it); groups live as long as their mixer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

enum class MixerParameterTarget { Volume, Pitch };

class AudioMixer : public Object {
public:
    explicit AudioMixer(std::string name = "Mixer");

    const std::string& Name() const { return _name; }
    AudioMixerGroup& Master() const { return *_groups.front(); }
    AudioMixerGroup& AddGroup(std::string name, std::string_view parent = "Master");
    // The group of this name, or null.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    void ExposeParameter(std::string name, std::string_view group, MixerParameterTarget target);
    // False (and nothing changes) when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);
    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

private:
    struct Exposed {
        std::string Name;
        AudioMixerGroup* Group;
        MixerParameterTarget Target;
        float Default;
    };
    const Exposed* Find(std::string_view name) const;

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Exposed> _exposed;
};

} // namespace engine

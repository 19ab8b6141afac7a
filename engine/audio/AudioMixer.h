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
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

namespace engine {

enum class MixerParameterTarget { Volume, Pitch };

// Content forms of a group and of an exposed parameter. A group named "Master" sets the master
// group's values instead of adding one.
struct MixerGroupSpec {
    std::string Name;
    std::string Parent = "Master";
    float VolumeDb = 0;
    float Pitch = 1;
    static void Reflect(TypeBuilder<MixerGroupSpec>& t);
};
struct MixerParameterSpec {
    std::string Name;
    std::string Group;
    MixerParameterTarget Target = MixerParameterTarget::Volume;
    static void Reflect(TypeBuilder<MixerParameterSpec>& t);
};

// Content: {"type": "AudioMixer", "Groups": [{"Name": "Sfx", "Parent": "Master", "VolumeDb": 0,
// "Pitch": 1}, ...], "Exposed": [{"Name": "SfxVolume", "Group": "Sfx", "Target": "Volume"}]}.
class AudioMixer : public Asset {
public:
    explicit AudioMixer(std::string name = {});
    // Groups point back at their mixer: it stays where it was made.
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The name given in code, else the asset's name.
    std::string Name() const { return _name.empty() ? Asset::Name() : _name; }
    static void Reflect(TypeBuilder<AudioMixer>& t);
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
    // Content: adds the authored groups and parameters; errors name the asset file and entry.
    void Rebuild();

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Exposed> _exposed;
    std::vector<MixerGroupSpec> _authoredGroups;
    std::vector<MixerParameterSpec> _authoredExposed;
};

} // namespace engine

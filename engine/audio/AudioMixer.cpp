/*
 * Builds a tree of groups and a table of named parameters that point into it. The constructor adds
 * Master first, which Master() relies on, and later groups are only appended. Names are resolved
 * by linear search. Rebuild replays authored content through the same AddGroup and ExposeParameter
 * calls that code uses, so both obey the same checks.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/content/ContentError.h"
#include "engine/core/Errors.h"

namespace engine {

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, std::string_view parent) {
    if (FindGroup(name))
        throw ArgumentError("AudioMixer '" + Name() + "': group '" + name + "' exists already");
    AudioMixerGroup* p = FindGroup(parent);
    if (!p)
        throw ArgumentError("AudioMixer '" + Name() + "': parent group '" + std::string(parent) + "' of '" +
                            name + "' does not exist");
    // Groups live behind their own pointers, so p and the child links stay valid when the vector
    // grows.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), p));
    p->_children.push_back(_groups.back().get());
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : _groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, std::string_view group, MixerParameterTarget target) {
    if (Find(name))
        throw ArgumentError("AudioMixer '" + Name() + "': parameter '" + name + "' is exposed twice");
    AudioMixerGroup* g = FindGroup(group);
    if (!g)
        throw ArgumentError("AudioMixer '" + Name() + "': parameter '" + name + "' names group '" +
                            std::string(group) + "', which does not exist");
    // The value at this moment becomes the default for ClearFloat: a group at -6 dB when exposed
    // returns to -6 dB. Set the group's values before exposing it.
    const float current = target == MixerParameterTarget::Volume ? g->VolumeDb() : g->Pitch();
    _exposed.push_back({std::move(name), g, target, current});
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view name) const {
    for (const Exposed& e : _exposed)
        if (e.Name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* e = Find(name);
    if (!e) return false;
    if (e->Target == MixerParameterTarget::Volume)
        e->Group->SetVolumeDb(value);
    else
        e->Group->SetPitch(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* e = Find(name);
    if (!e) return false;
    value = e->Target == MixerParameterTarget::Volume ? e->Group->VolumeDb() : e->Group->Pitch();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Exposed* e = Find(name);
    return e && SetFloat(name, e->Default);
}

} // namespace engine

namespace engine {

void AudioMixer::Rebuild() {
    std::string at; // the entry being added, for the error
    try {
        // Entries are added in list order, so a parent must stand before its children. A repeated
        // Master entry overwrites the values of the one before, while any other repeated name
        // throws.
        for (size_t i = 0; i < _authoredGroups.size(); ++i) {
            at = "Groups[" + std::to_string(i) + "]";
            const MixerGroupSpec& g = _authoredGroups[i];
            AudioMixerGroup& group = g.Name == "Master" ? Master() : AddGroup(g.Name, g.Parent);
            group.SetVolumeDb(g.VolumeDb);
            group.SetPitch(g.Pitch);
        }
        // Runs after all groups exist, so each parameter finds its group and takes the authored
        // value as its default.
        for (size_t i = 0; i < _authoredExposed.size(); ++i) {
            at = "Exposed[" + std::to_string(i) + "]";
            const MixerParameterSpec& p = _authoredExposed[i];
            ExposeParameter(p.Name, p.Group, p.Target);
        }
    } catch (const ArgumentError& e) {
        // Adds the asset file and entry to the plain error: a failure in the second group is
        // reported at Groups[1].
        throw ContentError("assets/" + AssetPath() + ".json", at, e.what());
    }
    // Emptied once applied, so the same entries cannot be added a second time and rejected as
    // duplicates.
    _authoredGroups.clear();
    _authoredExposed.clear();
}

} // namespace engine

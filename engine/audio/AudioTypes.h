#pragma once
// Registration of the audio module's content types (SoundSource, AudioListener, the AudioMixer
// asset and its enum) with a TypeRegistry.
namespace engine {

class TypeRegistry;
void RegisterAudioTypes(TypeRegistry& registry);

} // namespace engine

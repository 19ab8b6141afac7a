#pragma once
// Installer: a scene component that declares bindings. When the scene is composed, every
// installer of the scene (inactive ones too) runs InstallBindings in scene order, before
// anything is resolved; installers only bind (resolving inside InstallBindings is an error).
#include "engine/scene/Component.h"

namespace engine::di {

class Container;

class Installer : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace engine::di

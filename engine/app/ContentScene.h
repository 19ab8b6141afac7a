#pragma once
// ContentScene: builds the Application's scenes by name from the content folder.
//
// Build("Main") reads content/scenes/Main.json and, in this order: creates every object inside
// one creation batch; lets the container compose the scene (installers bind, objects bound "at
// once" are made, Construct runs on every component, inactive ones too); ends the batch (wake
// and enable hooks of active objects); runs the container's initialise dispatch. Start hooks run
// on the first frame. Broken content throws ContentError (one line: file, JSON path, reason).
//
// Ownership: the type registry and the content store (shared assets, templates) live as long as
// this object, across scene reloads; create it before the Application so it outlives every scene.
// Fill Registry() before the first Build.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/content/ContentStore.h"

namespace engine {

class ContentScene {
public:
    explicit ContentScene(std::string contentDir);
    ContentScene(const ContentScene&) = delete;
    ContentScene& operator=(const ContentScene&) = delete;

    TypeRegistry& Registry() { return _registry; }
    ContentStore& Store() { return *_store; }
    const std::string& ContentDir() const { return _store->ContentDir(); }

    std::unique_ptr<Scene> Build(const std::string& name);
    // --check-content: loads every scene, template and asset file and every clip and sprite of
    // the content folder. Throws ContentError when the folder or the start scene is missing, or at
    // the first broken file; a clip or sprite that cannot be read is logged, as in play. Returns
    // the files checked.
    std::vector<std::string> CheckAll(const std::string& startScene);
    // A factory for Application::SetSceneFactory; it refers to this object.
    Application::SceneFactory Factory();

private:
    TypeRegistry _registry;
    std::unique_ptr<ContentStore> _store;
};

// The content folder: --content-dir, else $IRONESCORT_CONTENT_DIR, else the content/ folder the
// build was made from (when it exists), else content/ beside the executable.
std::string ResolveContentDir(const AppOptions& options);

// Registers the component and asset types of every engine module.
void RegisterEngineTypes(TypeRegistry& registry);

} // namespace engine

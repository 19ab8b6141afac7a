#pragma once
// ContentStore: the content folder as the game sees it: scenes built from
// content/scenes/<Name>.json, templates from content/templates/**.json and typed assets from
// content/assets/**.json, each file checked against a TypeRegistry.
//
// File formats (JSON; every key is optional unless marked):
//   scene     {"objects": [node, ...]}
//   template  node                                  (one root object)
//   asset     {"type": "UpgradeTable", <fields>}    ("type" required: a registered asset type)
//   node      {"name": "Tank" (required), "tag": "Player", "layer": 3, "active": true,
//              "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]},
//              "components": [{"type": "RigidBody", <fields>}, ...], "children": [node, ...]}
//   instance  {"template": "units/Tank", then the node keys: name, tag, layer, active and
//              transform override the template's root; components and children are added to
//              it; and "overrides": {"<path under the root, or .>": {"name", "tag", "layer",
//              "active", "transform" (only the given keys), "fields": {"Gun": {<fields>},
//              "BoxCollider[1]": {...}}, "children": [node, ...] (added)}}}
//
// Reference paths: in a scene, from the scene's roots ("Canvas/StartWindow"); in a template,
// from its root ("Turret/Gun"; "." is the root itself). Every step of a path must name exactly
// one child. A template's references resolve inside each instance; overrides resolve in the file
// that writes them. Template and asset paths are relative to templates/ and assets/, with or
// without ".json".
//
// Loading is all-or-nothing per call: the first problem throws ContentError naming the file and
// the JSON path. Assets and field-referenced templates are loaded once and kept (and shared) for
// the store's lifetime; templates live in the store's own scene, inert (they never wake), as the
// sources Instantiate copies. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

class ContentStore {
public:
    ContentStore(const TypeRegistry& registry, std::string contentDir);
    ~ContentStore();
    ContentStore(const ContentStore&) = delete;
    ContentStore& operator=(const ContentStore&) = delete;

    const TypeRegistry& Registry() const;
    const std::string& ContentDir() const;

    // The file a scene name reads: <content>/scenes/<name>.json.
    std::string SceneFile(const std::string& name) const;
    // Builds the scene's objects as roots of `scene`, inside a creation batch of its own (open an
    // outer batch to inject before anything wakes). Component OnLoaded hooks have run on return.
    // After an error the scene's batch stays open, so nothing half-built ever wakes: discard it.
    void LoadScene(Scene& scene, const std::string& name);
    void LoadSceneFile(Scene& scene, const std::string& file);

    // The root of the template at templates/<path>.json, built on first use.
    SceneObject& Template(const std::string& path);
    // The asset at assets/<path>.json, loaded on first use.
    Asset& LoadAsset(const std::string& path);
    template <class T> T& LoadAsset(const std::string& path) {
        Asset& a = LoadAsset(path);
        if (T* t = dynamic_cast<T*>(&a)) return *t;
        throw ContentError(AssetFile(path), "type", "the asset is not a " + TypeNameOf<T>());
    }

    // Loads every scene, template and asset file of the content folder (scenes into throwaway
    // scenes that never wake); throws the first error. Returns the files checked.
    std::vector<std::string> CheckAll();

    // Internal to the loader: the parsed file (cached), path helpers and the template scene.
    struct Impl;
    Impl& Internals() { return *_impl; }
    std::string TemplateFile(const std::string& path) const;
    std::string AssetFile(const std::string& path) const;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace engine

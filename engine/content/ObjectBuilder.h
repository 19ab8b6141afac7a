#pragma once
// ObjectBuilder (internal to engine/content): one load session. It builds object trees from scene
// and template JSON (or one asset) into a scene, collects the object and template references it
// meets, resolves them when the session finishes, then runs the OnLoaded hooks of what it made.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/ContentStore.h"
#include "engine/content/JsonAccess.h"
#include "engine/content/ReadContext.h"

namespace engine {

struct ContentStore::Impl {
    Impl(const TypeRegistry& registry, std::string dir) : Registry(registry), Dir(std::move(dir)) {}
    // The parsed template file, read once.
    const content_detail::Json& Document(const std::string& file);

    const TypeRegistry& Registry;
    std::string Dir;
    std::unordered_map<std::string, std::unique_ptr<content_detail::Json>> Documents;
    std::unordered_map<std::string, std::unique_ptr<Asset>> Assets;
    // Declared after Assets so it goes first: template components may name assets.
    std::unique_ptr<Scene> TemplateScene;
    std::unordered_map<std::string, SceneObject*> Templates;
};

// Parses a JSON file; a missing file or broken text is a ContentError naming the file.
std::unique_ptr<content_detail::Json> ParseJsonFile(const std::string& file);
// "units/Tank.json" -> "units/Tank"; throws ArgumentError for absolute paths or "..".
std::string ContentKey(const std::string& path);

class ObjectBuilder {
public:
    // How deep children and template instances may nest, counted together (an instance is a
    // level of its own): far deeper than any authored tree (under 10), far shallower than what
    // exhausts the stack of the recursive build, sanitizer builds included.
    static constexpr size_t MaxObjectDepth = 128;

    ObjectBuilder(ContentStore& store, Scene& scene) : _store(store), _scene(scene) {}

    // Builds a scene document's "objects" as roots of the scene.
    void BuildScene(const content_detail::Json& doc, const std::string& file);
    // Builds a template document as one root (its references are relative to that root).
    SceneObject& BuildTemplate(const content_detail::Json& doc, const std::string& file);
    // Creates the asset of an asset document and stores it under `key` before reading its fields,
    // so assets may name each other.
    Asset& BuildAsset(const content_detail::Json& doc, const std::string& file, const std::string& key);
    // Resolves the collected references and runs the OnLoaded hooks. Throws the first error.
    void Finish();

private:
    // Where references written in one file resolve: under `Root`, or from the scene's roots.
    struct Scope final : ReferenceSink {
        ObjectBuilder* Builder = nullptr;
        SceneObject* Root = nullptr;
        bool AllowObjects = true;
        void OnReference(JsonIn value, ReadContext& ctx, content_detail::RefRequest request) override {
            Builder->Reference(*this, value, ctx, std::move(request));
        }
    };
    // The top-level field being read; an override of it drops references collected before.
    struct Owner {
        const void* Object = nullptr;
        const FieldInfo* Field = nullptr;
        bool operator==(const Owner&) const = default;
    };
    struct PendingRef {
        Scope* From;
        Owner By;
        bool ToTemplate;
        bool Dropped = false; // replaced by an override
        bool Done = false;
        std::string Path;
        std::string Component;
        content_detail::RefRequest Request;
        std::string File;
        std::string JsonPath;
    };

    Scope& NewScope(SceneObject* root);
    SceneObject& BuildNode(const content_detail::Json& node, SceneObject* parent, Scope& scope, ReadContext& ctx);
    SceneObject& BuildInstance(const content_detail::Json& node, SceneObject* parent, Scope& scope, ReadContext& ctx);
    void ApplyObjectKeys(SceneObject& o, const content_detail::Json& node, ReadContext& ctx);
    void ApplyTransform(SceneObject& o, const content_detail::Json& t, ReadContext& ctx);
    void AddComponents(SceneObject& o, const content_detail::Json& list, ReadContext& ctx);
    void AddChildren(SceneObject& o, const content_detail::Json& list, Scope& scope, ReadContext& ctx);
    // The node's "components" and "children" keys, added to `o`.
    void AddComponentsAndChildren(SceneObject& o, const content_detail::Json& node, Scope& scope, ReadContext& ctx);
    void ApplyOverrides(SceneObject& root, const content_detail::Json& overrides, Scope& scope, ReadContext& ctx);
    void OverrideFields(SceneObject& o, const content_detail::Json& fields, ReadContext& ctx);
    void ReadTopFields(void* object, const TypeFields& fields, const content_detail::Json& value, ReadContext& ctx,
                       bool overriding);
    void Reference(Scope& scope, JsonIn value, ReadContext& ctx, content_detail::RefRequest request);
    void Resolve(PendingRef& ref);
    // The file of a template or asset path; a bad path or a missing file fails at `ctx`.
    std::string ExistingFile(const std::string& path, const std::string& kind, ReadContext& ctx);
    // Resolves the object references of `scope` collected from index `first` on.
    void ResolveScope(const Scope& scope, size_t first);

    ContentStore& _store;
    Scene& _scene;
    std::deque<Scope> _scopes;
    std::vector<PendingRef> _refs;
    struct Loaded {
        void* Object;
        const TypeFields* Fields;
        std::string File, Path; // where it was read, for the checks' messages
    };
    std::vector<Loaded> _loaded;
    std::vector<std::string> _instanceStack;
    Owner _reading;
    size_t _depth = 0;
};

// Finds `path` under `root` ("." is root itself), or from the scene's roots when root is null.
// Every step must match exactly one object; otherwise returns null and says why in `why`.
SceneObject* FindUniquePath(Scene& scene, SceneObject* root, const std::string& path, std::string& why);

} // namespace engine

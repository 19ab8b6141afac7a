/*
 * Turns parsed scene, template and asset JSON into live objects in one session that runs in two
 * phases. BuildScene, BuildTemplate or BuildAsset first create objects and fill their fields,
 * while references to assets are assigned at once and references to objects or templates are
 * queued in _refs with the scope and JSON location they came from. A template instance resolves
 * its own object references before the enclosing file changes it. Finish must come last: it
 * resolves what is still queued and then runs the hooks recorded in _loaded, which therefore find
 * references in place.
 */
#include "engine/content/ObjectBuilder.h"
#include "engine/content/LoadCheck.h"
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace engine {
using namespace content_detail;

namespace {

// A null pointer means the key is absent; a member whose value is JSON null still gives a pointer
// to that value.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void CheckKeys(const Json& node, ReadContext& ctx, std::initializer_list<std::string_view> allowed, const std::string& what) {
    if (!node.is_object()) ctx.Fail("expected " + what + ", got " + KindName(node));
    for (const auto& [key, value] : node.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            PathScope scope(ctx, key);
            ctx.Fail("unknown key \"" + Excerpt(key) + "\" of " + what);
        }
}

template <class T> T ReadMember(const Json& value, const char* key, ReadContext& ctx) {
    PathScope scope(ctx, key);
    T v{};
    FieldCodec<T>::Read(v, In(value), ctx);
    return v;
}

// Refuses '/' because FindUniquePath splits paths there: an object named "A/B" would be looked up
// as B under A.
std::string ReadName(const Json& value, ReadContext& ctx) {
    std::string name = ReadMember<std::string>(value, "name", ctx);
    if (name.find('/') != std::string::npos) {
        PathScope scope(ctx, "name");
        ctx.Fail("an object name cannot contain '/' (it separates path steps): \"" + Excerpt(name) + "\"");
    }
    return name;
}

bool FileExists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

std::string ShortName(std::string (*typeName)()) {
    return typeName ? ShortTypeName(typeName()) : "object";
}

// The registered type an asset file or a component entry names in its "type" member.
const RegisteredType& TypeOf(const Json& value, ReadContext& ctx, const TypeRegistry& registry, const std::string& kind) {
    if (!value.is_object()) ctx.Fail("expected " + std::string(kind == "asset" ? "an " : "a ") + kind +
                                     " {\"type\": ..., <fields>}, got " + KindName(value));
    const Json* type = Member(value, "type");
    if (!type) ctx.Fail("a" + std::string(kind == "asset" ? "n " : " ") + kind + " needs a \"type\"");
    std::string name = ReadMember<std::string>(*type, "type", ctx);
    const RegisteredType* rt = kind == "asset" ? registry.FindAsset(name) : registry.FindComponent(name);
    if (!rt) {
        PathScope at(ctx, "type");
        ctx.Fail("unknown " + kind + " type \"" + Excerpt(name) + "\"" +
                 DidYouMean(name, kind == "asset" ? registry.AssetNames() : registry.ComponentNames()));
    }
    return *rt;
}

// The `index`-th component of `o` attached as registered type `type`.
Component* NthComponent(const SceneObject& o, const RegisteredType& type, size_t index) {
    // The index counts down only on components of this type, since && skips the decrement for
    // others. With index 1 and components BoxCollider, Light, BoxCollider, the first lowers it to
    // 0, Light leaves it alone and the third is returned.
    for (const auto& c : o.Components())
        if (c->TypeInfo() == type.ComponentInfo && index-- == 0) return c.get();
    return nullptr;
}

} // namespace

// Walks the path one name at a time, keeping the list of transforms in which the next step must be
// found. The walk starts at root's children, so the root itself is reached only as "." and a path
// such as "Hull/Gun" does not begin with the root's name.
SceneObject* FindUniquePath(Scene& scene, SceneObject* root, const std::string& path, std::string& why) {
    if (path == ".") {
        if (root) return root;
        why = "\".\" names a template's root; scene paths start at a root object";
        return nullptr;
    }
    const std::vector<Transform*>* level = root ? &root->GetTransform().Children() : &scene.RootTransforms();
    SceneObject* current = nullptr;
    std::string walked;
    size_t start = 0;
    // The <= lets an empty last step reach the check below: "" gives one empty step at 0, and "A/"
    // moves start to 2, equal to its size. With < the first would return null without a reason and
    // the second would quietly find A.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view step(path.data() + start, (slash == std::string::npos ? path.size() : slash) - start);
        if (step.empty()) {
            why = "the path has an empty step";
            return nullptr;
        }
        SceneObject* match = nullptr;
        int count = 0;
        for (Transform* t : *level)
            if (t->GetSceneObject().Name() == step) {
                if (!match) match = &t->GetSceneObject();
                ++count;
            }
        std::string where = walked.empty() ? (root ? "under the root" : "at the top of the scene")
                                           : "under \"" + Excerpt(walked) + "\"";
        if (count == 0) {
            why = "no object named \"" + Excerpt(step) + "\" " + where;
            return nullptr;
        }
        if (count > 1) {
            why = std::to_string(count) + " objects are named \"" + Excerpt(step) + "\" " + where +
                  "; a referenced path must name exactly one";
            return nullptr;
        }
        current = match;
        level = &current->GetTransform().Children();
        if (!walked.empty()) walked += '/';
        walked.append(step);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return current;
}

// Pending references keep a pointer to their scope, so scopes live in a deque, whose emplace_back
// does not move existing elements.
ObjectBuilder::Scope& ObjectBuilder::NewScope(SceneObject* root) {
    Scope& s = _scopes.emplace_back();
    s.Builder = this;
    s.Root = root;
    return s;
}

void ObjectBuilder::BuildScene(const Json& doc, const std::string& file) {
    Scope& scope = NewScope(nullptr);
    ReadContext ctx(file, true, &scope);
    CheckKeys(doc, ctx, {"objects"}, "a scene {\"objects\": [...]}");
    const Json* objects = Member(doc, "objects");
    if (!objects) return;
    PathScope at(ctx, "objects");
    size_t n = ArraySize(In(*objects), ctx);
    for (size_t i = 0; i < n; ++i) {
        PathScope item(ctx, i);
        BuildNode((*objects)[i], nullptr, scope, ctx);
    }
}

// The file goes on _instanceStack so that an instance of it anywhere below is caught as a cycle.
// The scope's root can be set only once the tree exists; that is early enough, since object
// references of this scope are resolved in Finish.
SceneObject& ObjectBuilder::BuildTemplate(const Json& doc, const std::string& file) {
    Scope& scope = NewScope(nullptr);
    ReadContext ctx(file, true, &scope);
    _instanceStack.push_back(file);
    SceneObject& root = BuildNode(doc, nullptr, scope, ctx);
    _instanceStack.pop_back();
    scope.Root = &root;
    return root;
}

Asset& ObjectBuilder::BuildAsset(const Json& doc, const std::string& file, const std::string& key) {
    Scope& scope = NewScope(nullptr);
    scope.AllowObjects = false;
    ReadContext ctx(file, true, &scope);
    const RegisteredType* rt = &TypeOf(doc, ctx, _store.Registry(), "asset");
    std::unique_ptr<Asset> owned = rt->CreateAsset();
    // Taken before the pointer is moved into the map; the asset itself stays where it is, so this
    // reference and the fields pointer below remain valid.
    Asset& asset = *owned;
    asset._assetPath = key;
    asset._sourceFile = ctx.File();
    _store.Internals().Assets[key] = std::move(owned);
    void* object = rt->FieldsObject(&asset);
    ReadTopFields(object, *rt->Fields, doc, ctx, false);
    _loaded.push_back({object, rt->Fields, ctx.File(), ctx.Path()});
    return asset;
}

// An instance uses up two levels, its own node and the template's root, because BuildInstance
// comes back through here. With the limit at 128, a node entered at _depth 127 is built and one
// entered at 128 is refused.
SceneObject& ObjectBuilder::BuildNode(const Json& node, SceneObject* parent, Scope& scope, ReadContext& ctx) {
    // Refused before going deeper: each level is a few frames of this recursion.
    if (_depth >= MaxObjectDepth)
        ctx.Fail("objects nest deeper than " + std::to_string(MaxObjectDepth) +
                 " levels (children and template instances together)");
    ++_depth;
    struct Leave {
        size_t& Depth;
        ~Leave() { --Depth; }
    } leave{_depth};
    if (node.is_object() && node.contains("template")) return BuildInstance(node, parent, scope, ctx);
    CheckKeys(node, ctx, {"name", "tag", "layer", "active", "transform", "components", "children"}, "an object");
    const Json* name = Member(node, "name");
    if (!name) ctx.Fail("an object needs a \"name\"");
    SceneObject& o = _scene.CreateObject(ReadName(*name, ctx), parent);
    ApplyObjectKeys(o, node, ctx);
    AddComponentsAndChildren(o, node, scope, ctx);
    return o;
}

void ObjectBuilder::AddComponentsAndChildren(SceneObject& o, const Json& node, Scope& scope, ReadContext& ctx) {
    if (const Json* list = Member(node, "components")) {
        PathScope at(ctx, "components");
        AddComponents(o, *list, ctx);
    }
    if (const Json* list = Member(node, "children")) {
        PathScope at(ctx, "children");
        AddChildren(o, *list, scope, ctx);
    }
}

// Builds the template first and then lays the instance node over it in a fixed order: name, object
// keys, added components and children, overrides. Overrides come last, so their paths can also
// reach children added here.
SceneObject& ObjectBuilder::BuildInstance(const Json& node, SceneObject* parent, Scope& scope, ReadContext& ctx) {
    CheckKeys(node, ctx, {"template", "name", "tag", "layer", "active", "transform", "components", "children", "overrides"},
              "a template instance");
    std::string path = ReadMember<std::string>(node["template"], "template", ctx);
    std::string file;
    {
        PathScope at(ctx, "template");
        file = ExistingFile(path, "template", ctx);
        // The stack holds only the files now being built, so a chain A, B, A fails while two
        // sibling instances of A are fine.
        if (std::find(_instanceStack.begin(), _instanceStack.end(), file) != _instanceStack.end())
            ctx.Fail("template \"" + Excerpt(path) + "\" contains itself");
    }
    const Json& doc = _store.Internals().Document(file);
    Scope& inner = NewScope(nullptr);
    ReadContext innerCtx(file, true, &inner);
    _instanceStack.push_back(file);
    size_t firstRef = _refs.size();
    SceneObject& root = BuildNode(doc, parent, inner, innerCtx);
    _instanceStack.pop_back();
    inner.Root = &root;
    // Before this file's overrides rename or move anything: the template's references name
    // objects as the template wrote them.
    ResolveScope(inner, firstRef);
    if (const Json* name = Member(node, "name")) root.SetName(ReadName(*name, ctx));
    ApplyObjectKeys(root, node, ctx);
    // Passes the outer scope and context, not the inner ones: what this node adds was written in
    // the enclosing file, so its references are looked up there.
    AddComponentsAndChildren(root, node, scope, ctx);
    if (const Json* overrides = Member(node, "overrides")) {
        PathScope at(ctx, "overrides");
        ApplyOverrides(root, *overrides, scope, ctx);
    }
    return root;
}

// Sets only the keys that are present, so that on an instance or an override the template's other
// values remain. The name is left to the callers, as BuildNode demands one and the others take it
// as optional.
void ObjectBuilder::ApplyObjectKeys(SceneObject& o, const Json& node, ReadContext& ctx) {
    if (const Json* tag = Member(node, "tag")) o.SetTag(ReadMember<std::string>(*tag, "tag", ctx));
    if (const Json* layer = Member(node, "layer")) {
        int l = ReadMember<int>(*layer, "layer", ctx);
        if (l < 0 || l > 31) {
            PathScope at(ctx, "layer");
            ctx.Fail("a layer is 0..31, got " + std::to_string(l));
        }
        o.SetLayer(l);
    }
    if (const Json* active = Member(node, "active")) o.SetActive(ReadMember<bool>(*active, "active", ctx));
    if (const Json* t = Member(node, "transform")) {
        PathScope at(ctx, "transform");
        ApplyTransform(o, *t, ctx);
    }
}

void ObjectBuilder::ApplyTransform(SceneObject& o, const Json& t, ReadContext& ctx) {
    CheckKeys(t, ctx, {"position", "rotation", "scale"}, "a transform");
    Transform& tr = o.GetTransform();
    if (const Json* p = Member(t, "position")) tr.SetLocalPosition(ReadMember<Vector3>(*p, "position", ctx));
    if (const Json* r = Member(t, "rotation")) tr.SetLocalRotation(ReadMember<Quaternion>(*r, "rotation", ctx));
    if (const Json* s = Member(t, "scale")) tr.SetLocalScale(ReadMember<Vector3>(*s, "scale", ctx));
}

void ObjectBuilder::AddComponents(SceneObject& o, const Json& list, ReadContext& ctx) {
    size_t n = ArraySize(In(list), ctx);
    for (size_t i = 0; i < n; ++i) {
        PathScope item(ctx, i);
        const Json& c = list[i];
        const RegisteredType* rt = &TypeOf(c, ctx, _store.Registry(), "component");
        Component& added = o.AddComponent(rt->CreateComponent(), rt->ComponentInfo);
        void* object = rt->FieldsObject(&added);
        ReadTopFields(object, *rt->Fields, c, ctx, false);
        // Keeps the path of this entry, such as "components[1]", for the hooks, which run after
        // ctx has moved on.
        _loaded.push_back({object, rt->Fields, ctx.File(), ctx.Path()});
    }
}

void ObjectBuilder::AddChildren(SceneObject& o, const Json& list, Scope& scope, ReadContext& ctx) {
    size_t n = ArraySize(In(list), ctx);
    for (size_t i = 0; i < n; ++i) {
        PathScope item(ctx, i);
        BuildNode(list[i], &o, scope, ctx);
    }
}

// Looks up each path in the tree as the earlier entries left it, so a rename there changes what
// later paths match. The path "." means the instance's root.
void ObjectBuilder::ApplyOverrides(SceneObject& root, const Json& overrides, Scope& scope, ReadContext& ctx) {
    if (!overrides.is_object()) ctx.Fail("expected an object of overrides by path, got " + KindName(overrides));
    for (const auto& [path, value] : overrides.items()) {
        PathScope at(ctx, path);
        std::string why;
        SceneObject* target = FindUniquePath(_scene, &root, path, why);
        if (!target) ctx.Fail("no object \"" + Excerpt(path) + "\" in the instance: " + why);
        CheckKeys(value, ctx, {"name", "tag", "layer", "active", "transform", "fields", "children"}, "an override");
        if (const Json* name = Member(value, "name")) target->SetName(ReadName(*name, ctx));
        ApplyObjectKeys(*target, value, ctx);
        if (const Json* fields = Member(value, "fields")) {
            PathScope f(ctx, "fields");
            OverrideFields(*target, *fields, ctx);
        }
        if (const Json* list = Member(value, "children")) {
            PathScope c(ctx, "children");
            AddChildren(*target, *list, scope, ctx);
        }
    }
}

void ObjectBuilder::OverrideFields(SceneObject& o, const Json& fields, ReadContext& ctx) {
    if (!fields.is_object()) ctx.Fail("expected an object of component fields by type, got " + KindName(fields));
    for (const auto& [key, value] : fields.items()) {
        PathScope at(ctx, key);
        // "BoxCollider" is the first such component; "BoxCollider[1]" the second.
        std::string typeName = key;
        size_t index = 0;
        size_t bracket = key.find('[');
        if (bracket != std::string::npos && key.back() == ']') {
            typeName = key.substr(0, bracket);
            // For "BoxCollider[12]" the bracket is at 11 and the size is 15, leaving 15 - 11 - 2 =
            // 2 digits.
            std::string_view digits(key.data() + bracket + 1, key.size() - bracket - 2);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // Testing end refuses trailing text such as "1x", which from_chars would read as 1; a
            // number too large for size_t is caught by ec.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
                ctx.Fail("expected \"Type\" or \"Type[index]\", got \"" + Excerpt(key) + "\"");
        }
        const RegisteredType* rt = _store.Registry().FindComponent(typeName);
        if (!rt)
            ctx.Fail("unknown component type \"" + Excerpt(typeName) + "\"" +
                     DidYouMean(typeName, _store.Registry().ComponentNames()));
        Component* c = NthComponent(o, *rt, index);
        if (!c)
            ctx.Fail("\"" + Excerpt(o.Name()) + "\" has no " + Excerpt(index ? key : typeName) +
                     " component to override");
        // Nothing is added to _loaded: a component built from JSON was recorded by AddComponents,
        // and its hooks run in Finish on the overridden values.
        ReadTopFields(rt->FieldsObject(c), *rt->Fields, value, ctx, true);
    }
}

// Shared by first reads and overrides. On a first read "type" is skipped, as TypeOf has already
// used it; in an override it is treated like any other field name.
void ObjectBuilder::ReadTopFields(void* object, const TypeFields& fields, const Json& value, ReadContext& ctx, bool overriding) {
    if (!value.is_object()) ctx.Fail("expected an object of " + fields.TypeName + " fields, got " + KindName(value));
    for (const auto& [key, member] : value.items()) {
        if (key == "type" && !overriding) continue;
        PathScope at(ctx, key);
        const FieldInfo* field = fields.Find(key);
        if (!field)
            ctx.Fail("unknown field \"" + Excerpt(key) + "\" of " + fields.TypeName +
                     DidYouMean(key, FieldNames(fields)));
        // Reference stamps this owner on the references it queues, which is how a later override
        // of the same field finds them.
        _reading = Owner{object, field};
        // Runs before the new value is read, since the new references carry the same owner and
        // would be dropped too. Without it, a {"template"} reference still waiting for Finish
        // would overwrite the value the override put in.
        if (overriding)
            for (PendingRef& r : _refs)
                if (r.By == _reading) r.Dropped = true;
        field->Read(object, In(member), ctx);
    }
    _reading = Owner{};
}

// Assigns an asset at once but only queues an object or template, because an object named here may
// not be built yet. What can be checked without the target, such as the shape, the component type
// and the template file, fails now at its JSON location.
void ObjectBuilder::Reference(Scope& scope, JsonIn value, ReadContext& ctx, RefRequest request) {
    const Json& j = J(value);
    std::string target = ShortName(request.TargetTypeName);
    std::string shape = request.AssetOnly ? "{\"asset\": path}" : "{\"ref\": path} or {\"template\": path}";
    if (!j.is_object()) ctx.Fail("expected " + shape + " for a reference to " + target + ", got " + KindName(j));
    CheckKeys(j, ctx, {"ref", "template", "asset", "component"}, "a reference");
    int kinds = int(j.contains("ref")) + int(j.contains("template")) + int(j.contains("asset"));
    if (kinds != 1) ctx.Fail("a reference has exactly one of \"ref\", \"template\" or \"asset\"");
    if (const Json* asset = Member(j, "asset")) {
        std::string path = ReadMember<std::string>(*asset, "asset", ctx);
        PathScope at(ctx, "asset");
        if (!request.AssetOnly) ctx.Fail("a reference to " + target + " takes " + shape + ", not an asset");
        if (j.contains("component")) ctx.Fail("an asset reference takes no \"component\"");
        ExistingFile(path, "asset", ctx);
        Asset& a = _store.LoadAsset(path);
        if (!request.Assign(&a))
            ctx.Fail("asset \"" + Excerpt(path) + "\" is a " + ShortTypeName(DemangledName(typeid(a))) +
                     ", not a " + target);
        return;
    }
    if (request.AssetOnly) ctx.Fail("a reference to the asset type " + target + " takes {\"asset\": path}");
    // Copies file and path because ctx will be elsewhere when Resolve reports an error; request is
    // moved from here and must not be used afterwards.
    PendingRef ref{&scope, _reading, j.contains("template"), false, false, {}, {}, std::move(request), ctx.File(), ctx.Path()};
    const char* key = ref.ToTemplate ? "template" : "ref";
    ref.Path = ReadMember<std::string>(j[key], key, ctx);
    if (const Json* component = Member(j, "component")) {
        ref.Component = ReadMember<std::string>(*component, "component", ctx);
        // Resolve relies on this check: it looks the type up again and uses the result without a
        // null test.
        if (!_store.Registry().FindComponent(ref.Component)) {
            PathScope at(ctx, "component");
            ctx.Fail("unknown component type \"" + Excerpt(ref.Component) + "\"" +
                     DidYouMean(ref.Component, _store.Registry().ComponentNames()));
        }
    }
    PathScope at(ctx, key);
    if (!ref.ToTemplate && !scope.AllowObjects)
        ctx.Fail("an asset cannot reference scene objects (use {\"template\": path})");
    if (ref.ToTemplate) ExistingFile(ref.Path, "template", ctx);
    _refs.push_back(std::move(ref));
}

std::string ObjectBuilder::ExistingFile(const std::string& path, const std::string& kind, ReadContext& ctx) {
    std::string file;
    try {
        file = kind == "asset" ? _store.AssetFile(path) : _store.TemplateFile(path);
    } catch (const std::invalid_argument& e) {
        ctx.Fail(e.what());
    }
    if (!FileExists(file))
        ctx.Fail("no " + kind + " \"" + Excerpt(path) + "\" (" + Excerpt(file, 200) + " does not exist)");
    return file;
}

// A template target comes from the store; an object path is walked from the scope's root, or from
// the scene's roots when that is null.
void ObjectBuilder::Resolve(PendingRef& ref) {
    std::string target = ShortName(ref.Request.TargetTypeName);
    auto fail = [&](const std::string& reason) { throw ContentError(ref.File, ref.JsonPath, reason); };
    SceneObject* object;
    if (ref.ToTemplate) {
        object = &_store.Template(ref.Path);
    } else {
        std::string why;
        object = FindUniquePath(_scene, ref.From->Root, ref.Path, why);
        if (!object) fail("dangling reference \"" + Excerpt(ref.Path) + "\": " + why);
    }
    if (!ref.Component.empty()) {
        const RegisteredType* rt = _store.Registry().FindComponent(ref.Component);
        Component* c = NthComponent(*object, *rt, 0);
        if (!c) fail("\"" + Excerpt(ref.Path) + "\" has no " + ref.Component + " component");
        if (!ref.Request.Assign(c)) fail(ref.Component + " is not a " + target);
        return;
    }
    // With no component named, the object itself is offered first and then its components in
    // order; the first that Assign accepts wins.
    if (ref.Request.Assign(object)) return;
    for (const auto& c : object->Components())
        if (ref.Request.Assign(c.get())) return;
    fail("\"" + Excerpt(ref.Path) + "\" has no component that is a " + target);
}

// Done keeps Finish from resolving these again by a path that may match another object, or none,
// once the enclosing file has renamed things. Template references are left for Finish.
void ObjectBuilder::ResolveScope(const Scope& scope, size_t first) {
    for (size_t i = first; i < _refs.size(); ++i) {
        PendingRef& r = _refs[i];
        if (r.From != &scope || r.ToTemplate || r.Dropped || r.Done) continue;
        Resolve(r);
        r.Done = true;
    }
}

namespace {
const std::string g_none;
// Never null: outside a check both point at the empty string, so the getters can dereference them
// without a test.
const std::string* g_checkFile = &g_none;
const std::string* g_checkPath = &g_none;
} // namespace

const std::string& LoadCheckFile() { return *g_checkFile; }
const std::string& LoadCheckPath() { return *g_checkPath; }
std::string LoadCheckLocation() { return g_checkFile->empty() ? std::string() : *g_checkFile + ": " + *g_checkPath; }

namespace content_detail {

// Stores pointers, not copies, so file and path must outlive the call. Restore takes the old
// pointers before they are replaced and puts them back even if a hook throws, so a check run
// inside another gives the outer one its location back.
void RunLoadChecks(void* object, const TypeFields& fields, const std::string& file, const std::string& path) {
    struct Restore {
        const std::string* File = g_checkFile;
        const std::string* Path = g_checkPath;
        ~Restore() { g_checkFile = File, g_checkPath = Path; }
    } restore;
    g_checkFile = &file;
    g_checkPath = &path;
    for (const auto& hook : fields.LoadedHooks) hook(object);
}

void RunNestedLoadChecks(void* object, const TypeFields& fields, const ReadContext& ctx) {
    if (!fields.LoadedHooks.empty()) RunLoadChecks(object, fields, ctx.File(), ctx.Path());
}

} // namespace content_detail

// Resolves everything before the first hook runs, so a hook may follow references to other objects
// of the session, though their own hooks may not have run yet. Hooks run in the order the objects
// were recorded, and the first error stops the rest.
void ObjectBuilder::Finish() {
    for (size_t i = 0; i < _refs.size(); ++i)
        if (!_refs[i].Dropped && !_refs[i].Done) Resolve(_refs[i]);
    for (const Loaded& l : _loaded) content_detail::RunLoadChecks(l.Object, *l.Fields, l.File, l.Path);
}

} // namespace engine

/*
 * Turns an id into a live pop-up in three steps: find the entry in the configuration, copy its
 * template under the UI root through the container, then fetch the expected component from the
 * copy. Each step that fails throws, with a message naming the id.
 */
#include "game/ui/UIViewFactory.h"

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "game/ui/GDPRPopUp.h"
#include "game/ui/RateUsPopUp.h"
#include "game/ui/UiRoot.h"

namespace game {

std::string UIViewIdName(UIViewId id) {
    switch (id) {
    case UIViewId::RateUs:
        return "RateUs";
    case UIViewId::GDPRP:
        return "GDPRP";
    }
    // An id outside the enum, such as 7 read from content, comes out as its number "7".
    return std::to_string(int32_t(id));
}

UIViewFactory::UIViewFactory(UIViewConfig& uiViewConfig, UiRoot& uiRoot, engine::di::Container& container)
    : _uiViewConfig(&uiViewConfig), _uiRootTransform(&uiRoot.GetTransform()), _container(&container) {
}

IRateUsPopUp* UIViewFactory::CreateRateUs() {
    return Create<RateUsPopUp>(UIViewId::RateUs);
}

IGDPRPopUp* UIViewFactory::CreateGDPRP() {
    return Create<GDPRPopUp>(UIViewId::GDPRP);
}

// T must sit on the template's root object and match the id; the two callers above fix these
// pairs.
template <class T> T* UIViewFactory::Create(UIViewId id) {
    const UIViewPair* entry = nullptr;
    for (const UIViewPair& pair : _uiViewConfig->UIViewPairs())
        if (pair.Id == id) {
            entry = &pair;
            break;
        }
    if (!entry) throw engine::ArgumentError("Invalide id " + UIViewIdName(id));
    const std::string where = "UIViewConfig '" + _uiViewConfig->AssetPath() + "', entry " + UIViewIdName(id);
    const engine::SceneObject* source = entry->Template.Get();
    if (!source) throw engine::InvalidOperationError(where + ": Template names nothing");
    engine::SceneObject& copy = _container->InstantiateWithInjection(*source, _uiRootTransform);
    if (T* view = copy.GetComponent<T>()) return view;
    // By now the copy already hangs under the UI root, so it is destroyed before the throw rather
    // than left on screen without an owner.
    engine::Destroy(copy);
    throw engine::InvalidOperationError(where + ": template '" + source->Name() + "' has no " +
                                        engine::TypeNameOf<T>() + " on its root");
}

} // namespace game

#pragma once
// OffersNotificationManager: the holder of the live offer buttons of the scene. The offers make
// their buttons under Container() and register them with Add; the manager destroys a button when
// its owner withdraws it with Remove, and every button at once when a level is won (RemoveAll).
//
// Layout: the listed buttons stand in a column from the container's top, in registration order,
// _spacing apart, each at its own height, and the column closes up when one is withdrawn; so a new
// button never covers an earlier one.
//
// Rules: the list keeps registration order and does not check for repeats (an owner may add one
// button twice); Remove of a button that is not listed does nothing and destroys nothing; a
// withdrawn button is destroyed once however often it was listed, and no destroyed button stays
// listed. Owners remove their own handlers before they withdraw a button.
//
// Instance: the registered manager, for the offers the container does not reach. A manager that
// wakes becomes the instance unless a live one is registered (the previous scene's, destroyed by
// a reload, counts as absent); the registration is never cleared.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

class OfferNotification;

class OffersNotificationManager : public engine::Component {
public:
    // Content fields: "_container" (required), the object the offers make their buttons under, and
    // "_spacing" (canvas units between two buttons of the column, default 20).
    static void Reflect(engine::TypeBuilder<OffersNotificationManager>& t);

    // The registered manager, or null.
    static OffersNotificationManager* Instance() { return _instance.Get(); }

    engine::Transform& Container() const { return _container->GetTransform(); }
    void Add(OfferNotification& offerButton);
    void Remove(OfferNotification& offerButton);
    void RemoveAll();

protected:
    void OnWake() override;

private:
    void CheckLoaded();
    void Arrange();

    engine::Ref<engine::SceneObject> _container;
    float _spacing = 20;
    std::vector<engine::Ref<OfferNotification>> _offerButtons;
    static inline engine::Ref<OffersNotificationManager> _instance;
};

} // namespace game

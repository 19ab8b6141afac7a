#pragma once
// ResourcesStack: a visible column of resources on a container (the commander's back). Add flies a
// resource onto the column (or drops it there at once); it counts from the moment it lands
// (FinAdd): the column shows at most MaxCapacity resources, and each one landing on a full column
// is only counted and goes back to its pool. GetLast takes one away: a counted one first (fresh
// from the pool, untakeable), so the column keeps showing its cap while any are counted.
//
// Rules: Count = resources in the column + those counted beyond it; a resource in flight is in
// neither. The counted surplus is zero whenever the column holds fewer than MaxCapacity (even
// AddCounted, which counts resources without objects, tops the column up from the pool first).
// Added is raised once per resource that landed (stacked or counted), Removed once per resource
// taken away. The resources belong to their pool; the column only refers to them.
//
// The hooks of the concrete stack place the column (end position and rotation of a landing
// resource), show what is left after a removal, react to a fly-in's jump and fetch a resource
// from the pool.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Setting.h"
#include "game/economy/IResource.h"

namespace game {

class ResourcesStack : public engine::Component {
public:
    // For derived stacks: their Reflect starts with these fields ("_maxCapacity",
    // "_stackContainer", "_animationDuration", "_scalePunch" (on, 1.1: the fly-in's scale punch),
    // "_jumpPower" (off: the fly-in's jump)).
    static void Reflect(engine::TypeBuilder<ResourcesStack>& t);

    virtual engine::Event<IResource*>& Added() { return _added; }
    engine::Event<IResource*>& Removed() { return _removed; }
    virtual int Count() const { return int(_resStack.size()) + _count; }
    bool IsFull() const { return Count() >= _maxCapacity; }
    int MaxCapacity() const { return _maxCapacity; }
    // Resources standing in the column, bottom first.
    const std::vector<engine::Ref<IResource>>& Column() const { return _resStack; }
    // Resources flying in that have not landed yet.
    int InFlight() const { return _inFlight; }

    // Parents the resource to the container (its running tweens completed first, so a token
    // taken in mid-air starts from its landing point) and flies it to the top of the column over
    // the animation duration, with the scale punch and the jump where they are on; without
    // animation it lands at once. The caller has already taken the resource (Take).
    void Add(IResource* resource, bool animate);
    // Counts `count` resources that have no object, at once and without a loop over them (the
    // start-up restore beyond what the column shows). While resources are flying in, the count
    // waits for the last of them to land and is counted just before its Added, so the landing
    // ones still fill the column. What the column then lacks is first taken from the pool.
    void AddCounted(int count);
    // The start-up restore of `stored` resources (a negative count reads as 0): a damaged record
    // must neither hang the first frame nor fill the scene, so only as many as the column can
    // still show are taken from the pool (taken, untakeable) and flown in, and the rest are
    // counted at once (AddCounted) without objects; once those have landed Count is `stored`
    // more than before.
    void Restore(int stored);
    // Takes one resource away: a counted one (from the pool, taken) while the count exceeds the
    // cap, else the top of the column; its tweens completed, it is moved to the scene root. Throws
    // InvalidOperationError with no message, changing nothing, when Count is 0.
    IResource* GetLast();

protected:
    virtual engine::Vector3 CalculateEndRotation(engine::Transform& container, IResource& resource) = 0;
    virtual engine::Vector3 CalculateAddEndPosition(engine::Transform& container, IResource& resource) = 0;
    virtual void OnRemove(IResource& resource) = 0;
    virtual void OnJump(IResource& resource) = 0;
    // A resource fresh from the pool, active.
    virtual IResource& GetFromPool() = 0;

    engine::Transform& Container() const;

private:
    void CheckLoaded();
    void FinAdd(IResource& resource);
    // Counts `count` beyond the column, topping the column up from the pool first.
    void CountBeyondColumn(int count);
    void Land(IResource& resource);

    engine::Event<IResource*> _added;
    engine::Event<IResource*> _removed;
    int _maxCapacity = 99;
    engine::Ref<engine::SceneObject> _stackContainer;
    float _animationDuration = 0.3f;
    FloatSetting _scalePunch{true, 1.1f};
    FloatSetting _jumpPower{false, 0.0f};
    int _count = 0;
    std::vector<engine::Ref<IResource>> _resStack;
    int _inFlight = 0;
    int _waitingCount = 0;
};

} // namespace game

/*
 * Moves resources between their pool and a visible column, keeping whatever the column cannot show
 * as a plain number. An animated Add only starts a flight; the resource joins the count in FinAdd,
 * when its move tween completes. _inFlight links the two ends, and a surplus handed to AddCounted
 * meanwhile sits in _waitingCount until the last flight lands. GetLast works the other way, using
 * up the number before it touches the column.
 */
#include "game/economy/ResourcesStack.h"

#include <algorithm>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/tween/Tweens.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

namespace tween = engine::tween;

// A capacity of 0 is allowed: nothing then stands in the column and each landing is only counted.
void ResourcesStack::Reflect(engine::TypeBuilder<ResourcesStack>& t) {
    t.Field("_maxCapacity", &ResourcesStack::_maxCapacity, engine::AtLeast(0))
        .Field("_stackContainer", &ResourcesStack::_stackContainer)
        .Field("_animationDuration", &ResourcesStack::_animationDuration, engine::AtLeast(0))
        .Field("_scalePunch", &ResourcesStack::_scalePunch)
        .Field("_jumpPower", &ResourcesStack::_jumpPower)
        .OnLoaded(&ResourcesStack::CheckLoaded);
}

void ResourcesStack::CheckLoaded() {
    RequireSet(*this, bool(_stackContainer), "_stackContainer");
}

engine::Transform& ResourcesStack::Container() const {
    return RequiredPart(_stackContainer, *this, "ResourcesStack", "stack container").GetTransform();
}

void ResourcesStack::Add(IResource* resource, bool animate) {
    if (!resource) throw engine::ArgumentNullError("resource");
    engine::Transform& container = Container();
    const engine::Vector3 endPosition = CalculateAddEndPosition(container, *resource);
    const engine::Vector3 endRotation = CalculateEndRotation(container, *resource);
    engine::Transform& t = resource->GetTransform();
    tween::CompleteAll(t);
    t.SetParent(&container, true);
    if (!animate) {
        FinAdd(*resource);
        return;
    }
    ++_inFlight;
    engine::Ref<ResourcesStack> self(this);
    engine::Ref<IResource> flying(resource);
    // A flight ends with its resource (the tween's target), which stands on the stack's container.
    tween::MoveLocal(t, endPosition, _animationDuration).OnComplete([self, flying] {
        // Lowered before FinAdd, which releases the waiting surplus only when it reads 0 here.
        --self->_inFlight;
        self->FinAdd(*flying);
    });
    tween::LocalRotate(t, endRotation, _animationDuration, tween::RotateMode::Fast);
    if (_scalePunch.IsEnabled())
        tween::PunchScale(t, engine::Vector3(1, 1, 1) * _scalePunch.Value(), _animationDuration, 10, 1);
    if (_jumpPower.IsEnabled())
        tween::JumpLocal(t, endPosition, _jumpPower.Value(), 1, _animationDuration)
            .OnComplete([self, flying] {
                // The jump lasts as long as the move, whose landing may already have sent the
                // resource back to its pool, so both refs are tested.
                if (self && flying) self->OnJump(*flying.Get());
            });
}

void ResourcesStack::FinAdd(IResource& resource) {
    // With a capacity of 3 and two standing, the next landing becomes the third in the column; the
    // one after it makes _count 1 and Count 4. In that case Added carries a resource that has
    // already been sent back.
    if (Count() < _maxCapacity) {
        Land(resource);
    } else {
        ++_count;
        resource.BackToPool();
    }
    // The restore's surplus, waiting for the last resource in flight: counted before its Added.
    if (_inFlight == 0 && _waitingCount > 0) {
        // Zeroed before it is counted, so the same surplus is never counted twice.
        const int waiting = std::exchange(_waitingCount, 0);
        CountBeyondColumn(waiting);
    }
    _added.Raise(&resource);
}

// Both placement hooks run before the resource is appended, so they see the column without it.
void ResourcesStack::Land(IResource& resource) {
    engine::Transform& container = Container();
    engine::Transform& t = resource.GetTransform();
    // Tokens that landed meanwhile have raised the top.
    t.SetLocalPosition(CalculateAddEndPosition(container, resource));
    t.SetLocalEulerAngles(CalculateEndRotation(container, resource));
    _resStack.emplace_back(&resource);
}

// With a capacity of 99, an empty stack and 250 stored, 99 are flown in and 151 wait; the last
// landing brings Count to 250. The negative amount is removed first because std::clamp needs its
// upper bound to be no lower than 0.
void ResourcesStack::Restore(int stored) {
    stored = std::max(0, stored);
    const int withObjects = std::clamp(_maxCapacity - Count(), 0, stored);
    for (int i = 0; i < withObjects; ++i) {
        IResource& resource = GetFromPool();
        resource.Take();
        Add(&resource, true);
    }
    AddCounted(stored - withObjects);
}

void ResourcesStack::AddCounted(int count) {
    if (count <= 0) return;
    if (_inFlight > 0) {
        _waitingCount += count;
        return;
    }
    CountBeyondColumn(count);
}

// Compares the column itself with the cap, not Count. With a cap of 5, three standing and a count
// of 10, two are landed from the pool and 8 go to _count. None of them raises Added.
void ResourcesStack::CountBeyondColumn(int count) {
    while (count > 0 && int(_resStack.size()) < _maxCapacity) {
        IResource& resource = GetFromPool();
        resource.Take();
        resource.GetTransform().SetParent(&Container(), true);
        Land(resource);
        --count;
    }
    _count += count;
}

// With a cap of 3, a full column and _count 2, the first two calls take from the pool and the
// third pops the column. The pop relies on _count being 0 whenever Count is within the cap, so the
// column cannot be empty there.
IResource* ResourcesStack::GetLast() {
    if (Count() == 0) throw engine::InvalidOperationError("");
    IResource* resource = nullptr;
    if (Count() > _maxCapacity) {
        resource = &GetFromPool();
        // Untakeable until it is back in the pool: one flying to a station across the commander
        // must not be picked up again.
        resource->Take();
        --_count;
    } else {
        resource = &*_resStack.back();
        _resStack.pop_back();
    }
    engine::Transform& t = resource->GetTransform();
    tween::CompleteAll(t);
    t.SetParent(nullptr, true);
    // Runs after the count or column has shrunk and before Removed, so the hook and then the
    // listeners see what is left.
    OnRemove(*resource);
    _removed.Raise(resource);
    return resource;
}

} // namespace game

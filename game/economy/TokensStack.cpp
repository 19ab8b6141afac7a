/*
 * Places tokens in the commander's column and pays them out from its top. The landing height comes
 * from summing the column anew, so it follows tokens of different heights and skips references
 * that have gone. Spend checks the price, takes tokens off one by one, then plays the burst and
 * raises Spended before the caller receives the list.
 */
#include "game/economy/TokensStack.h"

#include <string>

#include "engine/core/Errors.h"
#include "game/economy/TokensObjectPool.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void TokensStack::Reflect(engine::TypeBuilder<TokensStack>& t) {
    t.Base<ResourcesStack>();
    t.Field("_spendVFX", &TokensStack::_spendVFX)
        .Field("_lastTopPosition", &TokensStack::_lastTopPosition)
        .Field("_firstTokenHeight", &TokensStack::_firstTokenHeight)
        .OnLoaded(&TokensStack::CheckLoaded);
}

void TokensStack::CheckLoaded() {
    RequireSet(*this, bool(_spendVFX), "_spendVFX");
}

float TokensStack::GetTopHeight() const {
    float height = 0;
    for (const engine::Ref<IResource>& resource : Column())
        if (const IResource* r = resource.Get()) height += r->Height();
    return height;
}

engine::Vector3 TokensStack::CalculateEndRotation(engine::Transform&, IResource&) {
    return {0, 0, 0};
}

engine::Vector3 TokensStack::CalculateAddEndPosition(engine::Transform&, IResource&) {
    // Three standing tokens of height 0.1 give a landing y of 0.3. Once Count reaches MaxCapacity
    // the last y is kept, so further tokens land on the same spot and the column grows no taller.
    if (Count() < MaxCapacity()) _lastTopPosition.y = GetTopHeight();
    return _lastTopPosition;
}

void TokensStack::OnRemove(IResource& resource) {
    // A resource can be hidden while it stands in the column, so it is made visible as it leaves.
    resource.Show();
    if (Column().size() > 1)
        if (IResource* bottom = Column().front().Get()) bottom->Show();
}

IResource& TokensStack::GetFromPool() {
    TokensObjectPool* pool = TokensObjectPool::Container();
    if (!pool)
        throw engine::InvalidOperationError("TokensStack on '" + GetSceneObject().Path() +
                                            "': the scene has no TokensObjectPool");
    return pool->GetToken(TokenType::Silver);
}

std::vector<Token*> TokensStack::Spend(int count) {
    // A caller's wrong price must not leave it holding tokens the stack has already let go of.
    if (count < 0 || count > Count())
        throw engine::ArgumentError("TokensStack on '" + GetSceneObject().Path() + "': cannot spend " +
                                    std::to_string(count) + " of " + std::to_string(Count()) + " tokens");
    std::vector<Token*> spent;
    for (int i = 0; i < count; ++i) {
        IResource* resource = GetLast();
        Token* token = dynamic_cast<Token*>(resource);
        // At most MaxCapacity tokens are returned for the caller to handle; the rest go straight
        // to the pool. With a capacity of 40, spending 50 returns 40 and pools 10.
        if (token && int(spent.size()) < MaxCapacity())
            spent.push_back(token);
        else
            resource->BackToPool();
    }
    engine::ParticleSystem& burst = RequiredPart(_spendVFX, *this, "TokensStack", "spend effect");
    // Measured after the loop, when the spent tokens no longer count. A spend of 0 skips the loop
    // but still plays the burst and raises Spended.
    burst.GetTransform().SetLocalPosition({0, GetTopHeight(), 0});
    burst.Play();
    _spended.Raise();
    return spent;
}

} // namespace game

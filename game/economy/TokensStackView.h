#pragma once
// TokensStackView: the carried-token count on the play window. While enabled it follows the
// stack's Added and Removed and shows Count in the compact form (ValueFormatter); its text before
// the first change is the label's own. Both parts are required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

class IResource;
class TokensStack;

class TokensStackView : public engine::Component {
public:
    // Content fields: "_tokensStack", "_tokensCount".
    static void Reflect(engine::TypeBuilder<TokensStackView>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnAdded(IResource* resource);
    void OnRemoved(IResource* resource);
    void Refresh();
    game::TokensStack& Stack() const;

    engine::Ref<game::TokensStack> _tokensStack;
    engine::Ref<engine::Text> _tokensCount;
};

} // namespace game

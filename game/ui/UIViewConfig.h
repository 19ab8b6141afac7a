#pragma once
// UIViewConfig: the pop-up templates by id (config/UIViewConfig). The list order is the search
// order: of two entries with one id, the first is used. Owned by the content store.
#include <vector>

#include "engine/content/Asset.h"
#include "game/ui/UIViewPair.h"

namespace game {

class UIViewConfig : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<UIViewConfig>& t) {
        t.Field("_uiViewPairs", &UIViewConfig::_uiViewPairs);
    }
    const std::vector<UIViewPair>& UIViewPairs() const { return _uiViewPairs; }

private:
    std::vector<UIViewPair> _uiViewPairs;
};

} // namespace game

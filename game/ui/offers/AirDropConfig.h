#pragma once
// AirDropConfig: the supply drop's configuration asset. Nothing reads it: a crate's count is its
// zone's own `_amount`.
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

namespace game {

class AirDropConfig : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<AirDropConfig>& t) { t.Field("Tokens", &AirDropConfig::_tokens); }
    int Tokens() const { return _tokens; }

private:
    int _tokens = 0;
};

} // namespace game

#pragma once
// SkinManager: the skin shop's window, one for the whole scene (the object tagged "skinManager"),
// opened by the SkinShop of whichever base the commander walks into. It shows one tab of cards at
// a time (common, rare, legendary), rebuilt at every tab change, purchase and reward: tapping an
// owned card equips it, tapping a locked one selects it for the buy button (common 50 tokens,
// rare 100; legendary skins are not sold), and the reward button unlocks a locked skin of the tab,
// drawn when the tab is built, for a rewarded ad. The window holds the screen from Open to Close:
// input off, the camera at the shop's view; Close gives both back.
//
// Rules that keep a press from acting on stale state:
// - A purchase is bound to the (rarity, index) of the last selected locked card, at that rarity's
//   price, and the binding is cleared at every tab build and after each purchase: a press with no
//   binding, for a skin owned meanwhile, or with fewer tokens than the price, does nothing.
// - The reward is bound to a skin at tab build (nothing when the tab has no locked skin). One ad
//   runs at a time: presses while one is pending do nothing; Watched grants the skin only for the
//   shop's own placement, once; both handlers go on Hidden or when the window closes.
// - Cards are found again by index in the cards on show, so no handler reaches a destroyed card.
//
// The equipped pair is read through the commander skin's checked read. Ownership is written by
// SkinKeys; a purchase, its token count and the equipped pair are saved together.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/loop/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/core/IInputService.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/CommanderSkin.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/SkinProduct.h"
#include "game/ui/BuyButtonView.h"
#include "game/ui/RewardButtonView.h"
#include "game/world/ICamera.h"

namespace game {

class Commander;

class SkinManager : public engine::Behaviour {
public:
    static inline const std::string Tag = "skinManager";
    static constexpr int CommonPrice = 50;
    static constexpr int RarePrice = 100;
    // Seconds of game time between two looks at whether the rewarded ad can show.
    static constexpr float RewardButtonPoll = 0.1f;

    // Content fields: "skinShopWindow", "declineButton", "_buyButton", "_rewardButton",
    // "categoryButton" and "categoryButtonBackground" (three each, common to legendary),
    // "_cameraMoveDuration" (seconds, default 1), "_commander", "_skin", "_tokensMovePoint" (may be
    // none), "_productTemplate", "_container", "_commonSprites", "_rareSprites",
    // "_legendarySprites" (as many pictures per rarity as the skin lists meshes), "_price",
    // "_equippedCategory" (0-2), "_equippedIndex".
    static void Reflect(engine::TypeBuilder<SkinManager>& t);
    void Construct(IAdvertisingService* advertising, ITokensStack* tokensStack,
                   ZorvikGames::Save::ISaveLoadService* saveLoadService, IInputService* inputService, ICamera* camera);

    bool IsOpen() const { return _isOpen; }
    // Shows the window, switches input off, makes common 0 owned and shows the tab of the skin
    // equipped when the cards were last built; starts polling the rewarded ad.
    void Open();
    // Hides the window, gives input back, the camera follows the commander again; the poll and
    // any pending ad's handlers end. Closing a closed window does nothing.
    void Close();
    // Builds tab `index` (0 common, 1 rare, 2 legendary).
    void ShowCategory(int index);
    // Flies the camera to `point` in `_cameraMoveDuration` seconds.
    void TransformCameraViewPoint(engine::Transform& point);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Purchase {
        SkinId Skin;
        int Price = 0;
    };

    void CheckLoaded();
    const std::vector<std::string>& Sprites(int rarity) const;
    static std::optional<int> PriceOf(int rarity);
    void PaintTabs(int index);
    void ShowBuyPrice();
    void ClearCards();
    void BuildCards(const std::vector<std::string>& sprites, const engine::Color& color, int category);
    void PrepareRewardButton(int category);
    void ShowButtons(int category);
    SkinProduct* CardAt(SkinId skin) const;
    void OnCardPressed(SkinId skin);
    void OnBuyPressed();
    void OnRewardPressed();
    void OnRewardWatched(const std::string& placement);
    void OnRewardHidden();
    void RemoveAdHandlers();
    // Owned now: equipped, and its tab built anew.
    void Unlocked(SkinId skin);
    void OnTab0() { ShowCategory(0); }
    void OnTab1() { ShowCategory(1); }
    void OnTab2() { ShowCategory(2); }

    engine::Ref<engine::CanvasGroup> skinShopWindow;
    engine::Ref<engine::Button> declineButton;
    engine::Ref<BuyButtonView> _buyButton;
    engine::Ref<RewardButtonView> _rewardButton;
    std::vector<engine::Ref<engine::Button>> categoryButton;
    std::vector<engine::Ref<engine::Image>> categoryButtonBackground;
    float _cameraMoveDuration = 1.0f;
    engine::Ref<Commander> _commander;
    engine::Ref<CommanderSkin> _skin;
    engine::Ref<engine::SceneObject> _tokensMovePoint;
    engine::Ref<SkinProduct> _productTemplate;
    engine::Ref<engine::SceneObject> _container;
    std::vector<std::string> _commonSprites;
    std::vector<std::string> _rareSprites;
    std::vector<std::string> _legendarySprites;
    int _price = 0;
    int _equippedCategory = 0;
    int _equippedIndex = 0;

    IAdvertisingService* _advertising = nullptr;
    ITokensStack* _tokensStack = nullptr;
    ZorvikGames::Save::CommanderStorage* _commanderStorage = nullptr;
    IInputService* _inputService = nullptr;
    ICamera* _camera = nullptr;

    std::vector<engine::Ref<SkinProduct>> currentItems;
    int _category = 0;
    std::array<engine::Color, CommanderSkin::RarityCount> _rarityColors{};
    engine::RoutineHandle _updatingRewardButtonStatus{};
    bool _isOpen = false;
    std::optional<Purchase> _purchase;
    std::optional<SkinId> _reward;
    bool _adPending = false;
    std::optional<SkinId> _adSkin;
};

} // namespace game

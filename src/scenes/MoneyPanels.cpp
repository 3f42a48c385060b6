/*
 * Builds the balance panel and the shortage popup under a given root, both inactive, and passes
 * references to their parts to the scene's MoneyManager. AddMoneyPanels puts a link component on
 * the root first, the two builders store their objects in it, and its Awake and Start copy them to
 * the manager. Control comes back through the popup's buttons: a pack button asks the manager for
 * its purchase and then hides the popup, while the close button only hides it.
 */
#include "scenes/MoneyPanels.h"

#include <array>
#include <string>

#include "core/MoneyManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/HudWidgets.h"
#include "ui/DialogTexts.h"
#include "util/NumberFormat.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector2;

constexpr Vector2 kBalanceSize{300.0f, 64.0f};
// Negative because the panel hangs from the top of its parent, with y growing upwards.
constexpr float kBalanceTop = -70.0f;   // over the payment dialogs' cards
constexpr Vector2 kPopupSize{520.0f, 260.0f};
constexpr Vector2 kPackSize{260.0f, 58.0f};

const Color kDim{0.0f, 0.0f, 0.0f, 0.5f};
const Color kCard{0.08f, 0.06f, 0.06f, 0.97f};
const Color kBalanceBack{0.06f, 0.07f, 0.1f, 0.92f};
const Color kMoney{0.6f, 1.0f, 0.6f, 1.0f};
const Color kPack{0.15f, 0.45f, 0.8f, 1.0f};

// The panels wait for the scene's money manager: a scene under construction
// wakes its components only once it is built, so they are handed over then.
class MoneyPanelLink : public eng::Component {
public:
    // The builders fill these while the scene is being built, before Awake reads them. A pack's
    // index is also the id passed to BuyMoney and its place in IAPValue, so the order must not
    // change.
    eng::Ref<eng::GameObject> balance, popup;
    eng::Ref<eng::Text> balanceLabel, message;
    std::array<eng::Ref<eng::Button>, 4> packs;

    // At wake-up, ahead of any payment a first frame may open (a tank left
    // empty); at the start for a manager that woke after these panels.
    void Awake() override { Link(false); }
    void Start() override { Link(true); }

private:
    // Looks for the manager and hands over the panels if it exists. `last` is false from Awake,
    // where a missing manager is passed over quietly because Start tries again, and true from
    // Start, where it is logged. When both calls find the manager, the second just assigns the
    // same references again.
    void Link(bool last) {
        game::MoneyManager* money = game::MoneyManager::_Instance.get();
        if (!money) {
            if (last) eng::Log("driving screen: no money manager in this scene; payments show no balance or shortage");
            return;
        }
        money->moneyGO = balance;
        money->moneyLabel2 = balanceLabel;
        money->notEnoughMoneyGO = popup;
        money->notEnoughLabel = message;
        money->IAPButton = packs;
    }
};

void AddBalance(MoneyPanelLink& link, eng::GameObject& root) {
    eng::GameObject& panel = hud::Widget("BalancePanel", root, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                                .position = {0.0f, kBalanceTop}, .size = kBalanceSize});
    auto& back = panel.AddComponent<eng::Image>();
    back.sprite = game::HudIcons::Get(game::HudIcon::SquareFace);
    back.color = kBalanceBack;
    // The panel's background lets presses through to whatever lies beneath it.
    back.raycastTarget = false;
    eng::GameObject& name = hud::Widget("Name", panel, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f},
                                                        .position = {18.0f, 0.0f}, .size = {110.0f, 40.0f}});
    hud::Label(name, game::texts::kBalance, 22, Color::White()).alignment = eng::TextAnchor::MiddleLeft;
    eng::GameObject& amount = hud::Widget("Amount", panel, {.anchor = {1.0f, 0.5f}, .pivot = {1.0f, 0.5f},
                                                            .position = {-18.0f, 0.0f}, .size = {170.0f, 40.0f}});
    eng::Text& label = hud::Label(amount, std::string(), 28, kMoney);
    label.alignment = eng::TextAnchor::MiddleRight;
    label.fontStyle = eng::FontStyle::Bold;
    // Hidden only as a whole: the children stay active, so activating the panel object alone
    // brings back both the name and the amount.
    panel.SetActive(false);
    link.balance = panel;
    link.balanceLabel = label;
}

void AddNotEnough(MoneyPanelLink& link, eng::GameObject& root) {
    // This full-size dimming layer is the popup's root object, with the card and all buttons
    // beneath it, so switching it on or off shows or hides everything at once.
    eng::GameObject& dim = hud::Fill("NotEnoughMoney", root);
    dim.AddComponent<eng::Image>().color = kDim;
    eng::GameObject& card = hud::Widget("Card", dim, {.size = kPopupSize});
    card.AddComponent<eng::Image>().color = Color(0.9f, 0.25f, 0.2f, 1.0f);  // a red edge round a plain card
    // The inner card is 6 units smaller in each direction and centred, 514 by 254 inside 520 by
    // 260, which leaves a red border 3 units wide on every side.
    hud::Widget("Inside", card, {.size = kPopupSize - Vector2(6.0f)}).AddComponent<eng::Image>().color = kCard;
    eng::GameObject& line = hud::Widget("Message", card, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                          .position = {0.0f, -34.0f}, .size = {kPopupSize.x - 80.0f, 48.0f}});
    // Starts empty; the text is filled in through the manager's notEnoughLabel once the link has
    // handed it over.
    eng::Text& message = hud::Label(line, std::string(), 32, Color::White());
    message.richText = true;  // the shortage comes in red
    message.fontStyle = eng::FontStyle::Bold;
    eng::GameObject& offer = hud::Widget("Offer", card, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                         .position = {0.0f, -92.0f}, .size = {kPopupSize.x - 80.0f, 32.0f}});
    hud::Label(offer, game::texts::kMoneyPacks, 22, Color(1.0f, 1.0f, 1.0f, 0.85f));
    // The four packs share one place: the manager shows only the one that covers the shortage.
    for (size_t i = 0; i < link.packs.size(); ++i) {
        const int32_t id = static_cast<int32_t>(i);
        // The amount is a number and reads the same in both languages, so both halves of the pair
        // get the same string.
        const game::TextPair text{"+" + game::NumberFormat::N0(static_cast<int64_t>(game::MoneyManager::IAPValue[i])),
                                  "+" + game::NumberFormat::N0(static_cast<int64_t>(game::MoneyManager::IAPValue[i]))};
        eng::Button& pack = hud::TextButton(("Pack" + std::to_string(i)).c_str(), card,
                                            {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, 34.0f}, .size = kPackSize},
                                            text, kPack, [id, popup = eng::Ref<eng::GameObject>(dim)] {
                                                if (game::MoneyManager* m = game::MoneyManager::_Instance.get()) m->BuyMoney(id);
                                                // The popup closes after the request whether or not
                                                // a manager was found.
                                                if (popup) popup->SetActive(false);
                                            });
        pack.gameObject().SetActive(false);
        link.packs[i] = pack;
    }
    // Centred 8 units in from the card's top right corner, so the 52 unit button reaches 18 units
    // past the edges and 34 units inwards. It has no caption.
    hud::IconButton("CloseButton", card, {.anchor = {1.0f, 1.0f}, .pivot = {0.5f, 0.5f}, .position = {-8.0f, -8.0f}, .size = {52.0f, 52.0f}},
                    game::HudIcon::Close, nullptr, [popup = eng::Ref<eng::GameObject>(dim)] {
                        if (popup) popup->SetActive(false);
                    },
                    {.face = game::HudIcon::RoundFace, .faceColour = Color(0.6f, 0.15f, 0.12f, 1.0f)});
    dim.SetActive(false);
    link.popup = dim;
    link.message = message;
}

}  // namespace

void AddMoneyPanels(eng::GameObject& root) {
    // The link has to exist before the builders run, because both write their references into it.
    auto& link = root.AddComponent<MoneyPanelLink>();
    AddBalance(link, root);
    AddNotEnough(link, root);
}

}  // namespace scenes

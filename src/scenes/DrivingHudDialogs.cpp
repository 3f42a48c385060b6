/*
 * Builds the trip result dialog and the three payment dialogs under the driving screen's root, all
 * hidden, and hands their parts to UIManager. Card makes the dimmed screen with its card, Line and
 * Cell place the texts, and Call ties the buttons to UIManager's methods. The builders pass raw
 * pointers among themselves only while the screen is being built; AddResult and AddTripDialogs
 * then store what they point at in UIManager's members. Amounts are not worked out here: their
 * texts are made blank and reach UIManager through those members.
 */
#include "scenes/DrivingHudDialogs.h"

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AutopilotDialogs.h"
#include "scenes/HudWidgets.h"
#include "ui/DialogTexts.h"
#include "ui/UIManager.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector2;
using hud::Place;

// Sizes and offsets are in the canvas's 1280x720 reference pixels. Offsets measured from a card's
// top are negative, since y grows upwards.
constexpr Vector2 kResultSize{640.0f, 500.0f};
constexpr Vector2 kPaymentSize{560.0f, 330.0f};
constexpr float kMargin = 40.0f;
constexpr float kEdge = 3.0f;
constexpr float kTitleTop = -22.0f;
constexpr float kRowsTop = -100.0f;     // the result's first line, from the card's top
constexpr float kRowStep = 48.0f;
// With its width of 110 the count column runs from 270 to 380; the money column, 200 wide and 40
// in from the right of the 640 card, runs from 400 to 600, so the two never meet.
constexpr float kCountRight = 380.0f;   // the right edge of the count column, from the card's left
constexpr Vector2 kButtonSize{236.0f, 58.0f};
constexpr float kButtonsBottom = 26.0f;

const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kCard{0.06f, 0.07f, 0.1f, 0.96f};
const Color kTitle{1.0f, 0.78f, 0.2f, 1.0f};
const Color kLine{1.0f, 1.0f, 1.0f, 0.9f};
const Color kMoney{0.6f, 1.0f, 0.6f, 1.0f};
const Color kRule{1.0f, 1.0f, 1.0f, 0.25f};
const Color kGo{0.2f, 0.62f, 0.3f, 1.0f};       // continue, pay
const Color kVideo{0.85f, 0.45f, 0.1f, 1.0f};   // the rewarded video

// A dialog: a dimmed screen that takes every press, and the card in its middle. Hidden.
eng::GameObject& Card(const char* name, eng::GameObject& root, Vector2 size, const game::TextPair& title,
                      eng::GameObject** dialog) {
    // Two objects come out of this: the full-screen one goes to *dialog, as that is what must be
    // switched on and off, and the card is returned for the caller to put its contents on.
    eng::GameObject& dim = hud::Fill(name, root);
    dim.AddComponent<eng::Image>().color = kDim;
    eng::GameObject& card = hud::Widget("Card", dim, {.size = size});
    // A gold edge round a plain dark card.
    card.AddComponent<eng::Image>().color = kTitle;
    // Drawn over the gold card and smaller by kEdge on every side, so 640x500 leaves 634x494 of
    // dark. It has to be made before the heading and the caller's contents, or it would cover
    // them.
    eng::GameObject& inside = hud::Widget("Inside", card, {.size = size - Vector2(2.0f * kEdge)});
    inside.AddComponent<eng::Image>().color = kCard;
    eng::GameObject& heading = hud::Widget("Title", card, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                           .position = {0.0f, kTitleTop}, .size = {size.x - 2.0f * kMargin, 48.0f}});
    hud::Label(heading, title, 36, kTitle).fontStyle = eng::FontStyle::Bold;
    // Hidden before the caller fills the card: whatever is added below it stays unseen until this
    // object is made active.
    dim.SetActive(false);
    *dialog = &dim;
    return card;
}

// A text at a place on the card, aligned as given.
eng::Text& Cell(const char* name, eng::GameObject& card, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
                int fontSize, Color colour, eng::TextAnchor alignment) {
    eng::GameObject& o = hud::Widget(name, card, {.anchor = anchor, .pivot = pivot, .position = position, .size = size});
    eng::Text& t = hud::Label(o, std::string(), fontSize, colour);
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}

// One line of the result: its name on the left, a count, and money on the right.
struct ResultLine {
    // Stays null for a line made without a count, so only lines built with withCount may have it
    // dereferenced.
    eng::Text* count = nullptr;
    eng::Text* money = nullptr;
};

ResultLine Line(eng::GameObject& card, int row, const game::TextPair& name, bool withCount, bool large = false) {
    // The y of the line's middle, as the cells are pivoted at half their height: row 0 sits at
    // -100, row 3 at -100 - 3 * 48 = -244.
    const float y = kRowsTop - float(row) * kRowStep;
    const int size = large ? 32 : 24;
    eng::GameObject& label = hud::Widget("LineName", card, {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 0.5f},
                                                            .position = {kMargin, y}, .size = {260.0f, 40.0f}});
    eng::Text& nameText = hud::Label(label, name, size, large ? kTitle : kLine);
    nameText.alignment = eng::TextAnchor::MiddleLeft;
    if (large) nameText.fontStyle = eng::FontStyle::Bold;
    ResultLine line;
    if (withCount)
        line.count = &Cell("Count", card, {0.0f, 1.0f}, {1.0f, 0.5f}, {kCountRight, y}, {110.0f, 40.0f}, size, kLine,
                           eng::TextAnchor::MiddleRight);
    line.money = &Cell("Money", card, {1.0f, 1.0f}, {1.0f, 0.5f}, {-kMargin, y}, {200.0f, 40.0f}, size,
                       large ? kTitle : kMoney, eng::TextAnchor::MiddleRight);
    if (large) line.money->fontStyle = eng::FontStyle::Bold;
    return line;
}

// The width comes from the result card's size, so the line fits that card and not the narrower
// payment ones.
void Rule(eng::GameObject& card, float y) {
    eng::GameObject& o = hud::Widget("Rule", card, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 0.5f}, .position = {0.0f, y},
                                                    .size = {kResultSize.x - 2.0f * kMargin, 2.0f}});
    o.AddComponent<eng::Image>().color = kRule;
    o.GetComponent<eng::Image>()->raycastTarget = false;
}

// The two buttons along the card's bottom: the video on the left, going on on the right.
Place ButtonAt(float x) {
    // x is the button's centre, measured from the card's middle.
    return {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {x, kButtonsBottom}, .size = kButtonSize};
}

std::function<void()> Call(game::UIManager& ui, void (game::UIManager::*op)()) {
    // The reference is held by value and tested at the press, so a button that outlives the
    // manager does nothing. The method pointer lets one helper serve all the dialogs' buttons.
    return [manager = eng::Ref<game::UIManager>(ui), op] {
        if (manager) (manager.get()->*op)();
    };
}

void AddResult(game::UIManager& ui, eng::GameObject& root) {
    eng::GameObject* dialog = nullptr;
    eng::GameObject& card = Card("ResultDialog", root, kResultSize, game::texts::kResultTitle, &dialog);
    const ResultLine distance = Line(card, 0, game::texts::kResultDistance, true);
    const ResultLine passengers = Line(card, 1, game::texts::kResultPassengers, true);
    const ResultLine telolet = Line(card, 2, game::texts::kResultTelolet, true);
    // Half a row past row 2 puts the line at -100 - 2.5 * 48 = -220, midway between row 2 at -196
    // and row 3 at -244. The second line does the same between rows 4 and 5.
    Rule(card, kRowsTop - 2.5f * kRowStep);
    const ResultLine subtotal = Line(card, 3, game::texts::kResultSubtotal, false);
    const ResultLine fine = Line(card, 4, game::texts::kResultFine, false);
    Rule(card, kRowsTop - 4.5f * kRowStep);
    const ResultLine total = Line(card, 5, game::texts::kResultTotal, false, true);
    // Only rows 0 to 2 were made with a count, so only their count pointers are followed; the
    // other three give just their money text.
    ui.distanceResult = *distance.count;
    ui.distanceBonusResult = *distance.money;
    ui.passengerResult = *passengers.count;
    ui.passengerBonusResult = *passengers.money;
    ui.teloletResult = *telolet.count;
    ui.teloletBonusResult = *telolet.money;
    ui.subTotalLabel = *subtotal.money;
    ui.dendaResult = *fine.money;
    ui.totalLabel = *total.money;
    // Half a button plus 12 puts the centres at -130 and 130, which leaves a gap of 24 between the
    // two buttons.
    ui.resultIklan = hud::TextButton("DoubleButton", card, ButtonAt(-kButtonSize.x * 0.5f - 12.0f), game::texts::kResultDouble,
                                     kVideo, Call(ui, &game::UIManager::ShowRewardsResult));
    hud::TextButton("ContinueButton", card, ButtonAt(kButtonSize.x * 0.5f + 12.0f), game::texts::kResultContinue, kGo,
                    Call(ui, &game::UIManager::CloseResult));
    ui.resultGO = *dialog;
}

// A payment: its message, the amount under it, the free video and the pay button.
struct Payment {
    // All three are set by the time AddPayment returns, so AddTripDialogs follows them without a
    // check.
    eng::GameObject* dialog = nullptr;
    eng::Text* amount = nullptr;
    eng::Button* video = nullptr;
};

// The two methods have the same type, as do the three texts, so arguments in the wrong order still
// compile: payOp goes to the right-hand button, videoOp to the left.
Payment AddPayment(game::UIManager& ui, eng::GameObject& root, const char* name, const game::TextPair& title,
                   const game::TextPair& message, const game::TextPair& pay, void (game::UIManager::*payOp)(),
                   void (game::UIManager::*videoOp)()) {
    Payment p;
    eng::GameObject& card = Card(name, root, kPaymentSize, title, &p.dialog);
    eng::GameObject& line = hud::Widget("Message", card, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                          .position = {0.0f, -90.0f}, .size = {kPaymentSize.x - 2.0f * kMargin, 36.0f}});
    hud::Label(line, message, 24, kLine);
    p.amount = &Cell("Amount", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -136.0f}, {300.0f, 64.0f}, 52, kMoney,
                     eng::TextAnchor::MiddleCenter);
    p.amount->fontStyle = eng::FontStyle::Bold;
    p.video = &hud::TextButton("VideoButton", card, ButtonAt(-kButtonSize.x * 0.5f - 12.0f), game::texts::kWatchVideo, kVideo,
                               Call(ui, videoOp));
    hud::TextButton("PayButton", card, ButtonAt(kButtonSize.x * 0.5f + 12.0f), pay, kGo, Call(ui, payOp));
    return p;
}

}  // namespace

// Dialogs added later are drawn over earlier ones should two be open at once.
void AddTripDialogs(game::UIManager& ui, eng::GameObject& root) {
    AddResult(ui, root);
    const Payment tilang = AddPayment(ui, root, "TilangDialog", game::texts::kTilangTitle, game::texts::kTilangMessage,
                                      game::texts::kPay, &game::UIManager::BayarTilang, &game::UIManager::ShowRewardsTilang);
    ui.tilangGO = *tilang.dialog;
    ui.tilangLabel = *tilang.amount;
    // The button's whole object is kept, not just its Button, so the video offer can be hidden
    // apart from the rest of the dialog.
    ui.tilangAds = tilang.video->gameObject();
    const Payment toll = AddPayment(ui, root, "TollDialog", game::texts::kTollTitle, game::texts::kTollMessage,
                                    game::texts::kPay, &game::UIManager::BayarToll, &game::UIManager::ShowRewardsTollPayment);
    ui.tollPaymentGo = *toll.dialog;
    ui.tollLabel = *toll.amount;
    ui.tollAds = toll.video->gameObject();
    const Payment fuel = AddPayment(ui, root, "EmptyFuelDialog", game::texts::kEmptyFuelTitle, game::texts::kEmptyFuelMessage,
                                    game::texts::kBuy, &game::UIManager::BuyEmptyFuel, &game::UIManager::ShowRewardsEmptyFuel);
    ui.emptyFuelGo = *fuel.dialog;
    ui.emptyFuelPriceLabel = *fuel.amount;
    // Comes last, when all four dialogs already stand under root, which is all this call is given.
    AddAutopilotDialogAnswers(root);
}

}  // namespace scenes

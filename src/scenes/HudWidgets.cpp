/*
 * Assembles UI objects in code: each builder makes or extends a game object and returns a
 * reference to it or to the component the caller is likely to adjust. Widget and Fill create a
 * placed child object, Picture and Label put one graphic on an existing object, and the button and
 * toggle builders combine these. Nothing is remembered between calls, so later access goes through
 * the returned reference or through a child's name, as IconOf does.
 */
#include "scenes/HudWidgets.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/LocalizedText.h"

namespace scenes::hud {

namespace {

constexpr float kIconShare = 0.62f;     // the icon's share of its button's face
constexpr float kCaptionHeight = 18.0f;
constexpr int kCaptionFontSize = 14;
constexpr int kToggleFontSize = 20;
constexpr int kTextButtonFontSize = 22;
const eng::Color kCaptionColour{1.0f, 1.0f, 1.0f, 0.92f};
const eng::Color kBoxColour{0.22f, 0.25f, 0.3f, 1.0f};
const eng::Color kCheckColour{0.3f, 0.85f, 0.4f, 1.0f};

}  // namespace

eng::GameObject& Widget(const char* name, eng::GameObject& parent, const Place& place) {
    eng::GameObject& o = eng::GameObject::Create(name, &parent.transform());
    auto& rect = o.AddComponent<eng::RectTransform>();
    // Both anchors get the same point, so the widget doesn't stretch with its parent and sizeDelta
    // below is its actual size.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return o;
}

// The widget must already have a RectTransform, as those from Widget and Fill do: the result is
// dereferenced without a check.
eng::RectTransform& RectOf(eng::GameObject& widget) { return *widget.GetComponent<eng::RectTransform>(); }

eng::GameObject& Fill(const char* name, eng::GameObject& parent) {
    eng::GameObject& o = eng::GameObject::Create(name, &parent.transform());
    auto& rect = o.AddComponent<eng::RectTransform>();
    rect.Stretch();
    // With the anchors spread over the parent, sizeDelta is the difference from the parent's size,
    // so zero makes the edges meet.
    rect.sizeDelta = {0.0f, 0.0f};
    return o;
}

eng::Image& Picture(eng::GameObject& widget, game::HudIcon icon, eng::Color colour) {
    auto& image = widget.AddComponent<eng::Image>();
    image.sprite = game::HudIcons::Get(icon);
    image.color = colour;
    image.preserveAspect = true;
    return image;
}

eng::Text& Label(eng::GameObject& widget, const std::string& text, int fontSize, eng::Color colour) {
    auto& label = widget.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = eng::TextAnchor::MiddleCenter;
    label.color = colour;
    // Markup characters show as plain text by default; a caller that needs coloured parts turns
    // this on through the returned label, as the shortage message does.
    label.richText = false;
    label.wrap = false;
    return label;
}

eng::Text& Label(eng::GameObject& widget, const game::TextPair& text, int fontSize, eng::Color colour) {
    // The Text is made empty and must exist on the widget before LocalizedText joins it, which
    // then takes charge of the wording from the pair.
    eng::Text& label = Label(widget, std::string(), fontSize, colour);
    game::LocalizedText::Add(widget, text);
    return label;
}

eng::Button& IconButton(const char* name, eng::GameObject& parent, const Place& place, game::HudIcon icon,
                        const game::TextPair* caption, std::function<void()> onClick, IconButtonStyle style) {
    eng::GameObject& o = Widget(name, parent, place);
    auto& face = o.AddComponent<eng::Image>();
    face.sprite = game::HudIcons::Get(style.face);
    face.color = style.faceColour;
    auto& button = o.AddComponent<eng::Button>();
    button.targetGraphic = face;
    if (onClick) button.onClick.AddPersistent(std::move(onClick));
    // The default anchor and pivot centre the icon on the face. A 100 by 100 button gets an icon
    // of 62 by 62.
    eng::GameObject& iconObject = Widget("Icon", o, {.size = place.size * kIconShare});
    // The icon ignores presses so that they land on the face, which is the button's target
    // graphic.
    Picture(iconObject, icon, style.iconColour).raycastTarget = false;
    if (caption) {
        // The caption's top edge hangs 2 units below the face's bottom edge, and it is 24 units
        // wider than the button: 76 for a button of 52.
        eng::GameObject& c = Widget("Caption", o, {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -2.0f},
                                                   .size = {place.size.x + 24.0f, kCaptionHeight}});
        Label(c, *caption, kCaptionFontSize, kCaptionColour);
    }
    return button;
}

// Works only on buttons made by IconButton, since it looks up the child by the name "Icon" and
// dereferences the result unchecked. Renaming that child means changing this too.
eng::Image& IconOf(eng::Button& button) {
    return *button.transform().Find("Icon")->gameObject().GetComponent<eng::Image>();
}

eng::Button& TextButton(const char* name, eng::GameObject& parent, const Place& place, const game::TextPair& text,
                        eng::Color faceColour, std::function<void()> onClick) {
    eng::GameObject& o = Widget(name, parent, place);
    auto& face = o.AddComponent<eng::Image>();
    face.sprite = game::HudIcons::Get(game::HudIcon::SquareFace);
    face.color = faceColour;
    auto& button = o.AddComponent<eng::Button>();
    button.targetGraphic = face;
    if (onClick) button.onClick.AddPersistent(std::move(onClick));
    auto& label = Label(Fill("Label", o), text, kTextButtonFontSize, eng::Color::White());
    label.fontStyle = eng::FontStyle::Bold;
    label.raycastTarget = false;
    return button;
}

eng::Toggle& LabelledToggle(const char* name, eng::GameObject& parent, const Place& place, const game::TextPair& label,
                            eng::ToggleGroup* group, std::function<void(bool)> onChange) {
    eng::GameObject& o = Widget(name, parent, place);
    // The box is a square as high as the row, and everything else is measured from it. A place of
    // 200 by 40 gives a box of 40, a check mark of 24, and a label starting at 50 that is 150
    // wide.
    const float box = place.size.y;
    eng::GameObject& boxObject = Widget("Box", o, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .size = {box, box}});
    auto& boxImage = Picture(boxObject, game::HudIcon::SquareFace, kBoxColour);
    eng::GameObject& check = Widget("Check", boxObject, {.size = {box * 0.6f, box * 0.6f}});
    auto& checkImage = Picture(check, game::HudIcon::SquareFace, kCheckColour);
    checkImage.raycastTarget = false;
    eng::GameObject& text = Widget("Label", o, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f},
                                                .position = {box + 10.0f, 0.0f}, .size = {place.size.x - box - 10.0f, box}});
    Label(text, label, kToggleFontSize, eng::Color::White()).alignment = eng::TextAnchor::MiddleLeft;
    // The whole row takes presses, not only the box.
    auto& row = o.AddComponent<eng::Image>();
    row.color = eng::Color(0.0f, 0.0f, 0.0f, 0.0f);
    auto& toggle = o.AddComponent<eng::Toggle>();
    // Press feedback goes to the visible box, because the row's own image is fully transparent;
    // the check mark is what shows the on state.
    toggle.targetGraphic = boxImage;
    toggle.graphic = checkImage;
    if (group) toggle.SetGroup(group);
    toggle.SetIsOnWithoutNotify(false);
    // The handler is attached last, after the group and the initial off state are set, so building
    // the toggle can't call onChange.
    if (onChange) toggle.onValueChanged.AddPersistent(std::move(onChange));
    return toggle;
}

}  // namespace scenes::hud

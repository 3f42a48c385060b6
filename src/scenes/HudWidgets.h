#pragma once
// Small builders for the driving screen's widgets: a placed rectangle, a
// picture, a label in both languages, a round or square icon button with a
// caption, a text button, and a labelled on/off toggle.
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "ui/HudIcons.h"
#include "ui/LocalizationManager.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace eng

namespace scenes::hud {

// Where a widget sits in its parent: one anchor point, the pivot, the offset and the size.
struct Place {
    eng::Vector2 anchor{0.5f, 0.5f};
    eng::Vector2 pivot{0.5f, 0.5f};
    eng::Vector2 position{0.0f};
    eng::Vector2 size{100.0f, 100.0f};
};

eng::GameObject& Widget(const char* name, eng::GameObject& parent, const Place& place);
eng::RectTransform& RectOf(eng::GameObject& widget);
// A widget covering its whole parent.
eng::GameObject& Fill(const char* name, eng::GameObject& parent);
eng::Image& Picture(eng::GameObject& widget, game::HudIcon icon, eng::Color colour);
eng::Text& Label(eng::GameObject& widget, const std::string& text, int fontSize, eng::Color colour);
eng::Text& Label(eng::GameObject& widget, const game::TextPair& text, int fontSize, eng::Color colour);

struct IconButtonStyle {
    game::HudIcon face = game::HudIcon::SquareFace;
    eng::Color faceColour{0.1f, 0.12f, 0.16f, 0.85f};
    eng::Color iconColour = eng::Color::White();
};
// A button with its face, its icon (child "Icon") and, when `caption` is given,
// a caption under it (child "Caption"); `onClick` is its scene-wired action.
eng::Button& IconButton(const char* name, eng::GameObject& parent, const Place& place, game::HudIcon icon,
                        const game::TextPair* caption, std::function<void()> onClick, IconButtonStyle style = {});
eng::Image& IconOf(eng::Button& button);

// A button with a face of `faceColour` and its text (child "Label") in the
// player's language; `onClick` is its scene-wired action.
eng::Button& TextButton(const char* name, eng::GameObject& parent, const Place& place, const game::TextPair& text,
                        eng::Color faceColour, std::function<void()> onClick);

// A check box with its label beside it; `group` (may be none) makes it one of a set.
eng::Toggle& LabelledToggle(const char* name, eng::GameObject& parent, const Place& place, const game::TextPair& label,
                            eng::ToggleGroup* group, std::function<void(bool)> onChange);

}  // namespace scenes::hud

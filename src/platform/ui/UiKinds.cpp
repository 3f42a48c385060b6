// The widgets a scene can build from data: canvases, rect transforms, texts,
// images, buttons, toggles, sliders and widget groups, with their action
// lists. Sprites and fonts are made in code and have no names yet.
#include "platform/ui/UiKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace eng {

namespace {

// Registers T with the fields common to graphics, then hands back the builder so the caller can
// chain T's own. The member pointers belong to Graphic, so T has to derive from it. The chain's
// result is dropped and `kind` is returned, which relies on Field recording through the builder
// and not just in what it returns.
template <class T>
KindBuilder<T> Graphics(std::string_view name) {
    auto kind = ComponentKinds::Register<T>(name);
    kind.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    return kind;
}

// Same pattern for controls, with Selectable as the required base. A field added here reaches
// Button, Toggle and Slider at once.
template <class T>
KindBuilder<T> Control(std::string_view name) {
    auto kind = ComponentKinds::Register<T>(name);
    kind.Field("interactable", &Selectable::interactable).Field("targetGraphic", &Selectable::targetGraphic);
    return kind;
}

}  // namespace

void RegisterUiKinds() {
    ComponentKinds::Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
    // Data gives just the inputs of the layout. The resulting rectangle is worked out from them
    // and the parent's frame by FrameIn, as the raycaster does on its way down.
    ComponentKinds::Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("ignoreLayout", &RectTransform::ignoreLayout);
    // The raycaster reads blocksRaycasts and ignoreParentGroups but not interactable, so a group
    // that is not interactable still takes the hit and covers what lies behind it.
    ComponentKinds::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Position alone ties the enum names to the enumerators: counted from 0, MiddleCenter is at 4
    // and LowerRight at 8. A name put in the middle would shift those after it.
    Graphics<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                "LowerCenter", "LowerRight"})
        .Field("fontStyle", &Text::fontStyle, {"Normal", "Bold", "Italic", "BoldAndItalic"})
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
    Graphics<Image>("Image")
        .Field("type", &Image::type, {"Simple", "Filled"})
        .Field("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial360"})
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    Control<Button>("Button").Field("onClick", &Button::onClick).OperationBy<>("Press", [](Button& b) { b.Press(); });
    // isOn is a property because its state sits behind accessors. Writing it uses the setter
    // without notification, so giving a toggle its state from data is kept apart from the SetIsOn
    // operation, which is the call for actions.
    Control<Toggle>("Toggle")
        .Field("graphic", &Toggle::graphic)
        .Property<bool>("isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); })
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
    // `value` follows the same split as a toggle's isOn: the property writes without notification,
    // the SetValue operation goes through the ordinary setter.
    Control<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
        .Property<float>("value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
}

}  // namespace eng

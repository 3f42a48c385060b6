#pragma once
// A text entry. The runtime types into the focused field (AppendText,
// Backspace, Submit); pressing the field focuses it. Every change runs
// onValueChanged; ending the edit (Submit, focus lost) runs onEndEdit with
// the final text. contentType filters what may be typed.
#include <string>
#include <string_view>

#include "platform/engine/ActionList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace eng {

enum class InputContentType : uint8_t { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password, Pin };

class InputField : public Selectable {
public:
    InputContentType contentType = InputContentType::Standard;
    int32_t characterLimit = 0;  // 0: no limit; counts UTF-8 characters
    ActionListOf<const std::string&> onValueChanged;
    ActionListOf<const std::string&> onEndEdit;
    Ref<Text> textComponent;  // shows the text (dots for Password and Pin)
    Ref<Graphic> placeholder;  // shown while the text is empty

    const std::string& text() const { return text_; }
    // Replaces the text (filtered and cut to the limit); runs onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused() == this; }
    static InputField* focused();
    void ActivateInputField();
    // Ends the edit: runs onEndEdit when the field was focused.
    void DeactivateInputField();

    // Typing, fed by the runtime to the focused field. Characters the content type does not take are dropped.
    void AppendText(std::string_view utf8);
    void Backspace();
    void Submit() { DeactivateInputField(); }

    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    std::string Filter(std::string_view in, std::string_view existing) const;
    void Set(std::string text, bool notify);
    void Show();

    std::string text_;
    static inline InputField* focused_ = nullptr;
};

}  // namespace eng

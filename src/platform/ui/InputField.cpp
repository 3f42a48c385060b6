/*
 * Holds the text of an entry field and the single focus shared by all fields. Typed or assigned
 * text goes through Filter, then Set, which stores it, refreshes the display through Show and runs
 * onValueChanged if asked. Focus moves through ActivateInputField and DeactivateInputField, and
 * the latter reports the final text.
 */
#include "platform/ui/InputField.h"

#include <cctype>

namespace eng {

namespace {

// Length of the UTF-8 sequence starting with byte c (1 for stray bytes, so bad input cannot stall).
size_t SeqLen(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    // Bytes from 0xF8 up fail the test above and get 1 here; continuation bytes, 0x80 to 0xBF,
    // reach the last return.
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

size_t CountChars(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += SeqLen(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

bool IsDigit(std::string_view ch) { return ch.size() == 1 && std::isdigit(static_cast<unsigned char>(ch[0])); }
bool IsAsciiAlnum(std::string_view ch) { return ch.size() == 1 && std::isalnum(static_cast<unsigned char>(ch[0])); }

}  // namespace

InputField* InputField::focused() { return focused_; }

// Returns the part of `in` that may follow `existing`, dropping refused characters and stopping at
// the limit. The minus sign and the dot are judged against both texts together: "-5.2.1" typed
// into an empty DecimalNumber field gives "-5.21". Callers that replace the text pass an empty
// `existing`.
std::string InputField::Filter(std::string_view in, std::string_view existing) const {
    std::string out;
    size_t chars = CountChars(existing);
    bool hasDot = existing.find('.') != std::string_view::npos;
    for (size_t i = 0; i < in.size();) {
        // A sequence cut short at the end of the input is limited to the bytes that remain.
        size_t len = std::min(SeqLen(static_cast<unsigned char>(in[i])), in.size() - i);
        std::string_view ch = in.substr(i, len);
        i += len;
        if (characterLimit > 0 && chars >= static_cast<size_t>(characterLimit)) break;
        bool first = existing.empty() && out.empty();
        bool ok = false;
        switch (contentType) {
            case InputContentType::Standard:
            case InputContentType::Password:
                // Drops control characters, line breaks and tabs included; multi-byte characters
                // pass.
                ok = !(ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) && ch != "\x7f";
                break;
            case InputContentType::IntegerNumber:
                ok = IsDigit(ch) || (ch == "-" && first);
                break;
            case InputContentType::DecimalNumber:
                ok = IsDigit(ch) || (ch == "-" && first) || (ch == "." && !hasDot);
                if (ch == ".") hasDot = true;
                break;
            case InputContentType::Alphanumeric:
                ok = IsAsciiAlnum(ch);
                break;
            case InputContentType::EmailAddress:
                ok = IsAsciiAlnum(ch) ||
                     (ch.size() == 1 && std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(ch[0]) != std::string_view::npos);
                break;
            case InputContentType::Pin:
                ok = IsDigit(ch);
                break;
        }
        if (!ok) continue;
        out.append(ch);
        ++chars;
    }
    return out;
}

void InputField::SetText(std::string_view text) { Set(Filter(text, {}), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(Filter(text, {}), false); }

void InputField::Set(std::string text, bool notify) {
    // Unchanged text stops here, so it causes no event. Otherwise the text is stored and shown
    // before the handlers run, and they see the new state.
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
    if (!IsInteractable()) return;
    std::string added = Filter(utf8, text_);
    if (added.empty()) return;
    Set(text_ + added, true);
}

void InputField::Backspace() {
    if (!IsInteractable() || text_.empty()) return;
    // Steps back over continuation bytes to remove a whole character: "aé" is 61 C3 A9, so cut
    // goes from 2 to 1 and "a" remains.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    Set(text_.substr(0, cut), true);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_ == this) return;
    // The old field ends its edit first, so its onEndEdit runs before this one holds the focus.
    if (focused_) focused_->DeactivateInputField();
    focused_ = this;
}

void InputField::DeactivateInputField() {
    if (focused_ != this) return;
    // Focus is cleared before the call, so a handler that ends the edit again returns at once and
    // onEndEdit does not repeat.
    focused_ = nullptr;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent& e) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // Only drops the shared pointer, which must not outlive the field; no onEndEdit runs from
    // here.
    if (focused_ == this) focused_ = nullptr;
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated each frame so that direct changes to contentType, textComponent or placeholder show
    // up too.
    Show();
}

void InputField::Show() {
    if (Graphic* p = placeholder.get())
        if (p->enabled() != text_.empty()) p->SetEnabled(text_.empty());
    Text* t = textComponent.get();
    if (!t) return;
    bool hidden = contentType == InputContentType::Password || contentType == InputContentType::Pin;
    if (!hidden) {
        if (t->text != text_) t->text = text_;
        return;
    }
    // One asterisk per character, not per byte, so the mask has the length the user typed. It is
    // rewritten only if the length differs or something other than an asterisk is there.
    size_t n = CountChars(text_);
    if (t->text.size() != n || t->text.find_first_not_of('*') != std::string::npos) t->text.assign(n, '*');
}

}  // namespace eng

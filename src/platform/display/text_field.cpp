/*
 * Keeps one line of typed text and redraws a label and a caret from it. Changes to the text, the
 * placeholder or the focus end in refresh(), which derives what is shown from text_, options_ and
 * the focus held by the shared Input. Taking the focus registers the field with Input as receiver,
 * and keys and text then arrive through receiveText and receiveKey. Events go out through tell(),
 * after the refresh, so a listener finds the label already up to date.
 */
#include "platform/display/text_field.hpp"

#include <algorithm>
#include <utility>

#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"

namespace platform {
namespace {

constexpr Color placeholderGrey{0.6, 0.6, 0.6, 1};
constexpr double padding = 10;

// Typed text that is one line: control characters (a pasted line break among them) are left out.
std::string oneLine(const std::string& text) {
    std::string out;
    // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would compare as
    // negative and be dropped.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= ' ' && c != 127) out += c;
    return out;
}

// Takes the first byte whatever it is, then the continuation bytes (10xxxxxx) after it: from C3 A9
// 61, end reaches 2 and 61 stays. The min covers an empty text.
void dropFirstCharacter(std::string& text) {
    std::size_t end = 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    text.erase(0, std::min(end, text.size()));
}

}  // namespace

// Pops from the back until a byte that is no continuation byte has gone: 61 C3 A9 loses A9, then
// C3, and keeps 61.
void dropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) return;  // the lead byte of the character is gone
    }
}

// text_ reads options_.text, as the parameter has been moved from by then; this relies on options_
// being declared before text_.
TextField::TextField(Stage& stage, Input& input, Options options)
    : Group(stage), input_(input), options_(std::move(options)), text_(oneLine(options_.text)) {
    background_ = stage.create<Rect>(this, options_.width, options_.height);
    background_->setFill(options_.background);
    label_ = stage.create<Text>(this, Text::Options{.text = {},
                                                    .font = options_.font,
                                                    .fontSize = options_.fontSize,
                                                    .width = 0,
                                                    .height = 0,
                                                    .align = options_.align});
    caret_ = stage.create<Rect>(this, 3, options_.fontSize);
    caret_->setFill(options_.textColor);
    caret_->setVisible(false);
    background_->setTouchListener([this](const TouchEvent& event) {
        if (event.phase == TouchPhase::began) focus();
        return true;
    });
    // Comes last, because refresh() uses both label_ and caret_.
    refresh();
}

TextField::~TextField() = default;

void TextField::kill() {
    // The focus dies with the object without a word: its listener's owner may be gone too.
    listener_ = nullptr;
    Group::kill();
}

void TextField::setText(const std::string& text) {
    text_ = oneLine(text);
    refresh();
}

void TextField::setPlaceholder(std::string placeholder) {
    options_.placeholder = std::move(placeholder);
    refresh();
}

// Without an owner the listener is called unconditionally; with one, tell() falls silent once the
// owner is no longer alive.
void TextField::setListener(TextFieldListener listener, std::optional<LifeToken> owner) {
    listener_ = std::move(listener);
    listenerOwner_ = std::move(owner);
}

void TextField::focus() {
    if (!alive() || hasFocus()) return;
    // Set before refresh(), which asks input_ whether to show the caret.
    input_.setTextFocus(this, this);
    refresh();
    tell(TextFieldPhase::began);
}

void TextField::blur() {
    // The check keeps a blur of this field from taking the focus off another one.
    if (hasFocus()) input_.setTextFocus(nullptr, nullptr);
}

bool TextField::hasFocus() const {
    return alive() && input_.textFocus() == this;
}

void TextField::receiveText(const std::string& text) {
    const auto typed = oneLine(text);
    if (typed.empty()) return;
    text_ += typed;
    refresh();
    tell(TextFieldPhase::editing);
}

bool TextField::receiveKey(const KeyEvent& event) {
    const bool ours =
        event.name == "deleteBack" || event.name == "enter" || event.name == "escape" || event.name == "back";
    // The other phases of the field's own keys are claimed too, but do nothing.
    if (!ours || event.phase != KeyPhase::down) return ours;
    if (event.name == "deleteBack") {
        if (text_.empty()) return true;
        dropLastCharacter(text_);
        refresh();
        tell(TextFieldPhase::editing);
    } else if (event.name == "enter") {
        tell(TextFieldPhase::submitted);
    } else {
        blur();
    }
    return true;
}

void TextField::focusLost() {
    refresh();
    tell(TextFieldPhase::ended);
}

// Positions count from the field's centre. With width 300, inner is 140 and the text may be 280
// wide; a left-aligned text 100 wide gets x = -90, ends at -40 and has its caret at -38.
void TextField::refresh() {
    const bool empty = text_.empty();
    const double inner = options_.width / 2 - padding;
    // A text longer than the field shows its end, where the typing is.
    std::string shown = empty ? options_.placeholder : text_;
    label_->setText(shown);
    // Only the copy is shortened, and the label is laid out again after each character to measure
    // it; text_ stays whole.
    while (label_->width() > 2 * inner && !shown.empty()) {
        dropFirstCharacter(shown);
        label_->setText(shown);
    }
    label_->setFill(empty ? placeholderGrey : options_.textColor);
    double x = 0;
    if (options_.align == TextAlign::left) x = -inner + label_->width() / 2;
    if (options_.align == TextAlign::right) x = inner - label_->width() / 2;
    label_->setPosition(x, 0);
    const bool focused = input_.textFocus() == this;
    caret_->setVisible(focused);
    // The caret stands after the text, or where the text would begin.
    const double end = empty ? (options_.align == TextAlign::left    ? -inner
                                : options_.align == TextAlign::right ? inner
                                                                     : 0)
                             : x + label_->width() / 2;
    caret_->setPosition(end + 2, 0);
}

void TextField::tell(TextFieldPhase phase) {
    if (!listener_ || (listenerOwner_ && !listenerOwner_->alive())) return;
    auto listener = listener_;  // it may replace itself
    listener(TextFieldEvent{phase, text_});
}

}  // namespace platform

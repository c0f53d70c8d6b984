#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text_layout.hpp"
#include "platform/input/input.hpp"

namespace platform {

class Rect;
class Text;

enum class TextFieldPhase { began, editing, submitted, ended };

// What a text field tells its listener: focus gained ("began"), the text changed ("editing"),
// the enter key ("submitted"), focus lost ("ended"), each with the text as it stands.
struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::began;
    std::string text;
};

using TextFieldListener = std::function<void(const TextFieldEvent&)>;

// A one-line editable text on a background, centred on its position. A touch on it gives it the
// text focus; typed text is added at the end, the delete key takes off the last character, enter
// submits and keeps the focus, escape or the back key lets it go, and so does a touch elsewhere.
// The placeholder shows, greyed, while the text is empty.
class TextField final : public Group, private TextReceiver {
  public:
    struct Options {
        std::string text;
        std::string placeholder;
        std::string font = "system";
        double fontSize = 40;
        double width = 300;
        double height = 50;
        TextAlign align = TextAlign::center;
        Color textColor{0, 0, 0, 1};
        Color background{1, 1, 1, 1};
    };

    TextField(Stage& stage, Input& input, Options options);
    ~TextField() override;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Sets the text without an "editing" event.
    void setText(const std::string& text);
    [[nodiscard]] const std::string& placeholder() const { return options_.placeholder; }
    void setPlaceholder(std::string placeholder);

    void setListener(TextFieldListener listener, std::optional<LifeToken> owner = std::nullopt);

    void focus();
    void blur();
    [[nodiscard]] bool hasFocus() const;

    // The shown label (the text or the placeholder), for tests and the driver.
    [[nodiscard]] const Text& label() const { return *label_; }

  protected:
    void kill() override;

  private:
    void receiveText(const std::string& text) override;
    bool receiveKey(const KeyEvent& event) override;
    void focusLost() override;
    void refresh();
    void tell(TextFieldPhase phase);

    Input& input_;
    Options options_;
    std::string text_;
    Rect* background_ = nullptr;
    Text* label_ = nullptr;
    Rect* caret_ = nullptr;
    TextFieldListener listener_;
    std::optional<LifeToken> listenerOwner_;
};

// Removes the last UTF-8 character of a text (nothing when empty).
void dropLastCharacter(std::string& text);

}  // namespace platform

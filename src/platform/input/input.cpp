#include "platform/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "platform/display/stage.hpp"
#include "platform/input/hit_list.hpp"
#include "platform/input/tap_rules.hpp"

namespace platform {
namespace {

struct RawTouch {
    TouchPhase phase;
    int id;
    Point point;
};
struct RawCancel {};
using Raw = std::variant<RawTouch, RawCancel, KeyEvent, AppEvent, TextEvent>;

struct Finger {
    Point start;
    Point last;
    double startTime = 0;
    bool strayed = false;  // went farther than a tap allows
    Ref<DisplayObject> focus;
};

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Sends the event down the list until a handler takes it. Removed objects are skipped, and each
// handler is called from a copy, so it may replace or remove itself.
template <typename Event, typename GetListener>
void propagate(const std::vector<Ref<DisplayObject>>& list, Event event, GetListener listenerOf) {
    for (const auto& ref : list) {
        DisplayObject* object = ref.get();
        if (object == nullptr) continue;
        auto listener = listenerOf(*object);
        if (!listener) continue;
        event.target = object;
        if (listener(event)) return;
    }
}

// Keeps only the last "moved" of each finger between its other events, so handlers see at most
// one move per finger a frame, at the newest position.
std::vector<Raw> coalesce(std::vector<Raw> queue) {
    std::vector<Raw> out;
    std::map<int, std::size_t> pendingMove;
    for (auto& raw : queue) {
        if (auto* touch = std::get_if<RawTouch>(&raw)) {
            if (touch->phase == TouchPhase::moved) {
                if (auto it = pendingMove.find(touch->id); it != pendingMove.end()) {
                    std::get<RawTouch>(out[it->second]).point = touch->point;
                    continue;
                }
                pendingMove[touch->id] = out.size();
            } else {
                pendingMove.erase(touch->id);
            }
        } else if (std::holds_alternative<RawCancel>(raw)) {
            pendingMove.clear();
        }
        out.push_back(std::move(raw));
    }
    return out;
}

}  // namespace

struct Input::Impl {
    explicit Impl(Stage& s) : stage(s) {}

    struct KeyEntry {
        int id;
        KeyListener listener;
        LifeToken owner;
    };
    struct AppEntry {
        int id;
        AppListener listener;
        LifeToken owner;
    };

    Stage& stage;
    std::vector<Raw> queue;
    std::map<int, Finger> fingers;
    std::vector<KeyEntry> keyListeners;
    std::vector<AppEntry> appListeners;
    int nextListenerId = 1;
    double now = 0;
    // The last tap, to count a series of taps in one place.
    Point lastTapAt;
    double lastTapTime = -1e9;
    int lastTapCount = 0;
    Ref<DisplayObject> textFocus;
    TextReceiver* textReceiver = nullptr;

    TextReceiver* liveReceiver() const { return textFocus ? textReceiver : nullptr; }
    void blurUnless(Point point);

    void deliver(const RawTouch& raw);
    void deliverTouch(Finger& finger, TouchPhase phase, int id, Point point);
    void sendTap(Point point);
    void cancelAll();
    void deliverKey(const KeyEvent& event);
    void deliverApp(AppEvent event);
};

void Input::Impl::deliver(const RawTouch& raw) {
    auto it = fingers.find(raw.id);
    if (raw.phase == TouchPhase::began) {
        if (it != fingers.end()) return;  // already down: a repeated press changes nothing
        blurUnless(raw.point);
        it = fingers.emplace(raw.id, Finger{raw.point, raw.point, now, false, {}}).first;
    } else if (it == fingers.end()) {
        return;  // a finger that is not down has nothing to say
    }
    Finger& finger = it->second;
    finger.last = raw.point;
    if (distance(raw.point, finger.start) > tapSlop) finger.strayed = true;
    deliverTouch(finger, raw.phase, raw.id, raw.point);
    if (raw.phase == TouchPhase::ended || raw.phase == TouchPhase::cancelled) {
        // Handlers only queue input, so the finger is still there; its focus ends with it.
        const bool tap = raw.phase == TouchPhase::ended && !finger.strayed && now - finger.startTime <= tapMaxMs;
        fingers.erase(it);
        if (tap) sendTap(raw.point);
    }
}

void Input::Impl::blurUnless(Point point) {
    DisplayObject* focused = textFocus.get();
    if (focused == nullptr) return;
    for (const auto& ref : hitList(stage.root(), point))
        if (ref.get() == focused) return;
    TextReceiver* receiver = textReceiver;
    textFocus = nullptr;
    textReceiver = nullptr;
    receiver->focusLost();
}

void Input::Impl::deliverTouch(Finger& finger, TouchPhase phase, int id, Point point) {
    TouchEvent event{phase, id, point.x, point.y, finger.start.x, finger.start.y, now, nullptr};
    // Without a live focus every event is hit-tested afresh.
    const auto list = finger.focus ? withAncestors(*finger.focus) : hitList(stage.root(), point);
    propagate(list, event, [](const DisplayObject& o) { return o.touchListener(); });
}

void Input::Impl::sendTap(Point point) {
    const bool series = now - lastTapTime <= doubleTapMs && distance(point, lastTapAt) <= doubleTapSlop;
    lastTapCount = series ? lastTapCount + 1 : 1;
    lastTapAt = point;
    lastTapTime = now;
    TapEvent event{point.x, point.y, lastTapCount, nullptr};
    propagate(hitList(stage.root(), point), event, [](const DisplayObject& o) { return o.tapListener(); });
}

void Input::Impl::cancelAll() {
    // Handlers may start new touches or cancel again, so the fingers are taken out first.
    auto down = std::move(fingers);
    fingers.clear();
    for (auto& [id, finger] : down) deliverTouch(finger, TouchPhase::cancelled, id, finger.last);
}

void Input::Impl::deliverKey(const KeyEvent& event) {
    if (TextReceiver* receiver = liveReceiver(); receiver != nullptr && receiver->receiveKey(event)) return;
    const auto current = keyListeners;
    for (auto entry = current.rbegin(); entry != current.rend(); ++entry) {
        if (!entry->owner.alive()) continue;
        const bool stillThere = std::ranges::any_of(keyListeners, [&](const KeyEntry& e) { return e.id == entry->id; });
        if (stillThere && entry->listener && entry->listener(event)) return;
    }
}

void Input::Impl::deliverApp(AppEvent event) {
    const auto current = appListeners;
    for (const auto& entry : current) {
        if (!entry.owner.alive()) continue;
        const bool stillThere = std::ranges::any_of(appListeners, [&](const AppEntry& e) { return e.id == entry.id; });
        if (stillThere && entry.listener) entry.listener(event);
    }
}

Input::Input(Stage& stage) : impl_(std::make_unique<Impl>(stage)) {}
Input::~Input() = default;

void Input::touchDown(int id, Point content) {
    impl_->queue.emplace_back(RawTouch{TouchPhase::began, id, content});
}
void Input::touchMove(int id, Point content) {
    impl_->queue.emplace_back(RawTouch{TouchPhase::moved, id, content});
}
void Input::touchUp(int id, Point content) {
    impl_->queue.emplace_back(RawTouch{TouchPhase::ended, id, content});
}
void Input::cancelTouches() {
    impl_->queue.emplace_back(RawCancel{});
}
void Input::key(KeyEvent event) {
    impl_->queue.emplace_back(std::move(event));
}
void Input::app(AppEvent event) {
    impl_->queue.emplace_back(event);
}
void Input::text(std::string utf8) {
    impl_->queue.emplace_back(TextEvent{std::move(utf8)});
}

void Input::dispatch(double nowMs) {
    impl_->now = nowMs;
    // What handlers queue meanwhile waits for the next frame.
    const auto events = coalesce(std::exchange(impl_->queue, {}));
    for (const auto& raw : events) {
        if (const auto* touch = std::get_if<RawTouch>(&raw)) {
            impl_->deliver(*touch);
        } else if (std::holds_alternative<RawCancel>(raw)) {
            impl_->cancelAll();
        } else if (const auto* key = std::get_if<KeyEvent>(&raw)) {
            impl_->deliverKey(*key);
        } else if (const auto* typed = std::get_if<TextEvent>(&raw)) {
            if (TextReceiver* receiver = impl_->liveReceiver()) receiver->receiveText(typed->text);
        } else {
            impl_->deliverApp(std::get<AppEvent>(raw));
        }
    }
    std::erase_if(impl_->keyListeners, [](const auto& e) { return !e.owner.alive(); });
    std::erase_if(impl_->appListeners, [](const auto& e) { return !e.owner.alive(); });
}

void Input::setFocus(DisplayObject* object, int id) {
    auto it = impl_->fingers.find(id);
    if (it == impl_->fingers.end()) return;
    it->second.focus = Ref<DisplayObject>(object);
}

void Input::setTextFocus(DisplayObject* object, TextReceiver* receiver) {
    TextReceiver* previous = impl_->liveReceiver();
    if (object == impl_->textFocus.get() && receiver == previous) return;
    impl_->textFocus = object != nullptr && receiver != nullptr ? Ref<DisplayObject>(object) : Ref<DisplayObject>();
    impl_->textReceiver = impl_->textFocus ? receiver : nullptr;
    if (previous != nullptr && previous != impl_->textReceiver) previous->focusLost();
}

DisplayObject* Input::textFocus() const {
    return impl_->textFocus.get();
}

DisplayObject* Input::focus(int id) const {
    auto it = impl_->fingers.find(id);
    return it == impl_->fingers.end() ? nullptr : it->second.focus.get();
}

int Input::fingersDown() const {
    return static_cast<int>(impl_->fingers.size());
}

int Input::addKeyListener(LifeToken owner, KeyListener listener) {
    const int id = impl_->nextListenerId++;
    impl_->keyListeners.push_back({id, std::move(listener), std::move(owner)});
    return id;
}

int Input::addAppListener(LifeToken owner, AppListener listener) {
    const int id = impl_->nextListenerId++;
    impl_->appListeners.push_back({id, std::move(listener), std::move(owner)});
    return id;
}

void Input::removeListener(int id) {
    std::erase_if(impl_->keyListeners, [id](const auto& e) { return e.id == id; });
    std::erase_if(impl_->appListeners, [id](const auto& e) { return e.id == id; });
}

}  // namespace platform

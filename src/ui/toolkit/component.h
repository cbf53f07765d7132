// The base of forms, controls and menu items: a name and the events that the
// toolkit delivers to them as typed callbacks.
#pragma once

#include <functional>
#include <string>

namespace corvane::ui {

class Component;

// A click, a double click or a menu command.
using NotifyEvent = std::function<void()>;
// A character key; the handler sets `key` to 0 to consume it, so that the
// focused widget never receives it.
using KeyPressEvent = std::function<void(Component& sender, char32_t& key)>;

class Component {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const { return name_; }

    KeyPressEvent OnKeyPress;

private:
    std::string name_;
};

}  // namespace corvane::ui

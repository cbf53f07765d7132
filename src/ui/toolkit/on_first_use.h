// A secondary form that is built when it is first used: a window that stays
// hidden until a command shows it costs nothing at start-up.
#pragma once

#include <memory>

namespace corvane::ui {

template <class T>
class OnFirstUse {
public:
    T& operator*() {
        if (!form_) form_ = std::make_unique<T>();
        return *form_;
    }
    T* operator->() { return &**this; }

private:
    std::unique_ptr<T> form_;
};

}  // namespace corvane::ui

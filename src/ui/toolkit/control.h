// A control on a form: one widget that the form's layout places.
#pragma once

#include <string>

#include "component.h"

typedef struct _GtkWidget GtkWidget;

namespace corvane::ui {

class Control : public Component {
public:
    bool Focused() const;
    // A disabled control shows greyed out and takes no clicks.
    void SetEnabled(bool enabled);

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;

protected:
    Control(std::string name, GtkWidget* widget);

    // The outermost widget, the one the layout places.
    GtkWidget* Widget() const { return widget_; }

private:
    friend GtkWidget* Widget(const Control& control);
    friend GtkWidget* AccessibleWidget(const Control& control);
    // The widget that assistive technologies see as the control.
    virtual GtkWidget* AccessibleWidget() const;

    GtkWidget* widget_;
};

}  // namespace corvane::ui

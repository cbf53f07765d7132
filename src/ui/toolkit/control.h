// A control on a form: one widget that the form's layout places.
#pragma once

#include <string>

#include "component.h"

typedef struct _GtkWidget GtkWidget;

namespace corvane::ui {

class Control : public Component {
public:
    Control(std::string name, GtkWidget* widget);

    // The outermost widget, the one the layout places.
    GtkWidget* Widget() const { return widget_; }

    // The widget that assistive technologies see as the control.
    virtual GtkWidget* AccessibleWidget() const;

    void SetFocus();
    bool Focused() const;

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;

private:
    GtkWidget* widget_;
};

}  // namespace corvane::ui

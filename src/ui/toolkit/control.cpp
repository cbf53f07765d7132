/*
 * Keeps the outermost GTK widget of a control and answers for it, turning to the widget inside
 * where focus and accessibility are concerned.
 */
#include "control.h"

#include "gtk_common.h"

namespace corvane::ui {

Control::Control(std::string name, GtkWidget* widget)
    : Component(std::move(name)), widget_(widget) {
    TieToControl(widget, *this);
}

namespace {
// The widget inside a control that takes the keyboard focus, if any.
GtkWidget* FocusTarget(GtkWidget* widget) {
    // The layout places the scrolled window, but its child takes the keys, so the focus has to be
    // asked of the child.
    if (GTK_IS_SCROLLED_WINDOW(widget)) return gtk_bin_get_child(GTK_BIN(widget));
    return widget;
}
}  // namespace

GtkWidget* Control::AccessibleWidget() const { return FocusTarget(widget_); }

GtkWidget* Widget(const Control& control) { return control.widget_; }

GtkWidget* AccessibleWidget(const Control& control) { return control.AccessibleWidget(); }

bool Control::Focused() const { return gtk_widget_has_focus(FocusTarget(widget_)); }

void Control::SetEnabled(bool enabled) { gtk_widget_set_sensitive(widget_, enabled); }

}  // namespace corvane::ui

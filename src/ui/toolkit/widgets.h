// The GTK widgets behind the toolkit's forms and controls, for the toolkit's
// own files and for tests that look at what GTK shows. The windows of the
// program use the controls alone.
#pragma once

#include <gtk/gtk.h>

namespace corvane::ui {

class Control;
class Form;
class Label;
class MainMenu;
class Memo;
class MenuItem;
class Picture;

// The outermost widget of a control, the one the layout places.
GtkWidget* Widget(const Control& control);
// The widget that assistive technologies see as the control.
GtkWidget* AccessibleWidget(const Control& control);
// The widget that draws a label's text (inside its background).
GtkWidget* TextWidget(const Label& label);
// The text view inside a memo's scrolled window.
GtkWidget* TextWidget(const Memo& memo);

// A form's top-level window.
GtkWidget* Widget(const Form& form);
// The area under a form's menu bar that holds its controls.
GtkWidget* ClientArea(const Form& form);
// A form's menu bar; nothing for a form without a menu.
GtkWidget* MenuBar(const Form& form);

GtkWidget* Widget(const MenuItem& item);
// The menu bar.
GtkWidget* Widget(const MainMenu& menu);

// A picture as it is drawn: the stored image at the control's size (in
// device pixels: twice that size on a screen of GDK_SCALE=2).
GdkPixbuf* Pixbuf(const Picture& picture);

}  // namespace corvane::ui

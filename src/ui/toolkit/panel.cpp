/*
 * Wraps a layout box of the definition's size in a control.
 */
#include "panel.h"

#include "layout_box.h"

namespace corvane::ui {

Panel::Panel(const ControlDef& def)
    : Control(def.name, LayoutBoxNew(def.bounds.Width, def.bounds.Height, true)) {}

}  // namespace corvane::ui

// A main menu: the menu bar of a form, built from a table of entries.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "component.h"
#include "layout.h"

typedef struct _GtkWidget GtkWidget;

namespace corvane::ui {

class MenuItem : public Component {
public:
    explicit MenuItem(const MenuItemDef& def);

    GtkWidget* Widget() const { return widget_; }

    NotifyEvent OnClick;

private:
    friend class MainMenu;
    // The submenu of a menu of the bar, made when its first entry is added.
    GtkWidget* Submenu();

    GtkWidget* widget_;
};

class MainMenu : public Component {
public:
    MainMenu(std::string name, std::span<const MenuItemDef> items);

    // The menu bar.
    GtkWidget* Widget() const { return bar_; }
    MenuItem* Find(std::string_view name) const;

private:
    GtkWidget* bar_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace corvane::ui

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
    // An entry of a radio group joins the group of `groupWith`, another
    // radio entry, or starts one.
    explicit MenuItem(const MenuItemDef& def, MenuItem* groupWith = nullptr);
    ~MenuItem() override;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Runs from the event loop after each activation of the entry, before
    // the input that follows it.
    NotifyEvent OnClick;

    // A check or radio entry's mark; OnClick finds it already turned.
    bool Checked() const;
    // Turns a check or radio entry's mark on or off as a click would, and so
    // runs OnClick when the mark changes (of a radio group, the one turned on).
    void SetChecked(bool checked);

private:
    friend class MainMenu;
    friend GtkWidget* Widget(const MenuItem& item);
    // The submenu of a menu of the bar, made when its first entry is added.
    GtkWidget* Submenu();

    GtkWidget* widget_;
};

class MainMenu : public Component {
public:
    MainMenu(std::string name, std::span<const MenuItemDef> items);

    MenuItem* Find(std::string_view name) const;

private:
    friend GtkWidget* Widget(const MainMenu& menu);  // the menu bar

    GtkWidget* bar_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace corvane::ui

#include "menu.h"

#include <gtk/gtk.h>

#include <string_view>

#include "native.h"

namespace corvane::ui {

namespace {

constexpr std::string_view SeparatorCaption = "-";

void Activated(GtkMenuItem*, gpointer self) {
    auto& item = *static_cast<MenuItem*>(self);
    if (item.OnClick) item.OnClick();
}

}  // namespace

MenuItem::MenuItem(const MenuItemDef& def)
    : Component(def.name),
      widget_(
          def.caption == SeparatorCaption ? gtk_separator_menu_item_new()
          : def.check
              ? gtk_check_menu_item_new_with_mnemonic(MnemonicOf(Translated(def.caption)).c_str())
              : gtk_menu_item_new_with_mnemonic(MnemonicOf(Translated(def.caption)).c_str())) {
    g_signal_connect(widget_, "activate", G_CALLBACK(Activated), this);
}

bool MenuItem::Checked() const {
    return GTK_IS_CHECK_MENU_ITEM(widget_) &&
           gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget_));
}

void MenuItem::SetChecked(bool checked) {
    if (GTK_IS_CHECK_MENU_ITEM(widget_))
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget_), checked);
}

GtkWidget* MenuItem::Submenu() {
    GtkMenuItem* item = GTK_MENU_ITEM(widget_);
    if (!gtk_menu_item_get_submenu(item)) gtk_menu_item_set_submenu(item, gtk_menu_new());
    return gtk_menu_item_get_submenu(item);
}

MainMenu::MainMenu(std::string name, std::span<const MenuItemDef> items)
    : Component(std::move(name)), bar_(gtk_menu_bar_new()) {
    for (const MenuItemDef& def : items) {
        auto item = std::make_unique<MenuItem>(def);
        MenuItem* parent = def.parent ? Find(def.parent) : nullptr;
        if (def.parent && !parent) g_error("menu entry %s: no parent %s", def.name, def.parent);
        GtkWidget* shell = parent ? parent->Submenu() : bar_;
        gtk_menu_shell_append(GTK_MENU_SHELL(shell), item->widget_);
        items_.push_back(std::move(item));
    }
}

GtkWidget* Widget(const MenuItem& item) { return item.widget_; }

GtkWidget* Widget(const MainMenu& menu) { return menu.bar_; }

MenuItem* MainMenu::Find(std::string_view name) const {
    for (const auto& item : items_)
        if (item->Name() == name) return item.get();
    return nullptr;
}

}  // namespace corvane::ui

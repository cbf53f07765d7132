#include "menu.h"

#include <gtk/gtk.h>

#include <deque>
#include <string>
#include <string_view>

#include "gtk_common.h"

namespace corvane::ui {

namespace {

constexpr std::string_view SeparatorCaption = "-";

// The entries activated whose commands have not run yet, oldest first.
std::deque<MenuItem*> queued;
guint queuedSource = 0;

void RunNext() {
    MenuItem* item = queued.front();
    queued.pop_front();
    if (item->OnClick) item->OnClick();
}

gboolean RunQueued(gpointer) {
    // One command at a time: a dialog's loop inside it leaves this source
    // alone, so entries activated meanwhile wait their turn.
    if (!queued.empty()) RunNext();
    if (!queued.empty()) return G_SOURCE_CONTINUE;
    queuedSource = 0;
    return G_SOURCE_REMOVE;
}

// Input that comes after an activation goes to what the command leaves
// behind, as if the command had run at once: a queued command runs first.
void HandleEvent(GdkEvent* event, gpointer) {
    switch (event->type) {
        case GDK_KEY_PRESS:
        case GDK_KEY_RELEASE:
        case GDK_BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
            while (!queued.empty() && !gtk_grab_get_current()) RunNext();
            break;
        default: break;
    }
    gtk_main_do_event(event);
}

GtkWidget* NewItem(const MenuItemDef& def, GtkWidget* group) {
    if (def.caption == SeparatorCaption) return gtk_separator_menu_item_new();
    const std::string label = MnemonicOf(Translated(def.caption));
    if (def.radioGroup)
        return group ? gtk_radio_menu_item_new_with_mnemonic_from_widget(GTK_RADIO_MENU_ITEM(group),
                                                                         label.c_str())
                     : gtk_radio_menu_item_new_with_mnemonic(nullptr, label.c_str());
    if (def.check) return gtk_check_menu_item_new_with_mnemonic(label.c_str());
    return gtk_menu_item_new_with_mnemonic(label.c_str());
}

void Activated(GtkMenuItem* widget, gpointer self) {
    // A radio group activates the entry that a click turns off as well:
    // only the one turned on runs its command.
    if (GTK_IS_RADIO_MENU_ITEM(widget) &&
        !gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget)))
        return;
    static const bool ordered = [] {
        gdk_event_handler_set(HandleEvent, nullptr, nullptr);
        return true;
    }();
    (void)ordered;
    queued.push_back(static_cast<MenuItem*>(self));
    if (!queuedSource) queuedSource = g_idle_add(RunQueued, nullptr);
}

}  // namespace

// GTK 3 activates a menu entry for an assistive technology inside that
// client's request: a command that ran its dialog's loop there would keep the
// client from reaching the dialog. So the command runs from the event loop
// once the activation has returned (and the closed menu is redrawn), in the
// order the entries were activated.
MenuItem::MenuItem(const MenuItemDef& def, MenuItem* groupWith)
    : Component(def.name), widget_(NewItem(def, groupWith ? groupWith->widget_ : nullptr)) {
    g_signal_connect(widget_, "activate", G_CALLBACK(Activated), this);
}

MenuItem::~MenuItem() {
    std::erase(queued, this);
    if (queued.empty() && queuedSource) {
        g_source_remove(queuedSource);
        queuedSource = 0;
    }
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
        MenuItem* groupWith = nullptr;
        for (std::size_t i = 0; def.radioGroup && i < items.size() && &items[i] != &def; ++i)
            if (items[i].radioGroup && std::string_view(items[i].radioGroup) == def.radioGroup)
                groupWith = Find(items[i].name);
        auto item = std::make_unique<MenuItem>(def, groupWith);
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

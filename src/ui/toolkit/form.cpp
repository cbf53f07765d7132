#include "form.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <optional>

#include "application.h"
#include "button.h"
#include "file_path.h"
#include "gtk_common.h"
#include "label.h"
#include "layout_box.h"
#include "memo.h"
#include "native.h"
#include "panel.h"
#include "picture.h"
#include "translation.h"
#include "utf8.h"

namespace corvane::ui {

namespace {

// The character that a key event types, as a form's key handler sees it:
// BackSpace is 8, Return 13, Escape 27. Keys with Control, Alt or Super, and
// keys that type nothing (Tab, arrows, function keys), are left to GTK so
// that mnemonics, accelerators and focus moves keep working.
std::optional<char32_t> CharacterOf(const GdkEventKey& event) {
    if (event.is_modifier) return std::nullopt;
    const guint modifiers = event.state & gtk_accelerator_get_default_mod_mask();
    if (modifiers & ~GDK_SHIFT_MASK) return std::nullopt;
    switch (event.keyval) {
        case GDK_KEY_BackSpace: return 8;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter: return 13;
        case GDK_KEY_Escape: return 27;
        default: break;
    }
    const gunichar c = gdk_keyval_to_unicode(event.keyval);
    if (c == 0 || c == '\t') return std::nullopt;
    return c;
}

// The letter of a key pressed with Ctrl alone, such as 'v' for Ctrl+V.
std::optional<char> ShortcutOf(const GdkEventKey& event) {
    const guint modifiers = event.state & gtk_accelerator_get_default_mod_mask();
    if (modifiers != GDK_CONTROL_MASK) return std::nullopt;
    const guint key = gdk_keyval_to_lower(event.keyval);
    if (key < GDK_KEY_a || key > GDK_KEY_z) return std::nullopt;
    return static_cast<char>('a' + (key - GDK_KEY_a));
}

gboolean CallOnce(gpointer data) {
    auto* call = static_cast<NotifyEvent*>(data);
    (*call)();
    delete call;
    return G_SOURCE_REMOVE;
}

gboolean Mapped(GtkWidget* widget, GdkEvent*, gpointer data) {
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(Mapped), data);
    // After the map has been handled, so that the window is drawn first.
    g_idle_add(CallOnce, data);
    return FALSE;
}

// Window handlers run before mnemonics, accelerators and the focused widget.
// Return presses a focused button, Escape the cancel button; other keys go
// to the key handler of the focused control, or of the form.
gboolean KeyPressed(GtkWidget* window, GdkEventKey* event, gpointer self) {
    auto& form = *static_cast<Form*>(self);
    if (const auto letter = ShortcutOf(*event)) return form.RunShortcut(*letter);
    const auto typed = CharacterOf(*event);
    if (!typed) return FALSE;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    if (*typed == 13 && focus && GTK_IS_BUTTON(focus)) {
        gtk_widget_activate(focus);
        return TRUE;
    }
    if (*typed == 27 && form.Cancel()) return TRUE;
    Component& target = form.KeyTarget();
    if (!target.OnKeyPress) return FALSE;
    char32_t key = *typed;
    target.OnKeyPress(target, key);
    return key == 0;
}

gboolean DeleteRequested(GtkWidget*, GdkEvent*, gpointer self) {
    auto& form = *static_cast<Form*>(self);
    if (form.IsMainForm())
        gtk_main_quit();
    else
        form.Hide();
    return TRUE;  // the window lives as long as its form
}

// The local files among the URIs of a drop, and why each other URI is none.
DroppedFiles LocalFiles(GtkSelectionData* selection) {
    DroppedFiles dropped;
    gchar** uris = gtk_selection_data_get_uris(selection);
    for (gchar** uri = uris; uri && *uri; ++uri) {
        gchar* hostName = nullptr;
        GError* error = nullptr;
        const std::string path = Taken(g_filename_from_uri(*uri, &hostName, &error));
        const std::string host = Taken(hostName);
        const std::string shown = ShownName(*uri);
        if (error) {
            // GLib's own words: a fragment, an escaped NUL, not a file URI...
            dropped.refused.push_back({shown, ShownName(error->message)});
            g_error_free(error);
        } else if (!host.empty() && g_ascii_strcasecmp(host.c_str(), "localhost") != 0 &&
                   g_ascii_strcasecmp(host.c_str(), g_get_host_name()) != 0) {
            // Host names are the same in any case.
            dropped.refused.push_back(
                {shown, Filled(_("the file is on another computer, %s"), {ShownName(host)})});
        } else {
            dropped.fileNames.push_back(path);
        }
    }
    g_strfreev(uris);
    return dropped;
}

struct Drop {
    Form* form;
    DroppedFiles dropped;
};

gboolean HandDrop(gpointer data) {
    auto* drop = static_cast<Drop*>(data);
    drop->form->OnDropFiles(drop->dropped);
    delete drop;
    return G_SOURCE_REMOVE;
}

void FilesDropped(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* selection, guint,
                  guint, gpointer self) {
    // Not while a modal window runs over the form; and after the drop has
    // ended, so that a message about the file does not hold up the source.
    if (gtk_grab_get_current()) return;
    DroppedFiles dropped = LocalFiles(selection);
    if (!dropped.fileNames.empty() || !dropped.refused.empty())
        g_idle_add(HandDrop, new Drop{static_cast<Form*>(self), std::move(dropped)});
}

Rect Scaled(const Rect& r) {
    return {ui::Scaled(r.Left), ui::Scaled(r.Top), ui::Scaled(r.Width), ui::Scaled(r.Height)};
}

Font Scaled(const Font& f) { return {f.Name, ui::Scaled(f.Height), f.Bold}; }

// The one place where a control's design sizes become screen pixels.
ControlDef ScaledToScreen(ControlDef def, const Font& formFont) {
    def.bounds = Scaled(def.bounds);
    def.textClearRight = ui::Scaled(def.textClearRight);
    def.font = def.font.Name ? Scaled(def.font) : formFont;
    return def;
}

// The texts of a control that the user reads or hears, translated.
ControlDef Translated(ControlDef def) {
    def.caption = ui::Translated(def.caption);
    def.accessibleName = ui::Translated(def.accessibleName);
    def.accessibleDescription = ui::Translated(def.accessibleDescription);
    return def;
}

std::unique_ptr<Control> Create(const ControlDef& def) {
    switch (def.kind) {
        case ControlKind::Label: return std::make_unique<Label>(def);
        case ControlKind::Memo: return std::make_unique<Memo>(def);
        case ControlKind::Panel: return std::make_unique<Panel>(def);
        case ControlKind::Button: return std::make_unique<Button>(def);
        case ControlKind::Picture: return std::make_unique<Picture>(def);
    }
    return nullptr;
}

}  // namespace

Form::Form(const FormDef& def)
    : Component(def.name),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      client_(LayoutBoxNew(ui::Scaled(def.clientWidth), ui::Scaled(def.clientHeight), false)) {
    gtk_window_set_title(GTK_WINDOW(window_), ui::Translated(def.caption));
    gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);

    GtkWidget* column = NewColumn();
    gtk_container_add(GTK_CONTAINER(window_), column);
    if (!def.menu.empty()) {
        menu_ = std::make_unique<MainMenu>(def.menuName ? def.menuName : "", def.menu);
        gtk_box_pack_start(GTK_BOX(column), Widget(*menu_), FALSE, FALSE, 0);
        BindMenu(def);
    }
    gtk_box_pack_start(GTK_BOX(column), client_, TRUE, TRUE, 0);

    const Font formFont = Scaled(def.font);
    for (const ControlDef& control : def.controls) AddControl(control, formFont);
    SetFocusOrder();
    if (def.buttonCaptions == ButtonCaptions::fitEachRow) FitButtonCaptions();

    OnKeyPress = Bound(def.onKeyPress);
    for (const ShortcutDef& shortcut : def.shortcuts)
        shortcuts_.emplace_back(shortcut.key, Bound(shortcut.onPress));
    g_signal_connect(window_, "key-press-event", G_CALLBACK(KeyPressed), this);
    if (def.onDropFiles.call) AcceptFileDrops(Bound(def.onDropFiles));
    g_signal_connect(window_, "delete-event", G_CALLBACK(DeleteRequested), this);
    gtk_widget_show_all(column);
}

Form::~Form() {
    // An open menu is closed first: GTK 3 fails to take down a menu bar
    // whose menu is open.
    if (menu_) gtk_menu_shell_deactivate(GTK_MENU_SHELL(Widget(*menu_)));
    // Widgets first, so that no signal can reach a control being freed.
    gtk_widget_destroy(window_);
}

void Form::AddControl(const ControlDef& declared, const Font& formFont) {
    const ControlDef def = Translated(ScaledToScreen(declared, formFont));
    GtkWidget* parent = client_;
    if (def.parent) parent = Widget(Find<Panel>(def.parent));
    const int rightTo =
        def.anchorRightTo ? LayoutBoxIndexOf(parent, Widget(Find<Control>(def.anchorRightTo))) : -1;

    std::unique_ptr<Control> control = Create(def);
    control->OnClick = Bound(def.onClick);
    control->OnDblClick = Bound(def.onDblClick);
    control->OnKeyPress = Bound(def.onKeyPress);
    if (def.accessibleName || def.accessibleDescription) {
        AtkObject* accessible = gtk_widget_get_accessible(AccessibleWidget(*control));
        if (def.accessibleName) atk_object_set_name(accessible, def.accessibleName);
        if (def.accessibleDescription)
            atk_object_set_description(accessible, def.accessibleDescription);
    }
    LayoutBoxAdd(parent, Widget(*control), {def.align, def.anchors, def.bounds, rightTo});
    if (def.cancel) cancelButton_ = &dynamic_cast<Button&>(*control);
    controls_.push_back(std::move(control));
    tabOrders_.push_back(def.tabOrder);
}

void Form::FitButtonCaptions() {
    std::map<GtkWidget*, std::vector<Button*>> rows;  // by container
    for (const auto& control : controls_)
        if (auto* button = dynamic_cast<Button*>(control.get()))
            rows[gtk_widget_get_parent(Widget(*button))].push_back(button);
    for (const auto& [container, row] : rows) Button::FitInOneSize(row);
}

void Form::SetFocusOrder() {
    // Per container, the controls with a tab order, in that order.
    std::map<GtkWidget*, std::vector<std::pair<int, GtkWidget*>>> chains;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (tabOrders_[i] < 0) continue;
        GtkWidget* widget = Widget(*controls_[i]);
        chains[gtk_widget_get_parent(widget)].emplace_back(tabOrders_[i], widget);
    }
    for (auto& [container, chain] : chains) {
        std::sort(chain.begin(), chain.end());
        std::vector<GtkWidget*> widgets;
        for (const auto& entry : chain) widgets.push_back(entry.second);
        SetFocusChain(container, widgets);
    }
}

void Form::BindMenu(const FormDef& def) {
    for (const MenuItemDef& entry : def.menu)
        menu_->Find(entry.name)->OnClick = Bound(entry.onClick);
}

NotifyEvent Form::Bound(const ClickBinding& binding) {
    if (!binding.call) return {};
    return [call = binding.call, this] { call(*this); };
}

KeyPressEvent Form::Bound(const KeyBinding& binding) {
    if (!binding.call) return {};
    return
        [call = binding.call, this](Component& sender, char32_t& key) { call(*this, sender, key); };
}

std::function<bool()> Form::Bound(const ShortcutBinding& binding) {
    if (!binding.call) return {};
    return [call = binding.call, this] { return call(*this); };
}

std::function<void(const DroppedFiles&)> Form::Bound(const DropFilesBinding& binding) {
    if (!binding.call) return {};
    return [call = binding.call, this](const DroppedFiles& dropped) { call(*this, dropped); };
}

void Form::AcceptFileDrops(std::function<void(const DroppedFiles&)> handler) {
    OnDropFiles = std::move(handler);
    static const GtkTargetEntry uriList[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    // Copy only: a file manager deletes the file after a move.
    gtk_drag_dest_set(window_, GTK_DEST_DEFAULT_ALL, uriList, 1, GDK_ACTION_COPY);
    g_signal_connect(window_, "drag-data-received", G_CALLBACK(FilesDropped), this);
    // A read-only text view would refuse the drop where it lies.
    for (const auto& control : controls_)
        if (auto* memo = dynamic_cast<Memo*>(control.get()))
            if (!gtk_text_view_get_editable(GTK_TEXT_VIEW(TextWidget(*memo))))
                RefuseDrops(TextWidget(*memo));
}

bool Form::RunShortcut(char key) {
    for (const auto& [letter, handler] : shortcuts_)
        if (letter == key && handler) return handler();
    return false;
}

bool Form::Cancel() {
    if (!cancelButton_) return false;
    gtk_button_clicked(GTK_BUTTON(Widget(*cancelButton_)));
    return true;
}

namespace detail {
void HandlerOfAnotherClass(const Form& form) {
    g_error("form %s: a handler of another class", form.Name().c_str());
}
}  // namespace detail

GtkWidget* Widget(const Form& form) { return form.window_; }

GtkWidget* ClientArea(const Form& form) { return form.client_; }

GtkWidget* MenuBar(const Form& form) { return form.menu_ ? Widget(*form.menu_) : nullptr; }

void Form::Show() {
    // Without a focus widget, GTK gives the focus to the first control of
    // the tab order as the window maps; else it keeps the one of last time.
    if (!Visible()) gtk_window_set_focus(GTK_WINDOW(window_), nullptr);
    gtk_window_present(GTK_WINDOW(window_));
}

void Form::Hide() { gtk_widget_hide(window_); }

bool Form::Visible() const { return gtk_widget_get_visible(window_); }

std::string Form::Caption() const { return gtk_window_get_title(GTK_WINDOW(window_)); }

void Form::SetCaption(std::string_view caption) {
    gtk_window_set_title(GTK_WINDOW(window_), ShownName(ValidUtf8(caption)).c_str());
}

Component& Form::KeyTarget() {
    for (GtkWidget* w = gtk_window_get_focus(GTK_WINDOW(window_)); w && w != window_;
         w = gtk_widget_get_parent(w))
        if (Control* control = ControlOf(w)) return *control;
    return *this;
}

Component* Form::FindComponent(std::string_view name) const {
    for (const auto& control : controls_)
        if (control->Name() == name) return control.get();
    if (menu_) {
        if (menu_->Name() == name) return menu_.get();
        return menu_->Find(name);
    }
    return nullptr;
}

void Run(Form& mainForm) {
    mainForm.MakeMainForm();
    mainForm.Show();
    gtk_main();
}

void WhenShown(Form& form, NotifyEvent call) {
    g_signal_connect(Widget(form), "map-event", G_CALLBACK(Mapped),
                     new NotifyEvent(std::move(call)));
}

void Form::Missing(std::string_view name) {
    g_error("no component named %.*s", static_cast<int>(name.size()), name.data());
}

}  // namespace corvane::ui

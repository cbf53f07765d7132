#include "picture.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "native.h"
#include "widgets.h"

namespace corvane::ui {

namespace {

GdkPixbuf* LoadPicture(const char* path) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_resource(path ? path : "", &error);
    if (!pixbuf) g_error("picture %s: %s", path ? path : "(none)", error->message);
    return pixbuf;
}

}  // namespace

struct Picture::Signals {
    static void Allocated(GtkWidget*, GtkAllocation* allocation, gpointer self) {
        static_cast<Picture*>(self)->StretchTo(allocation->width, allocation->height);
    }
    static void Draw(GtkWidget* widget, cairo_t* cr, gpointer self) {
        // On a screen of two device pixels per pixel, the picture is drawn
        // at the device's size: sharp, not doubled.
        const int scale = ScaleFactor(widget);
        auto& picture = *static_cast<Picture*>(self);
        picture.UseDeviceScale(scale);
        cairo_scale(cr, 1.0 / scale, 1.0 / scale);
        gdk_cairo_set_source_pixbuf(cr, picture.Pixbuf(), 0, 0);
        cairo_paint(cr);
    }
};

// A drawing area has a window of its own, so the picture is drawn from its
// origin and clipped to it.
Picture::Picture(const ControlDef& def)
    : Control(def.name, gtk_drawing_area_new()),
      path_(def.picture ? def.picture : ""),
      width_(std::max(def.bounds.Width, 1)),
      height_(std::max(def.bounds.Height, 1)) {
    // A layout naming a picture the program lacks is found at once.
    if (!g_resources_get_info(path_, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr, nullptr, nullptr))
        g_error("picture %s: not among the program's resources", path_);
    // Assistive technologies see a picture, not an anonymous drawing area.
    atk_object_set_role(gtk_widget_get_accessible(Widget()), ATK_ROLE_IMAGE);
    g_signal_connect(Widget(), "size-allocate", G_CALLBACK(Signals::Allocated), this);
    ConnectDraw(Widget(), Signals::Draw, this);
}

// The form destroys its widgets before its controls.
Picture::~Picture() {
    if (shown_) g_object_unref(shown_);
    if (original_) g_object_unref(original_);
}

GdkPixbuf* Picture::Original() const {
    if (!original_) original_ = LoadPicture(path_);
    return original_;
}

GdkPixbuf* Picture::Pixbuf() const {
    if (!shown_)
        shown_ = gdk_pixbuf_scale_simple(Original(), width_ * scale_, height_ * scale_,
                                         GDK_INTERP_BILINEAR);
    return shown_;
}

void Picture::UseDeviceScale(int scale) {
    if (scale == scale_) return;
    scale_ = scale;
    if (shown_) g_object_unref(shown_);
    shown_ = nullptr;
}

GdkPixbuf* Pixbuf(const Picture& picture) { return picture.Pixbuf(); }

void Picture::StretchTo(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (shown_) g_object_unref(shown_);
    shown_ = nullptr;
    gtk_widget_queue_draw(Widget());
}

}  // namespace corvane::ui

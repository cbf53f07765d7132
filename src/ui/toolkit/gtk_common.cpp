/*
 * Measures text with Pango, finds one font height for a group of texts, and turns captions into
 * the form GTK expects. The fitting search builds on the plain measurement: each try makes a
 * temporary layout on the widget and keeps only its pixel size. Controls are tied to their widgets
 * by a pointer stored on the widget, which is how a form gets from the focused widget back to a
 * control.
 */
#include "gtk_common.h"

#include <libintl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace corvane::ui {

namespace {
constexpr const char* ControlKey = "corvane-control";
}

// Takes ownership of a GLib string: the text is copied before it is freed, and null gives an empty
// string.
std::string Taken(gchar* text) {
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

PangoFontDescription* FontDescription(const Font& font) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font.Name);
    pango_font_description_set_weight(desc, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, so the screen's DPI does not scale it again; height 12
    // is passed as 12 * 1024.
    pango_font_description_set_absolute_size(desc, font.Height * PANGO_SCALE);
    return desc;
}

TextExtent MeasureText(GtkWidget* widget, const char* text, const Font& font, int wrapWidth) {
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, text);
    if (wrapWidth >= 0) pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
    PangoFontDescription* desc = FontDescription(font);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    TextExtent extent;
    pango_layout_get_pixel_size(layout, &extent.width, &extent.height);
    g_object_unref(layout);
    return extent;
}

namespace {

TextExtent Measure(const TextRoom& room, int height) {
    Font font = room.font;
    font.Height = height;
    return MeasureText(room.widget, room.text, font, room.wrap ? room.width : -1);
}

bool Fits(const TextRoom& room, TextExtent e) {
    return e.width <= room.width && e.height <= room.height;
}

}  // namespace

// Returns -1 for no texts and leaves firstWidth untouched; otherwise the result never exceeds the
// smallest font height given.
int FittingHeight(std::span<const TextRoom> texts, int* firstWidth) {
    // Each text measured once in its own font gives, by proportion, the
    // size it needs (a wrapped text does not shrink in proportion); only
    // that size is then tried, and a smaller one only while a text still
    // does not fit: every size tried loads a font.
    std::vector<TextExtent> extents(texts.size());
    std::vector<int> measuredAt(texts.size());
    std::vector<bool> shrinks(texts.size());
    int height = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TextRoom& room = texts[i];
        const TextExtent e = extents[i] = Measure(room, measuredAt[i] = room.font.Height);
        shrinks[i] = e.width > 0 && e.height > 0;
        int needed = room.font.Height;
        if (shrinks[i] && !room.wrap && !Fits(room, e)) {
            const double shrink =
                std::min(double(room.width) / e.width, double(room.height) / e.height);
            // A text 200 wide at height 20 in a room 150 wide gives 0.75, so 15 is tried first.
            if (shrink < 1) needed = std::max(1, int(needed * shrink));
        }
        height = height < 0 ? needed : std::min(height, needed);
    }
    // Captures height by reference, so it follows the loop below and measures again only after a
    // change.
    const auto fitsAt = [&](std::size_t i) {
        if (measuredAt[i] != height) extents[i] = Measure(texts[i], measuredAt[i] = height);
        return Fits(texts[i], extents[i]);
    };
    const auto allFit = [&] {
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (shrinks[i] && !fitsAt(i)) return false;
        return true;
    };
    while (!allFit() && height > 1) --height;
    if (firstWidth && !texts.empty()) {
        // allFit skips texts without extent, so the first may still hold its measurement at
        // another height.
        fitsAt(0);
        *firstWidth = extents[0].width;
    }
    return height;
}

const char* Translated(const char* text) {
    // gettext answers an empty text with the catalogue's header, so it is returned as it is.
    if (!text || !*text) return text;
    const char* translated = gettext(text);
    // A text with a context (NC_: context, "\004", text) that the catalogue
    // lacks shows its text alone.
    if (translated == text)
        if (const char* context_end = std::strchr(text, '\004')) return context_end + 1;
    return translated;
}

// "&Save && Exit_1" becomes "_Save & Exit__1".
std::string MnemonicOf(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (c == '&') {
            out += '_';
        } else if (c == '_') {
            out += "__";
        } else {
            out += c;
        }
    }
    return out;
}

void TieToControl(GtkWidget* widget, Control& control) {
    // The widget does not own the control, which must outlive every lookup through it.
    g_object_set_data(G_OBJECT(widget), ControlKey, &control);
}

// Null for a widget never tied, which lets Form::KeyTarget go on to its parent.
Control* ControlOf(GtkWidget* widget) {
    return static_cast<Control*>(g_object_get_data(G_OBJECT(widget), ControlKey));
}

}  // namespace corvane::ui

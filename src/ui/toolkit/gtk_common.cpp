#include "gtk_common.h"

#include <libintl.h>

#include <algorithm>
#include <cstring>

namespace corvane::ui {

namespace {
constexpr const char* ControlKey = "corvane-control";
}

std::string Taken(gchar* text) {
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

PangoFontDescription* FontDescription(const Font& font) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font.Name);
    pango_font_description_set_weight(desc, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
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

Font FittingFont(GtkWidget* widget, const char* text, Font font, int width, int height, bool wrap,
                 int* textWidth) {
    const auto fits = [&](TextExtent e) { return e.width <= width && e.height <= height; };
    TextExtent e = MeasureText(widget, text, font, wrap ? width : -1);
    // Text grows about in proportion to the font: start from the size that
    // proportion gives, then step down; every size tried loads a font.
    if (!fits(e) && e.width > 0 && e.height > 0) {
        const double shrink = std::min(double(width) / e.width, double(height) / e.height);
        if (!wrap && shrink < 1) font.Height = std::max(1, int(font.Height * shrink));
        while (!fits(e = MeasureText(widget, text, font, wrap ? width : -1)) && font.Height > 1)
            --font.Height;
    }
    if (textWidth) *textWidth = e.width;
    return font;
}

const char* Translated(const char* text) {
    if (!text || !*text) return text;
    const char* translated = gettext(text);
    // A text with a context (NC_: context, "\004", text) that the catalogue
    // lacks shows its text alone.
    if (translated == text)
        if (const char* context_end = std::strchr(text, '\004')) return context_end + 1;
    return translated;
}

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
    g_object_set_data(G_OBJECT(widget), ControlKey, &control);
}

Control* ControlOf(GtkWidget* widget) {
    return static_cast<Control*>(g_object_get_data(G_OBJECT(widget), ControlKey));
}

}  // namespace corvane::ui

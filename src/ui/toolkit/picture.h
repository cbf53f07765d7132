// A picture: a JPEG built into the program (a GResource path), stretched to
// fill the control whatever its size.
#pragma once

#include "control.h"
#include "layout.h"

typedef struct _GdkPixbuf GdkPixbuf;

namespace corvane::ui {

class Picture : public Control {
public:
    // Loads `def.picture`; a path that names no picture in the program is a
    // fault of the layout and ends the program.
    explicit Picture(const ControlDef& def);
    ~Picture() override;

private:
    friend GdkPixbuf* Pixbuf(const Picture& picture);
    // The picture as it is drawn: the stored image at the control's size, in
    // device pixels.
    GdkPixbuf* Pixbuf() const;
    // Device pixels per pixel of the control's size.
    void UseDeviceScale(int scale);
    // The stored image at its own size.
    GdkPixbuf* Original() const;

    struct Signals;  // GTK's callbacks
    // Rescales the drawn picture to `width` x `height` screen pixels, as
    // the control does whenever it is resized.
    void StretchTo(int width, int height);

    // Decoded and scaled when first drawn or asked for, not at start-up:
    // windows are made long before they are shown, if ever.
    const char* path_;
    int width_, height_;
    int scale_ = 1;
    mutable GdkPixbuf* original_ = nullptr;
    mutable GdkPixbuf* shown_ = nullptr;
};

}  // namespace corvane::ui

#pragma once

namespace corvanta {

// How the photo cropper frames a picture chosen for upload.
struct CropSettings {
    enum class Shape { Rectangle, Oval };
    struct Colour {
        float r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Colour&) const = default;
    };

    Shape shape = Shape::Rectangle;
    bool autoZoom = false;
    // Width over height of the selection, and the range it may take.
    float selectionAspect = 0;
    float minAspect = 0;
    float maxAspect = 0;
    Colour background;
    bool resultReadable = false;
};

// Oval selection when `isCircle`; always a fixed square selection on a transparent black
// background with automatic zoom, giving a picture that can still be read and uploaded.
inline CropSettings MakeCropSettings(bool isCircle) {
    CropSettings s;
    s.shape = isCircle ? CropSettings::Shape::Oval : CropSettings::Shape::Rectangle;
    s.autoZoom = true;
    s.selectionAspect = 1;
    s.minAspect = 1;
    s.maxAspect = 1;
    s.background = {0, 0, 0, 0};
    s.resultReadable = true;
    return s;
}

}  // namespace corvanta

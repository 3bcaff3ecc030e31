// Pixel helpers for tests that look at a rendered picture.
#pragma once
#include <QImage>
#include <QRect>

namespace kurvelon::testimages {

// The non-white pixels of a picture, as a rectangle.
inline QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace kurvelon::testimages

// Dialog units: the wizard's layout is given in units of the dialog font (a
// quarter of its average character width across, an eighth of its height down)
// and in pixels drawn for the classic 8-point dialog font, whose base units are
// 6 x 13 pixels. Mapping both from the font actually used keeps the window's
// proportions at any font size and screen scale.
#pragma once

struct DialogUnits {
    int baseX = 6;  // average character width of the dialog font, pixels
    int baseY = 13; // height of the dialog font, pixels

    int X(int units) const { return units * baseX / 4; }
    int Y(int units) const { return units * baseY / 8; }
    // Pixels of the classic layout.
    int PixelX(int pixels) const { return pixels * baseX / 6; }
    int PixelY(int pixels) const { return pixels * baseY / 13; }
    // A text height of the classic layout (pixels, 13 being the dialog font's) as
    // a point size, relative to the dialog font's 8 points.
    double PointSize(int height) const { return 8.0 * height / 13.0; }
};

// The average character width as the window system works it out: the width of
// "A".."Z" and "a".."z" together, divided by 26, plus one, halved.
inline int AverageCharWidth(int widthOfTheLetters) {
    return (widthOfTheLetters / 26 + 1) / 2;
}

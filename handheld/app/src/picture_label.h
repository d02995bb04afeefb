// The embedded pictures (division names, column captions, "Choose Team:").
#pragma once

class QLabel;
class QPixmap;
class QWidget;

// The embedded picture pictures/NAME.png.
QPixmap Picture(const char* name);

// A label showing that picture at its own size.
QLabel* PictureLabel(const char* name, QWidget* parent = nullptr);

/*
 * Loads a PNG by name from the resource folder :/hooplane/pictures/ and shows it in a QLabel fixed
 * to the picture's size.
 */
#include "picture_label.h"

#include <QLabel>
#include <QPixmap>

QPixmap Picture(const char* name) {
    return QPixmap(QStringLiteral(":/hooplane/pictures/%1.png").arg(QLatin1String(name)));
}

QLabel* PictureLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(Picture(name));
    label->setFixedSize(label->pixmap().size());
    return label;
}

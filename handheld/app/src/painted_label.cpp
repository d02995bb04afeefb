/*
 * Draws one line of text in a fixed bold 14-pixel font, blue on a white fill, aligned as given at
 * construction and always centred vertically. setText repaints only when the text actually
 * changes, and sizeHint measures with the same font used for painting.
 */
#include "painted_label.h"

#include <QFontMetrics>
#include <QPainter>

QFont HeadingFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

PaintedLabel::PaintedLabel(Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), alignment_(alignment), font_(HeadingFont()) {
    // Opaque painting holds because paintEvent fills the whole rectangle white before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaintedLabel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    update();
}

QSize PaintedLabel::sizeHint() const {
    const QFontMetrics metrics(font_);
    // Pads the text by 8 across and 6 down. For example, text 100 pixels wide in a font 17 high
    // gives a hint of 108 by 23.
    return {metrics.horizontalAdvance(text_) + 8, metrics.height() + 6};
}

void PaintedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setFont(font_);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(rect(), int(alignment_ | Qt::AlignVCenter) | Qt::TextSingleLine, text_);
}

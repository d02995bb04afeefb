// A one-line label in the window's heading look: bold, 14 pixels high, pure
// blue on white ("Tahoma" or the closest face available).
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class PaintedLabel : public QWidget {
    Q_OBJECT
  public:
    PaintedLabel(Qt::Alignment alignment, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    Qt::Alignment alignment_;
    QFont font_; // made once, used for every paint
};

// The heading font of the painted labels.
QFont HeadingFont();

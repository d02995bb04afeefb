// Draws the Hoop Lane pictures into a folder (handheld/resources/pictures
// holds the committed ones). Built with the project so that it keeps
// compiling; run it when a picture has to change:
//   QT_QPA_PLATFORM=offscreen build/release/bin/make-pictures handheld/resources/pictures
// The pictures are twice the size of the handheld originals, to match the
// 480 x 640 window. The division pictures follow the league layout.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "league/league_layout.h"

namespace {

QFont PictureFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

bool Save(const QImage& image, const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A division name in white on a coloured band.
QImage DivisionPicture(const QString& word, QColor band) {
    QImage image(312, 20, QImage::Format_ARGB32);
    image.fill(band);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::white);
    p.setFont(PictureFont(15, true));
    p.drawText(QRect(8, 0, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, word);
    return image;
}

// Captions over the standings columns; the column widths are those of the
// standings list (140, 58, 58, 78, 80 pixels).
QImage StandingsCaptions() {
    QImage image(414, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(200, 0, 0));
    p.setFont(PictureFont(13, true));
    const int widths[] = {140, 58, 58, 78, 80};
    const char* captions[] = {"Team", "W", "L", "GB", "Pct."};
    int x = 0;
    for (int i = 0; i < 5; ++i) {
        const QRect cell(x + 6, 0, widths[i] - 12, 16);
        p.drawText(cell, (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   QString::fromLatin1(captions[i]));
        x += widths[i];
    }
    return image;
}

QImage Words(const QString& text, QSize size, int pixelSize, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(colour);
    p.setFont(PictureFont(pixelSize, true));
    p.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

// The application icon: a basketball.
QImage Ball(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal m = side / 16.0;
    const QRectF ball(m, m, side - 2 * m, side - 2 * m);
    QRadialGradient shade(ball.center() - QPointF(side / 6.0, side / 6.0), side * 0.7);
    shade.setColorAt(0.0, QColor(255, 170, 80));
    shade.setColorAt(1.0, QColor(205, 85, 10));
    p.setBrush(shade);
    p.setPen(QPen(QColor(60, 25, 0), qMax(1.0, side / 24.0)));
    p.drawEllipse(ball);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(ball.center().x(), ball.top()), QPointF(ball.center().x(), ball.bottom()));
    p.drawLine(QPointF(ball.left(), ball.center().y()), QPointF(ball.right(), ball.center().y()));
    const qreal w = ball.width();
    p.drawArc(QRectF(ball.left() - w * 0.55, ball.top(), w * 0.9, w), -60 * 16, 120 * 16);
    p.drawArc(QRectF(ball.right() - w * 0.35, ball.top(), w * 0.9, w), 120 * 16, 120 * 16);
    return image;
}

// The Download window's picture: a server linked to a handheld by a zig-zag
// line.
QImage ServerAndHandheld() {
    QImage image(166, 124, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor dark(40, 40, 60);
    // The server: a tower with drive slots and lights.
    p.setPen(QPen(dark, 2));
    p.setBrush(QColor(200, 205, 215));
    p.drawRoundedRect(QRectF(8, 14, 46, 96), 4, 4);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(120, 125, 140));
        p.drawRect(QRectF(16, 24 + i * 14, 30, 6));
    }
    p.setBrush(QColor(0, 190, 60));
    p.drawEllipse(QPointF(20, 96), 3, 3);
    p.setBrush(QColor(230, 160, 0));
    p.drawEllipse(QPointF(30, 96), 3, 3);
    // The handheld: a body with a screen and four buttons.
    p.setBrush(QColor(70, 80, 110));
    p.drawRoundedRect(QRectF(116, 30, 42, 76), 6, 6);
    p.setBrush(QColor(170, 215, 240));
    p.drawRect(QRectF(122, 38, 30, 40));
    p.setBrush(QColor(200, 200, 210));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(125 + i * 8, 92), 3, 3);
    // The link between them.
    QPainterPath zigzag(QPointF(56, 60));
    const QPointF points[] = {{68, 48}, {78, 72}, {90, 46}, {100, 70}, {114, 58}};
    for (const QPointF& point : points)
        zigzag.lineTo(point);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(zigzag);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-pictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const QColor blue(0, 0, 170);
    const QColor red(190, 0, 0);
    bool ok = true;
    // The eastern divisions (the first half of the standings) in blue, the
    // western ones in red.
    for (std::size_t i = 0; i < kDivisions.size(); ++i) {
        const Division& division = kDivisions[i];
        ok &= Save(DivisionPicture(QString::fromLatin1(division.name),
                                   i < kDivisions.size() / 2 ? blue : red),
                   folder, QString::fromLatin1(division.picture) + QStringLiteral(".png"));
    }
    ok &= Save(StandingsCaptions(), folder, QStringLiteral("standings-captions.png"));
    ok &= Save(Words(QStringLiteral("Choose Team:"), QSize(158, 18), 14, QColor(0, 0, 200)), folder,
               QStringLiteral("choose-team.png"));
    ok &= Save(Words(QStringLiteral("Hoop Lane"), QSize(132, 20), 17, QColor(0, 0, 220)), folder,
               QStringLiteral("product-name.png"));
    const QColor black(0, 0, 0);
    ok &= Save(ServerAndHandheld(), folder, QStringLiteral("download-link.png"));
    ok &= Save(Words(QStringLiteral("Please wait..."), QSize(168, 20), 14, black), folder,
               QStringLiteral("please-wait.png"));
    ok &= Save(Words(QStringLiteral("Connecting to Internet"), QSize(228, 20), 14, black), folder,
               QStringLiteral("connecting.png"));
    ok &= Save(Words(QStringLiteral("Downloading Rosters"), QSize(244, 20), 14, black), folder,
               QStringLiteral("downloading-rosters.png"));
    ok &= Save(Words(QStringLiteral("Downloading Standings"), QSize(244, 20), 14, black), folder,
               QStringLiteral("downloading-standings.png"));
    ok &= Save(Ball(16), folder, QStringLiteral("hooplane-16.png"));
    ok &= Save(Ball(32), folder, QStringLiteral("hooplane-32.png"));
    ok &= Save(Ball(64), folder, QStringLiteral("hooplane-64.png"));
    return ok ? 0 : 1;
}

// Draws the installer wizard's pictures into installer/resources/pictures.
// Built with the project; run it when a picture has to change:
//   QT_QPA_PLATFORM=offscreen build/release/bin/zipwell-make-pictures installer/resources/pictures
// welcome.png  163 x 312, down the left side of the welcome page
// header.png   42 x 42, at the right of the header band
// zipwell-16.png, zipwell-32.png, zipwell-64.png  the window icon
// The pictures use few colours and straight bands so that they stay small.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>

namespace {

const QColor kNavy(0, 0, 120);
const QColor kBlue(20, 70, 170);
const QColor kBox(222, 170, 92);
const QColor kBoxSide(186, 132, 60);
const QColor kBoxTop(240, 200, 130);
const QColor kZip(70, 70, 80);

bool Save(const QImage& image, const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    if (!image.save(path, "PNG", 9)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A parcel seen from the front-left, with a zip running down its lid and front,
// drawn into a square of side size at the given origin.
void DrawParcel(QPainter& p, QPointF origin, double size) {
    auto at = [&](double x, double y) {
        return origin + QPointF(x * size, y * size);
    };
    QPainterPath front;
    front.moveTo(at(0.10, 0.38));
    front.lineTo(at(0.62, 0.38));
    front.lineTo(at(0.62, 0.92));
    front.lineTo(at(0.10, 0.92));
    front.closeSubpath();
    QPainterPath side;
    side.moveTo(at(0.62, 0.38));
    side.lineTo(at(0.90, 0.18));
    side.lineTo(at(0.90, 0.72));
    side.lineTo(at(0.62, 0.92));
    side.closeSubpath();
    QPainterPath top;
    top.moveTo(at(0.10, 0.38));
    top.lineTo(at(0.38, 0.18));
    top.lineTo(at(0.90, 0.18));
    top.lineTo(at(0.62, 0.38));
    top.closeSubpath();
    p.setPen(QPen(QColor(90, 60, 20), size / 40.0));
    p.setBrush(kBox);
    p.drawPath(front);
    p.setBrush(kBoxSide);
    p.drawPath(side);
    p.setBrush(kBoxTop);
    p.drawPath(top);
    // The zip: down the middle of the lid and the front, with its pull.
    p.setPen(QPen(kZip, size / 22.0, Qt::DashLine, Qt::FlatCap));
    p.drawLine(at(0.24, 0.28), at(0.76, 0.28));
    p.drawLine(at(0.36, 0.38), at(0.36, 0.86));
    p.setPen(QPen(kZip, size / 40.0));
    p.setBrush(QColor(200, 200, 210));
    p.drawRoundedRect(QRectF(at(0.31, 0.60), QSizeF(size * 0.10, size * 0.16)), size / 40.0,
                      size / 40.0);
}

QImage WelcomePicture() {
    QImage image(163, 312, QImage::Format_RGB32);
    QPainter p(&image);
    // Bands of colour from navy at the top to blue at the bottom.
    const int bands = 13;
    for (int i = 0; i < bands; ++i) {
        double t = double(i) / (bands - 1);
        QColor c(int(kNavy.red() + t * (kBlue.red() - kNavy.red())),
                 int(kNavy.green() + t * (kBlue.green() - kNavy.green())),
                 int(kNavy.blue() + t * (kBlue.blue() - kNavy.blue())));
        p.fillRect(QRect(0, i * 24, 163, 24), c);
    }
    p.setRenderHint(QPainter::Antialiasing);
    DrawParcel(p, QPointF(22, 40), 120);
    // Three arrows that lead out of the parcel, as files do.
    p.setPen(QPen(QColor(255, 255, 255, 200), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        int y = 200 + i * 30;
        p.drawLine(40, y, 122, y);
        p.drawLine(122, y, 110, y - 9);
        p.drawLine(122, y, 110, y + 9);
    }
    return image;
}

QImage HeaderPicture() {
    QImage image(42, 42, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawParcel(p, QPointF(1, 1), 40);
    return image;
}

QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawParcel(p, QPointF(0, 0), size);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-pictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = Save(WelcomePicture(), folder, "welcome.png") &&
              Save(HeaderPicture(), folder, "header.png") &&
              Save(Icon(16), folder, "zipwell-16.png") &&
              Save(Icon(32), folder, "zipwell-32.png") && Save(Icon(64), folder, "zipwell-64.png");
    return ok ? 0 : 1;
}

// Draws the certificate's background picture. The picture is kept in resources/ as JPEG;
// run this again only to change the artwork:
//
//   korvex_certificate_art resources/certificate_background.jpg [preview.png]
//
// Layout constraints come from the certificate panel, whose controls lie over the
// picture (panel coordinates are picture coordinates plus one): the heading panel covers
// x 167..520, y 71..128 and the issued-on panel x 237..542, y 415..435 for the other
// languages, so those two areas hold nothing but the Polish words on white. The title
// lines, figures and author's name are transparent labels; the ornaments keep clear of
// them.
#include "reports/jpeg.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 680;
constexpr int kHeight = 483;
constexpr double kPi = 3.14159265358979323846;

const QColor kNavy(22, 42, 104);
const QColor kBlue(38, 84, 168);
const QColor kLightBlue(120, 160, 220);
const QColor kGold(190, 150, 60);

// A point on the outline of a rectangle, walked clockwise by arc length, with the
// outward normal at that point (corners are rounded with radius r).
struct Frame
{
    QRectF rect;
    double r;

    double Length() const { return 2 * (rect.width() + rect.height() - 4 * r) + 2 * kPi * r; }

    void At(double s, QPointF *point, QPointF *normal) const
    {
        const double w = rect.width() - 2 * r;
        const double h = rect.height() - 2 * r;
        const double arc = kPi * r / 2;
        const double segments[] = {w, arc, h, arc, w, arc, h, arc};
        s = std::fmod(s, Length());
        if (s < 0)
            s += Length();
        int i = 0;
        while (s > segments[i] && i < 7) {
            s -= segments[i];
            ++i;
        }
        const double l = rect.left() + r, t = rect.top() + r;
        const double rr = rect.right() - r, b = rect.bottom() - r;
        auto corner = [&](QPointF c, double startAngle) {
            const double a = startAngle + s / r;
            *normal = QPointF(std::cos(a), std::sin(a));
            *point = c + r * *normal;
        };
        switch (i) {
        case 0:
            *point = QPointF(l + s, rect.top());
            *normal = QPointF(0, -1);
            break;
        case 1:
            corner(QPointF(rr, t), -kPi / 2);
            break;
        case 2:
            *point = QPointF(rect.right(), t + s);
            *normal = QPointF(1, 0);
            break;
        case 3:
            corner(QPointF(rr, b), 0);
            break;
        case 4:
            *point = QPointF(rr - s, rect.bottom());
            *normal = QPointF(0, 1);
            break;
        case 5:
            corner(QPointF(l, b), kPi / 2);
            break;
        case 6:
            *point = QPointF(rect.left(), b - s);
            *normal = QPointF(-1, 0);
            break;
        default:
            corner(QPointF(l, t), kPi);
            break;
        }
    }
};

// The guilloche band: interlaced waves along the frame, like the border of a bond.
void DrawBorder(QPainter &p)
{
    const Frame outer{QRectF(6, 6, kWidth - 12, kHeight - 12), 10};
    const Frame band{QRectF(18, 18, kWidth - 36, kHeight - 36), 6};

    // Band ground: deep blue fading to a lighter blue at its middle.
    QPainterPath ring;
    ring.addRoundedRect(outer.rect, outer.r, outer.r);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(30, 30, kWidth - 60, kHeight - 60), 4, 4);
    ring = ring.subtracted(inner);
    p.fillPath(ring, kNavy);

    const double length = band.Length();
    const int waves = int(length / 22); // a whole number of waves closes the loop cleanly
    auto wave = [&](double amplitude, double phase, double count, const QColor &colour, double width) {
        QPainterPath path;
        const int steps = 4000;
        for (int k = 0; k <= steps; ++k) {
            const double s = length * k / steps;
            QPointF pt, n;
            band.At(s, &pt, &n);
            const double off = amplitude * std::sin(2 * kPi * count * s / length + phase);
            const QPointF q = pt + off * n;
            if (k == 0)
                path.moveTo(q);
            else
                path.lineTo(q);
        }
        p.setPen(QPen(colour, width));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    for (int k = 0; k < 6; ++k)
        wave(9, k * kPi / 3, waves, QColor(150, 185, 235, 200), 0.9);
    for (int k = 0; k < 4; ++k)
        wave(5, k * kPi / 2 + 0.4, waves * 2, QColor(255, 255, 255, 150), 0.7);

    // Edge lines of the band, then the double rule inside it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kLightBlue, 1.2));
    p.drawRoundedRect(QRectF(8.5, 8.5, kWidth - 17, kHeight - 17), 9, 9);
    p.drawRoundedRect(QRectF(28.5, 28.5, kWidth - 57, kHeight - 57), 4, 4);
    p.setPen(QPen(kGold, 1.6));
    p.drawRect(QRectF(35.5, 35.5, kWidth - 71, kHeight - 71));
    p.setPen(QPen(kBlue, 0.8));
    p.drawRect(QRectF(39.5, 39.5, kWidth - 79, kHeight - 79));
}

// A rosette: an epitrochoid traced a few times with a turning phase.
void DrawRosette(QPainter &p, QPointF centre, double radius, const QColor &colour, double width,
                 int petals = 12, int loops = 5)
{
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    for (int loop = 0; loop < loops; ++loop) {
        QPainterPath path;
        const double phase = loop * 2 * kPi / (petals * loops);
        for (int k = 0; k <= 720; ++k) {
            const double t = 2 * kPi * k / 720;
            const double rr = radius * (0.72 + 0.28 * std::cos(petals * t + loop));
            const QPointF q = centre + QPointF(rr * std::cos(t + phase), rr * std::sin(t + phase));
            if (k == 0)
                path.moveTo(q);
            else
                path.lineTo(q);
        }
        p.drawPath(path);
    }
}

// A guilloche ring: many turned copies of a wavy circle, fine enough to read as lace.
void DrawLace(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    p.setPen(QPen(colour, 0.5));
    p.setBrush(Qt::NoBrush);
    const int copies = 36;
    for (int k = 0; k < copies; ++k) {
        QPainterPath path;
        const double phase = 2 * kPi * k / copies;
        for (int i = 0; i <= 1440; ++i) {
            const double t = 2 * kPi * i / 1440;
            const double r = radius * (0.78 + 0.14 * std::sin(9 * t + phase) + 0.08 * std::cos(27 * t));
            const QPointF q = centre + QPointF(r * std::cos(t), r * std::sin(t));
            if (i == 0)
                path.moveTo(q);
            else
                path.lineTo(q);
        }
        p.drawPath(path);
    }
}

void DrawCorners(QPainter &p)
{
    const QPointF corners[] = {
        {24, 24}, {kWidth - 24.0, 24}, {24, kHeight - 24.0}, {kWidth - 24.0, kHeight - 24.0}};
    for (const QPointF &c : corners) {
        QRadialGradient g(c, 22);
        g.setColorAt(0, kLightBlue);
        g.setColorAt(1, kNavy);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, 21, 21);
        DrawRosette(p, c, 19, QColor(255, 255, 255, 190), 0.7, 8, 4);
        p.setPen(QPen(kGold, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 21, 21);
        p.setBrush(kGold);
        p.drawEllipse(c, 3, 3);
    }
}

// A flourish of two mirrored curls with a diamond between them.
void DrawFlourish(QPainter &p, QPointF centre, double halfWidth, const QColor &colour)
{
    p.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int side : {-1, 1}) {
        QPainterPath path;
        path.moveTo(centre + QPointF(side * 10, 0));
        path.cubicTo(centre + QPointF(side * halfWidth * 0.35, -9),
                     centre + QPointF(side * halfWidth * 0.6, 9),
                     centre + QPointF(side * halfWidth * 0.85, 0));
        path.cubicTo(centre + QPointF(side * halfWidth * 0.95, -6), centre + QPointF(side * halfWidth, 2),
                     centre + QPointF(side * halfWidth * 0.93, 4));
        p.drawPath(path);
    }
    QPainterPath diamond;
    diamond.moveTo(centre + QPointF(0, -5));
    diamond.lineTo(centre + QPointF(6, 0));
    diamond.lineTo(centre + QPointF(0, 5));
    diamond.lineTo(centre + QPointF(-6, 0));
    diamond.closeSubpath();
    p.fillPath(diamond, kGold);
}

void DrawHeading(QPainter &p)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(46);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(f);
    const QString text = QStringLiteral("CERTYFIKAT");
    const QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(text) - 3;
    const QPointF origin(343.5 - w / 2, 100 + (fm.ascent() - fm.descent()) / 2);
    // A faint offset copy gives the letters an engraved depth.
    p.setPen(QColor(170, 190, 225));
    p.drawText(origin + QPointF(1.5, 1.5), text);
    p.setPen(kNavy);
    p.drawText(origin, text);
}

void DrawIssuedOn(QPainter &p)
{
    QFont f(QStringLiteral("Dancing Script"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    const QString text = QStringLiteral("Certyfikat nadany w dniu:");
    // Placed by its inked outline: it ends just before the date label and stays inside
    // the issued-on panel with a margin, so that not even the JPEG ringing around the
    // letters shows beside the panel when it covers them (ink ends above row 432, a
    // block boundary).
    const QRectF ink = QFontMetricsF(f).tightBoundingRect(text);
    const QRectF room(240, 417, 296, 14);
    const QPointF origin(room.right() - ink.right(), room.center().y() - ink.center().y());
    p.setPen(kNavy);
    p.drawText(origin, text);
}

// A rolled diploma with a red ribbon, and a mortarboard with its gold tassel in front.
void DrawCapAndDiploma(QPainter &p)
{
    p.save();
    // Diploma lying diagonally behind the cap.
    p.translate(174, 360);
    p.rotate(-18);
    QLinearGradient paper(0, -11, 0, 11);
    paper.setColorAt(0, QColor(255, 250, 232));
    paper.setColorAt(0.5, QColor(244, 232, 200));
    paper.setColorAt(1, QColor(205, 188, 150));
    p.setPen(QPen(QColor(150, 130, 90), 1));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(-62, -11, 124, 22), 4, 4);
    p.setBrush(QColor(235, 222, 188));
    p.drawEllipse(QRectF(55, -11, 12, 22));
    p.setBrush(QColor(250, 244, 225));
    p.drawEllipse(QRectF(58, -6, 6, 12));
    // Ribbon: band round the roll, bow and two tails.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 30, 40));
    p.drawRect(QRectF(-6, -12, 12, 24));
    QPainterPath tails;
    tails.moveTo(-3, 10);
    tails.lineTo(-14, 32);
    tails.lineTo(-8, 29);
    tails.lineTo(-4, 34);
    tails.lineTo(2, 11);
    tails.moveTo(1, 10);
    tails.lineTo(12, 30);
    tails.lineTo(14, 25);
    tails.lineTo(19, 26);
    tails.lineTo(5, 10);
    p.drawPath(tails);
    p.setBrush(QColor(150, 20, 30));
    p.drawEllipse(QPointF(0, 0), 4.5, 4.5);
    p.restore();

    p.save();
    p.translate(102, 346);
    // Skull cap under the board.
    QPainterPath skull;
    skull.moveTo(-26, 2);
    skull.lineTo(-24, 26);
    skull.cubicTo(-10, 36, 10, 36, 24, 26);
    skull.lineTo(26, 2);
    skull.closeSubpath();
    QLinearGradient cloth(-26, 0, 26, 0);
    cloth.setColorAt(0, QColor(18, 20, 34));
    cloth.setColorAt(0.5, QColor(52, 56, 80));
    cloth.setColorAt(1, QColor(18, 20, 34));
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    p.drawPath(skull);
    // The board, seen from above at a slant.
    QPainterPath board;
    board.moveTo(0, -22);
    board.lineTo(52, -4);
    board.lineTo(0, 14);
    board.lineTo(-52, -4);
    board.closeSubpath();
    QLinearGradient top(-40, -20, 40, 14);
    top.setColorAt(0, QColor(64, 70, 100));
    top.setColorAt(1, QColor(16, 18, 30));
    p.setBrush(top);
    p.setPen(QPen(QColor(10, 10, 18), 1));
    p.drawPath(board);
    // Tassel: button, cord over the board edge, gold fringe.
    p.setPen(QPen(kGold, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath cord;
    cord.moveTo(0, -4);
    cord.cubicTo(18, -2, 34, 0, 40, 0);
    cord.lineTo(42, 22);
    p.drawPath(cord);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(QPointF(0, -4), 3.5, 2.5);
    QPainterPath fringe;
    fringe.moveTo(39, 20);
    fringe.lineTo(45, 20);
    fringe.lineTo(48, 38);
    fringe.lineTo(36, 38);
    fringe.closeSubpath();
    QLinearGradient gold(36, 0, 48, 0);
    gold.setColorAt(0, QColor(150, 110, 30));
    gold.setColorAt(0.5, QColor(235, 200, 100));
    gold.setColorAt(1, QColor(150, 110, 30));
    p.setBrush(gold);
    p.drawPath(fringe);
    p.restore();
}

// A gold seal with two ribbon tails, at the right of the figures.
void DrawSeal(QPainter &p)
{
    const QPointF c(604, 368);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    for (int side : {-1, 1}) {
        QPainterPath tail;
        tail.moveTo(c + QPointF(side * 6, 10));
        tail.lineTo(c + QPointF(side * 20, 40));
        tail.lineTo(c + QPointF(side * 12, 36));
        tail.lineTo(c + QPointF(side * 8, 43));
        tail.lineTo(c + QPointF(side * -4, 12));
        tail.closeSubpath();
        p.drawPath(tail);
    }
    QPainterPath star;
    for (int k = 0; k < 48; ++k) {
        const double a = 2 * kPi * k / 48;
        const double r = (k % 2) ? 24 : 27;
        const QPointF q = c + QPointF(r * std::cos(a), r * std::sin(a));
        if (k == 0)
            star.moveTo(q);
        else
            star.lineTo(q);
    }
    star.closeSubpath();
    QRadialGradient g(c + QPointF(-6, -6), 30);
    g.setColorAt(0, QColor(250, 225, 140));
    g.setColorAt(1, QColor(170, 125, 40));
    p.setBrush(g);
    p.drawPath(star);
    p.setPen(QPen(QColor(140, 100, 30), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 18, 18);
    DrawRosette(p, c, 15, QColor(140, 100, 30), 0.6, 10, 3);
}

QImage Draw()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A faint rosette watermark behind the title lines; it stays pale so the labels on
    // it read well, and well away from the two covering panels.
    DrawLace(p, QPointF(340, 262), 120, QColor(214, 225, 245));

    DrawBorder(p);
    DrawCorners(p);
    DrawFlourish(p, QPointF(343.5, 58), 120, kBlue);
    DrawHeading(p);
    DrawCapAndDiploma(p);
    DrawSeal(p);
    DrawIssuedOn(p);
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg [PREVIEW.png]\n", argv[0]);
        return 2;
    }
    const QImage image = Draw();
    const std::optional<QByteArray> jpeg = EncodeJpeg(image, 88);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!jpeg || !out.open(QIODevice::WriteOnly) || out.write(*jpeg) != jpeg->size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc > 2)
        image.save(QString::fromLocal8Bit(argv[2]));
    std::printf("%s: %lld bytes\n", argv[1], static_cast<long long>(jpeg->size()));
    return 0;
}

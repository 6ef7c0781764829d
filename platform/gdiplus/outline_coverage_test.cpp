// Coverage taken one outline after another, as a map takes thousands, lays the pixels Qt's own
// fill of each outline gives on a clear image: nothing of an earlier, larger or differently
// placed outline stays in a later one's coverage.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "platform/gdiplus/outline_coverage.h"

namespace {

constexpr int kCoverageSide = 64;
constexpr ARGB kCoverageInk = 0xFF204080u;

QImage ClearTarget() {
  QImage image(kCoverageSide, kCoverageSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(0xFFFFFFFFu);
  return image;
}

// Qt's fill of the outline on a clear target.
QImage QtFillOf(const QPainterPath& outline, const QTransform& toDevice, bool smooth) {
  QImage image = ClearTarget();
  QPainter painter(&image);
  painter.setTransform(toDevice);
  painter.setRenderHint(QPainter::Antialiasing, smooth);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kCoverageInk));
  painter.drawPath(outline);
  return image;
}

QImage TakenFillOf(const QPainterPath& outline, const QTransform& toDevice, bool smooth) {
  QImage image = ClearTarget();
  const QRect area = toDevice.mapRect(outline.boundingRect()).toAlignedRect().intersected(image.rect());
  platform::gdiplus::OutlineCoverage coverage;
  coverage.Take(outline, toDevice, smooth, image.size(), area);
  EXPECT_TRUE(coverage.Fits(toDevice, smooth, image.size()));
  coverage.Paint(image, image.rect(), kCoverageInk);
  return image;
}

QPainterPath RingOf(const QPointF& centre, qreal outer, qreal inner) {
  QPainterPath ring;
  ring.addEllipse(centre, outer, outer);
  ring.addEllipse(centre, inner, inner);
  return ring;
}

}  // namespace

TEST(OutlineCoverage, EachOfManyOutlinesInTurnGivesQtsFillOnAClearImage) {
  QPainterPath triangle;
  triangle.moveTo(0.3, 0.2);
  triangle.lineTo(5.7, 1.4);
  triangle.lineTo(2.2, 4.9);
  triangle.closeSubpath();
  QPainterPath sliver;
  sliver.addRect(QRectF(0.25, 0.25, 0.5, 3.0));
  struct Case {
    QPainterPath outline;
    QTransform toDevice;
    bool smooth;
  };
  // Large first, then smaller ones placed elsewhere, partly off the target, unsmoothed, scaled.
  const Case cases[] = {
      {RingOf({32, 32}, 40, 20), QTransform(), true},
      {triangle, QTransform::fromTranslate(10.5, 7.25), true},
      {triangle, QTransform::fromTranslate(-2, 60), true},
      {RingOf({0, 0}, 6, 3), QTransform::fromTranslate(50, 12), false},
      {sliver, QTransform::fromScale(4, 4), true},
      {triangle, QTransform::fromTranslate(1, 1), true},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(TakenFillOf(c.outline, c.toDevice, c.smooth) == QtFillOf(c.outline, c.toDevice, c.smooth))
        << c.toDevice.dx() << "," << c.toDevice.dy() << (c.smooth ? " smooth" : "");
  }
}

TEST(OutlineCoverage, AnOutlineOffTheTargetCoversNothing) {
  platform::gdiplus::OutlineCoverage coverage;
  coverage.Take(RingOf({0, 0}, 5, 2), QTransform(), true, QSize(kCoverageSide, kCoverageSide), QRect());
  EXPECT_EQ(coverage.Bytes(), 0u);
  QImage image = ClearTarget();
  coverage.Paint(image, image.rect(), kCoverageInk);
  EXPECT_TRUE(image == ClearTarget());
}

// Laid within an area of the target, once and twice (a one-pixel line's two coats) in a
// translucent colour over a shaded target: Qt's fill clipped to the area, as many times over,
// the pixels outside it untouched.
TEST(OutlineCoverage, LaidWithinAnAreaGivesQtsClippedFillTimesOver) {
  QImage shaded(kCoverageSide, kCoverageSide, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < kCoverageSide; ++y) {
    for (int x = 0; x < kCoverageSide; ++x) shaded.setPixel(x, y, qRgb(x * 4, 255 - y * 4, (x * y) & 255));
  }
  constexpr ARGB kTranslucent = 0xA0F0E0D0u;
  const QPainterPath ring = RingOf({30.3, 33.6}, 24.2, 23.1);
  platform::gdiplus::OutlineCoverage coverage;
  coverage.Take(ring, QTransform(), true, shaded.size(), shaded.rect());
  for (const QRect& area : {QRect(0, 0, kCoverageSide, kCoverageSide), QRect(9, 5, 37, 50), QRect(7, 30, 3, 3)}) {
    for (int times = 1; times <= 2; ++times) {
      QImage expected = shaded, laid = shaded;
      {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(area);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kTranslucent));
        for (int time = 0; time < times; ++time) painter.drawPath(ring);
      }
      coverage.Paint(laid, area, kTranslucent, times);
      EXPECT_TRUE(laid == expected) << area.x() << "," << area.y() << " times " << times;
    }
  }
}

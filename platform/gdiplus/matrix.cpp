/*
 * Wraps Qt's QTransform as GDI+ matrix calls that report a GpStatus. Creating and cloning hand a
 * heap-allocated GpMatrix to the caller, who frees it through GdipDeleteMatrix. The calls that
 * change a matrix build one step transform and leave the null check, the order check and the
 * multiplication to Combine. Values stay in qreal inside the matrix and are narrowed to REAL when
 * elements or points are read out.
 */
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"

// Points are row vectors, as in QTransform: appending applies the new step after the matrix.

namespace {

// The left factor of the product acts first. On a matrix that scales by 2, appending a move by 10
// sends x = 3 to 16, prepending it sends x = 3 to 26. An unknown order leaves the matrix
// unchanged.
GpStatus Combine(GpMatrix* matrix, const QTransform& step, GpMatrixOrder order) {
  if (!matrix) return InvalidParameter;
  if (order == MatrixOrderAppend) {
    matrix->transform = matrix->transform * step;
  } else if (order == MatrixOrderPrepend) {
    matrix->transform = step * matrix->transform;
  } else {
    return InvalidParameter;
  }
  return Ok;
}

// Degrees clockwise on the y-down screen, which is Qt's sense too.
QTransform Rotation(REAL degrees) { return QTransform().rotate(static_cast<qreal>(degrees)); }

}  // namespace

GpStatus GdipCreateMatrix(GpMatrix** matrix) {
  if (!matrix) return InvalidParameter;
  *matrix = new GpMatrix;
  return Ok;
}

GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix) {
  if (!matrix) return InvalidParameter;
  *matrix = new GpMatrix{QTransform(m11, m12, m21, m22, dx, dy)};
  return Ok;
}

GpStatus GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone) {
  if (!matrix || !clone) return InvalidParameter;
  *clone = new GpMatrix(*matrix);
  return Ok;
}

GpStatus GdipDeleteMatrix(GpMatrix* matrix) {
  if (!matrix) return InvalidParameter;
  delete matrix;
  return Ok;
}

GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, GpMatrixOrder order) {
  return Combine(matrix, QTransform::fromTranslate(dx, dy), order);
}

GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL degrees, GpMatrixOrder order) {
  return Combine(matrix, Rotation(degrees), order);
}

GpStatus GdipScaleMatrix(GpMatrix* matrix, REAL sx, REAL sy, GpMatrixOrder order) {
  return Combine(matrix, QTransform::fromScale(sx, sy), order);
}

GpStatus GdipShearMatrix(GpMatrix* matrix, REAL shx, REAL shy, GpMatrixOrder order) {
  // QTransform takes m11, m12, m21, m22, so shy comes before shx: x' = x + shx * y and y' = y +
  // shy * x.
  return Combine(matrix, QTransform(1, shy, shx, 1, 0, 0), order);
}

GpStatus GdipRotateMatrixAt(GpMatrix* matrix, REAL degrees, REAL cx, REAL cy, GpMatrixOrder order) {
  // The centre goes to the origin, the turn is made there, and the centre goes back. The three are
  // multiplied beforehand so that a prepend keeps them in this order.
  const QTransform step = QTransform::fromTranslate(-cx, -cy) * Rotation(degrees) * QTransform::fromTranslate(cx, cy);
  return Combine(matrix, step, order);
}

GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements) {
  if (!matrix || !elements) return InvalidParameter;
  const QTransform& t = matrix->transform;
  const qreal values[6] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
  for (int i = 0; i < 6; ++i) elements[i] = static_cast<REAL>(values[i]);
  return Ok;
}

GpStatus GdipTransformMatrixPoints(GpMatrix* matrix, GpPointF* points, INT count) {
  if (!matrix || !points || count <= 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i) {
    const QPointF p = matrix->transform.map(QPointF(points[i].X, points[i].Y));
    points[i] = GpPointF{static_cast<REAL>(p.x()), static_cast<REAL>(p.y())};
  }
  return Ok;
}

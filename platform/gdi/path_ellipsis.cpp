/*
 * Shortens text by trial, measuring each candidate whole through the callback, so the result fits
 * whatever widths that callback reports.
 */
#include "platform/gdi/path_ellipsis.h"

namespace platform::gdi {

QString ElidePath(const QString& text, int boxWidth, const std::function<int(const QString&)>& measure) {
  if (measure(text) <= boxWidth) return text;
  const QString dots = QStringLiteral("...");
  const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
  // A slash at index 0 counts like none: the head stays empty and the whole text becomes the tail.
  QString head = slash > 0 ? text.left(slash) : QString();
  const QString tail = slash > 0 ? text.mid(slash) : text;
  auto joined = [&] { return head.left(head.size() / 2) + dots + head.mid(head.size() / 2) + tail; };
  while (!head.isEmpty() && measure(joined()) > boxWidth) head.remove(head.size() / 2, 1);
  if (!head.isEmpty() || measure(joined()) <= boxWidth) return joined();
  QString kept = tail;
  while (!kept.isEmpty() && measure(kept + dots) > boxWidth) kept.chop(1);
  return kept + dots;
}

}  // namespace platform::gdi

#pragma once
// DT_PATH_ELLIPSIS: a path too wide for its box keeps its last part (from the last '/') and
// loses the middle of what precedes it to "..."; when even "..." and the last part are too
// wide, the last part is cut at its end, followed by "...".
#include <QString>

#include <functional>

namespace platform::gdi {

QString ElidePath(const QString& text, int boxWidth, const std::function<int(const QString&)>& measure);

}  // namespace platform::gdi

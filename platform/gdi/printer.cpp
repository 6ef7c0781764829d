#include "platform/gdi/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace {

// The printable area starts this far from the paper's top-left corner (0.1 mm, portrait).
constexpr int kOffsetAcross = 35;
constexpr int kOffsetDown = 25;
// A PDF is drawn at 254 pixels per inch: one pixel is one logical unit of MM_LOMETRIC.
constexpr int kPdfResolution = 254;

struct PrintJob {
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  QImage page;
  QPoint offset;  // device pixels from the paper's corner to the DC's origin
  QRect drawn;    // what shapes covered of the page image
  std::weak_ptr<DeviceContext> dc;
  bool started = false;
  bool pageOpen = false;
  bool failed = false;
  PrinterDocument document;

  ~PrintJob() {
    if (painter.isActive()) painter.end();
  }
};

std::mutex jobsMutex;
std::map<HDC, std::weak_ptr<PrintJob>>& Jobs() {
  static std::map<HDC, std::weak_ptr<PrintJob>> jobs;
  return jobs;
}

// The least rectangle of the area holding a pixel that is not wholly transparent; empty when
// none does. What shapes report covers far more than they paint (a picture in a corner and a
// line across the page), and the page keeps every pixel of the image it is given.
QRect PaintedWithin(const QImage& image, const QRect& area) {
  int top = area.bottom() + 1, bottom = area.top() - 1, left = area.right() + 1, right = area.left() - 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = area.left();
    while (x <= area.right() && qAlpha(row[x]) == 0) ++x;
    if (x > area.right()) continue;
    int last = area.right();
    while (qAlpha(row[last]) == 0) --last;
    top = std::min(top, y), bottom = y;
    left = std::min(left, x), right = std::max(right, last);
  }
  return top > bottom ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The shapes drawn since the last flush go onto the page and leave the image clear, so that
// later text lies over them and later shapes over that text.
void FlushShapes(PrintJob& job) {
  const QRect covered = job.drawn & job.page.rect();
  job.drawn = QRect();
  if (covered.isEmpty()) return;
  const QRect drawn = PaintedWithin(job.page, covered);
  if (drawn.isEmpty()) return;
  job.painter.save();
  job.painter.setClipping(false);
  job.painter.drawImage(drawn.topLeft(), job.page.copy(drawn));
  job.painter.restore();
  QPainter clear(&job.page);
  clear.setCompositionMode(QPainter::CompositionMode_Source);
  clear.fillRect(drawn, Qt::transparent);
}

std::shared_ptr<PrintJob> FindJob(HDC dc) {
  if (!FindDC(dc)) return nullptr;
  std::lock_guard lock(jobsMutex);
  auto it = Jobs().find(dc);
  if (it == Jobs().end()) return nullptr;
  return it->second.lock();
}

int ToPixels(int tenthsOfMm, int resolution) {
  return static_cast<int>(std::lround(tenthsOfMm * resolution / 254.0));
}

}  // namespace

HDC CreatePrinterDC(const PrinterChoice& choice) {
  auto job = std::make_shared<PrintJob>();
  if (choice.outputFile.empty()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(choice.deviceName));
    if (info.isNull()) return nullptr;
    job->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  } else {
    job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->printer->setOutputFormat(QPrinter::PdfFormat);
    job->printer->setOutputFileName(QString::fromStdString(choice.outputFile));
    job->printer->setResolution(kPdfResolution);
  }
  QPrinter& printer = *job->printer;
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(choice.paperSize == DMPAPER_LETTER ? QPageSize::Letter : QPageSize::A4));
  const bool landscape = choice.orientation == DMORIENT_LANDSCAPE;
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

  const int resolution = printer.resolution();
  const QRect paper = printer.pageLayout().fullRectPixels(resolution);
  job->offset = landscape ? QPoint(ToPixels(kOffsetDown, resolution), ToPixels(kOffsetAcross, resolution))
                          : QPoint(ToPixels(kOffsetAcross, resolution), ToPixels(kOffsetDown, resolution));
  job->page = QImage(paper.width() - job->offset.x(), paper.height() - job->offset.y(), QImage::Format_ARGB32);
  job->page.fill(Qt::transparent);

  PrintJob* raw = job.get();
  auto context = std::make_shared<DeviceContext>(&job->page, [raw](const RECT& r) {
    raw->drawn |= QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
  });
  DeviceCaps caps;
  caps.technology = DT_RASPRINTER;
  caps.width = job->page.width();
  caps.height = job->page.height();
  caps.dpiX = caps.dpiY = resolution;
  context->SetCaps(caps);
  context->Keep(job);
  job->dc = context;
  const HDC handle = AddDC(std::move(context));
  std::lock_guard lock(jobsMutex);
  Jobs()[handle] = job;
  return handle;
}

PrinterDocument GetPrinterDocument(HDC dc) {
  auto job = FindJob(dc);
  return job ? job->document : PrinterDocument{};
}

}  // namespace platform::gdi

using platform::gdi::FindJob;
using platform::gdi::FlushShapes;

int StartDoc(HDC dc, const DOCINFO* info) {
  assert(info && info->cbSize > 0);
  auto job = FindJob(dc);
  if (!job || job->started) return SP_ERROR;
  job->started = true;
  job->document.name = info->lpszDocName ? info->lpszDocName : "";
  job->document.infoSize = info->cbSize;
  job->printer->setDocName(QString::fromUtf8(job->document.name.c_str()));
  return 1;
}

int StartPage(HDC dc) {
  auto job = FindJob(dc);
  if (!job || !job->started || job->pageOpen || job->failed) return SP_ERROR;
  if (!job->painter.isActive()) {
    if (!job->painter.begin(job->printer.get())) {
      job->failed = true;
      return SP_ERROR;
    }
  } else if (!job->printer->newPage()) {
    job->failed = true;
    return SP_ERROR;
  }
  job->page.fill(Qt::transparent);
  job->drawn = QRect();
  job->painter.resetTransform();
  job->painter.translate(job->offset);
  job->pageOpen = true;
  ++job->document.pagesStarted;
  auto* raw = job.get();
  if (auto context = job->dc.lock()) context->SetTextPainter(&job->painter, [raw] { FlushShapes(*raw); });
  return 1;
}

int EndPage(HDC dc) {
  auto job = FindJob(dc);
  if (!job || !job->pageOpen) return SP_ERROR;
  job->pageOpen = false;
  if (auto context = job->dc.lock()) context->SetTextPainter(nullptr);
  FlushShapes(*job);
  return 1;
}

int EndDoc(HDC dc) {
  auto job = FindJob(dc);
  if (!job || !job->started) return SP_ERROR;
  if (job->pageOpen) EndPage(dc);
  job->started = false;
  if (job->failed || !job->painter.isActive()) return SP_ERROR;
  return job->painter.end() ? 1 : SP_ERROR;
}

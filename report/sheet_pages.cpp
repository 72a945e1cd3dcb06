// SPDX-License-Identifier: MIT

#include "report/sheet_pages.h"

#include "report/sheet_face.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace report {
namespace {

// The sheet is laid out in CSS pixels, 96 to the inch, whatever the screen:
// the sizes in its HTML are given so, and the layout is the same in the
// dialog, on paper and in every file.
constexpr double layoutDotsPerInch = 96;

// A paint device that only lends the layout its resolution.
QImage &layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(layoutDotsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Room at the foot of each page for its number, in layout pixels.
constexpr double footerHeight = 28;

void paintFooter(QPainter &painter, const QRectF &page, int number, int count)
{
    // Sized in layout pixels (9 pt), as the painter is scaled to them.
    QFont font = sheetFont();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF footer(page.left(), page.bottom() - footerHeight, page.width(), footerHeight);
    painter.drawText(
        footer, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("第 %1 页  共 %2 页").arg(number).arg(count));
}

} // namespace

QPageLayout sheetPageLayout()
{
    return QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 20, 20, 15), QPageLayout::Millimeter);
}

bool paintSheetPages(QTextDocument &document, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter starts at the top left corner inside the margins.
    const double scale = device.logicalDpiX() / layoutDotsPerInch;
    const QRectF page(0, 0, device.width() / scale, device.height() / scale);

    document.documentLayout()->setPaintDevice(&layoutDevice());
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(page.width(), page.height() - footerHeight));
    const double bodyHeight = document.pageSize().height();
    const int count = document.pageCount();

    painter.scale(scale, scale);
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            device.newPage();
        painter.save();
        const QRectF body(0, index * bodyHeight, page.width(), bodyHeight);
        painter.translate(0, -body.top());
        painter.setClipRect(body);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = body;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        paintFooter(painter, page, index + 1, count);
    }
    return painter.end();
}

} // namespace report

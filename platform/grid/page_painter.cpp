// The painting of a print-out's pages, once PageComposer::layout has laid them out.
#include "platform/grid/page_composer.h"

#include "platform/grid/grid.h"
#include "platform/grid/shown_texts.h"

#include <QAbstractItemModel>
#include <QPaintDevice>
#include <QPainter>
#include <QTableWidget>

#include <algorithm>

namespace grid {

namespace {

// The pen colour of every cell frame and header box. It is always used in a width-0 pen, which Qt
// draws one device pixel thin whatever m_scale the table is painted at.
const QColor kGridLine(190, 190, 190);
const QColor kHeaderFill(235, 235, 235);

} // namespace

// The font starts from m_font, so a run with no point size of its own (0 or less) keeps the
// table's size. Only the weight, and the size when one is given, change.
QFont PageComposer::runFont(const PrintRun& run) const
{
    QFont font = m_font;
    font.setBold(run.bold);
    if (run.pointSize > 0)
        font.setPointSizeF(run.pointSize);
    return font;
}

// The tallest font among all three parts sets the height of the whole line, so a large centred
// title makes its left and right parts' line just as tall.
double PageComposer::lineHeight(const PrintLine& line) const
{
    double height = 0;
    for (const QList<PrintRun>* part : {&line.left, &line.centre, &line.right})
        for (const PrintRun& run : *part)
            height = qMax(height, metrics(runFont(run)).height());
    // An empty line is as high as a line of the normal font.
    return height > 0 ? height : metrics(m_font).height();
}

// Each run is measured in its own font and the advances are summed. Unlike textWidth, no cell
// margins are added.
double PageComposer::partWidth(const QList<PrintRun>& part) const
{
    double width = 0;
    for (const PrintRun& run : part)
        width += metrics(runFont(run)).horizontalAdvance(run.text);
    return width;
}

// The left, centred and right parts of a line that would meet (or come within two blanks of each
// other) go on lines of their own, in that order.
QList<PrintLine> PageComposer::printLines(const QString& codes, int page, int pageCount) const
{
    const double width = m_pageSize.width();
    // The gap is two blanks of the normal font.
    const double gap = 2 * metrics(m_font).horizontalAdvance(QLatin1Char(' '));
    QList<PrintLine> out;
    for (const PrintLine& line : parsePrintCodes(codes, page, pageCount)) {
        const double left = partWidth(line.left);
        const double centre = partWidth(line.centre);
        const double right = partWidth(line.right);
        // A centred part is symmetric about the page's middle. So a right part reaches it when
        // right + gap > centreStart, just as a left part does. Example: on a page 1000 wide, a
        // centre of 200 starts at 400. A left part 390 wide with a gap of 10 ends at 400 and stays
        // on the line; a left part 391 wide moves the line apart.
        const double centreStart = (width - centre) / 2;
        const bool meet = centre > 0 ? (left > 0 && left + gap > centreStart) || (right > 0 && right + gap > centreStart)
                                     : left > 0 && right > 0 && left + gap + right > width;
        if (!meet) {
            out.append(line);
            continue;
        }
        // A pointer to member walks the three parts. Each non-empty one is copied alone into a
        // fresh PrintLine, so it keeps its place (left, centre or right) on its own line.
        for (QList<PrintRun> PrintLine::*part : {&PrintLine::left, &PrintLine::centre, &PrintLine::right}) {
            if (partWidth(line.*part) <= 0)
                continue;
            PrintLine alone;
            alone.*part = line.*part;
            out.append(alone);
        }
    }
    return out;
}

double PageComposer::linesHeight(const QList<PrintLine>& lines) const
{
    double height = 0;
    for (const PrintLine& line : lines)
        height += lineHeight(line);
    return height;
}

void PageComposer::paintPage(QPainter& painter, int page) const
{
    // Out-of-range pages paint nothing. A page number picks its row page as (page - 1) / bands and
    // its band as (page - 1) % bands. Example: with 2 bands, page 3 is row page 1, band 0, so
    // every band of one set of rows comes before the next rows.
    if (page < 1 || page > pageCount())
        return;
    // The footer is built first because its height places it: its last line ends at the page's
    // bottom. Header and footer are painted in device pixels, before the table's scaling.
    const QList<PrintLine> footer = printLines(m_settings.footer, page, pageCount());
    paintLines(painter, printLines(m_settings.header, page, pageCount()), 0);
    paintLines(painter, footer, m_pageSize.height() - linesHeight(footer));

    painter.save();
    // The table starts below the header, then is scaled so that paintTable works in table units.
    // restore() undoes both transformations.
    painter.translate(0, m_headerHeight);
    painter.scale(m_scale, m_scale);
    const int bands = int(m_bands.size());
    paintTable(painter, m_rowPages.at((page - 1) / bands), m_bands.at((page - 1) % bands));
    painter.restore();
}

// A part of a line wider than the page (a long title) prints smaller rather than off the page.
void PageComposer::paintLines(QPainter& painter, const QList<PrintLine>& lines, double top) const
{
    painter.save();
    painter.setPen(Qt::black);
    double y = top;
    const double width = m_pageSize.width();
    for (const PrintLine& line : lines) {
        // All three parts share one baseline, set by the largest ascent, so runs of different
        // sizes line up.
        double ascent = 0;
        for (const QList<PrintRun>* part : {&line.left, &line.centre, &line.right})
            for (const PrintRun& run : *part)
                ascent = qMax(ascent, metrics(runFont(run)).ascent());
        const double baseline = y + ascent;
        for (const QList<PrintRun>* part : {&line.left, &line.centre, &line.right}) {
            QList<QFont> fonts;
            double shownWidth = 0;
            for (const PrintRun& run : *part) {
                fonts.append(runFont(run));
                shownWidth += metrics(fonts.last()).horizontalAdvance(run.text);
            }
            // A part too wide for the page shrinks every font by width / shownWidth with a 2%
            // margin, then is measured again, since advances need not scale exactly with point
            // size. Example: a part 1200 wide on a page 1000 wide takes about 0.817 of its size.
            if (shownWidth > width) {
                for (QFont& font : fonts)
                    font.setPointSizeF(font.pointSizeF() * width / shownWidth * 0.98);
                shownWidth = 0;
                for (int i = 0; i < part->size(); ++i)
                    shownWidth += metrics(fonts.at(i)).horizontalAdvance(part->at(i).text);
            }
            double x = part == &line.left ? 0 : part == &line.centre ? (width - shownWidth) / 2 : width - shownWidth;
            for (int i = 0; i < part->size(); ++i) {
                painter.setFont(fonts.at(i));
                painter.drawText(QPointF(x, baseline), part->at(i).text);
                x += metrics(fonts.at(i)).horizontalAdvance(part->at(i).text);
            }
        }
        // The line advances by lineHeight, which uses the unshrunk fonts. This keeps it consistent
        // with linesHeight, which placed the footer.
        y += lineHeight(line);
    }
    painter.restore();
}

double PageComposer::bandWidth(const Band& band) const
{
    // In table units, including the row header column when it is shown.
    double width = m_rowHeaderWidth;
    for (int index : band)
        width += m_widths.at(index);
    return width;
}

void PageComposer::paintTable(QPainter& painter, const RowPage& rows, const Band& band) const
{
    double y = 0;
    if (m_columnHeaderHeight > 0) {
        paintColumnHeaders(painter, band, y);
        y += m_columnHeaderHeight;
    }
    // Each row's top is kept for the border pass that follows every row.
    QList<QPair<int, double>> painted;  // each row's index and top
    const auto paint = [&](int index) {
        painted.append({index, y});
        y += paintRow(painter, index, band, y);
    };
    // On a later page, the frozen rows repeat at the top. This happens only when the page starts
    // at or beyond their end; the first page begins with them anyway.
    if (rows.first > 0 && rows.first >= m_frozenCount)
        for (int i = 0; i < m_frozenCount; ++i)
            paint(i);
    for (int i = rows.first; i < rows.end; ++i)
        paint(i);
    // The cells' rules go over every row's grid lines: the next row's frame never covers a rule on
    // the bottom edge of a cell.
    for (const auto& [index, top] : painted)
        for (const BandCell& cell : bandCells(m_rows.at(index), band))
            paintCellBorder(painter, m_rows.at(index), cell.column, QRectF(cell.x, top, cell.width, m_heights.at(index)));
    // The outer frame covers the band's width and the height reached: the column headers plus
    // every painted row.
    if (m_settings.printBorder) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0, 0, bandWidth(band), y));
    }
}

void PageComposer::paintColumnHeaders(QPainter& painter, const Band& band, double top) const
{
    const QAbstractItemModel* model = m_grid.table()->model();
    painter.save();
    painter.setPen(QPen(kGridLine, 0));
    painter.setBrush(kHeaderFill);
    double x = 0;
    if (m_rowHeaderWidth > 0) {
        painter.drawRect(QRectF(0, top, m_rowHeaderWidth, m_columnHeaderHeight));
        x = m_rowHeaderWidth;
    }
    for (int index : band) {
        const QRectF rect(x, top, m_widths.at(index), m_columnHeaderHeight);
        // The pen is reset on each column because the caption before it set it to black.
        painter.setPen(QPen(kGridLine, 0));
        painter.drawRect(rect);
        painter.setPen(Qt::black);
        drawWholeText(painter, rect.adjusted(m_padding, 0, -m_padding, 0), Qt::AlignCenter,
                      model->headerData(m_columns.at(index) - 1, Qt::Horizontal).toString(), m_font);
        x += m_widths.at(index);
    }
    painter.restore();
}

// The cells' boxes first, then their texts, so that a text running over a neighbour stays on top;
// the cells' rules come after every row of the page (paintTable).
double PageComposer::paintRow(QPainter& painter, int index, const Band& band, double top) const
{
    // The row's height is returned so that paintTable can move its y down.
    const int row = m_rows.at(index);
    const double height = m_heights.at(index);
    if (m_rowHeaderWidth > 0) {
        const QRectF rect(0, top, m_rowHeaderWidth, height);
        painter.save();
        painter.setPen(QPen(kGridLine, 0));
        painter.setBrush(kHeaderFill);
        painter.drawRect(rect);
        painter.setPen(Qt::black);
        painter.setFont(m_font);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                         m_grid.table()->model()->headerData(row - 1, Qt::Vertical).toString());
        painter.restore();
    }
    const QList<BandCell> cells = bandCells(row, band);
    // runs is read as one entry per cell: runs.at(i) names the first and last cells that cell i's
    // text occupies.
    const QList<TextRun> runs = layTextRuns(runCells(row, cells));
    // A run's rectangle runs from its first cell's left edge to its last cell's right edge, the
    // full row height. TextRun{i, i} gives cell i's own rectangle.
    const auto runRect = [&](const TextRun& run) {
        const BandCell& first = cells.at(run.first);
        const BandCell& last = cells.at(run.last);
        return QRectF(first.x, top, last.x + last.width - first.x, height);
    };
    for (const BandCell& cell : cells) {
        // An invalid colour means the cell has no fill. Fills come before frames and texts so that
        // both stay visible.
        const QColor background = m_grid.cellBackground(row, cell.column);
        if (background.isValid())
            painter.fillRect(QRectF(cell.x, top, cell.width, height), background);
    }
    // The grid lines go round a text and the cells it runs over, not through the text.
    painter.save();
    painter.setPen(QPen(kGridLine, 0));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < cells.size(); ++i) {
        const bool runOver = std::any_of(runs.cbegin(), runs.cend(), [i](const TextRun& run) {
            return run.first != run.last && run.first <= i && i <= run.last;
        });
        // A cell that lies in no run of several cells is framed alone. A cell whose own entry is
        // such a run draws that run's frame. The other cells of the run draw nothing, so no line
        // crosses the text.
        if (!runOver)
            painter.drawRect(runRect(TextRun{i, i}));
        else if (runs.at(i).first != runs.at(i).last)
            painter.drawRect(runRect(runs.at(i)));
    }
    painter.restore();
    // Texts go last, each in its run's rectangle, over the frames.
    for (int i = 0; i < cells.size(); ++i)
        paintCellText(painter, row, cells.at(i), runRect(runs.at(i)));
    return height;
}

void PageComposer::paintCellBorder(QPainter& painter, int row, int column, const QRectF& rect) const
{
    const CellBorder border = m_grid.cellBorder(row, column);
    // Each edge is drawn only when its flag is set, in the grid's colour and line style, as a
    // cosmetic pen.
    if (!border.edges)
        return;
    painter.save();
    painter.setPen(QPen(border.color, 0, border.style));
    if (border.edges & Qt::TopEdge)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (border.edges & Qt::BottomEdge)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (border.edges & Qt::LeftEdge)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (border.edges & Qt::RightEdge)
        painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}

// The text over the cells of its run; shrunk only where a band of columns ends beside it.
void PageComposer::paintCellText(QPainter& painter, int row, const BandCell& cell, const QRectF& rect) const
{
    // A cell covered by a span prints nothing. The span's own cell carries a BandCell as wide as
    // all the columns it covers.
    if (m_grid.isSpanCovered(row, cell.column))
        return;
    const QFont font = m_grid.cellFont(row, cell.column);
    const CellFormat format = m_grid.cellFormat(row, cell.column);
    QRectF inner = rect.adjusted(m_padding, 0, -m_padding, 0);
    QString text = m_grid.text(row, cell.column);
    painter.save();
    painter.setPen(Qt::black);
    if (format.type == CellType::CheckBox) {
        // The box is as tall as the font's ascent and centred vertically at the left edge. Its
        // frame and tick pens grow with that side. A nonzero value ticks it, and the caption
        // starts one padding to the right of the box.
        const double side = metrics(font).ascent();
        const QRectF box(inner.left(), inner.center().y() - side / 2, side, side);
        painter.setPen(QPen(Qt::black, side * 0.08));
        painter.drawRect(box);
        if (m_grid.value(row, cell.column).toInt()) {
            painter.setPen(QPen(Qt::black, side * 0.14));
            painter.drawLine(QPointF(box.left() + side * 0.2, box.center().y()),
                             QPointF(box.left() + side * 0.45, box.bottom() - side * 0.2));
            painter.drawLine(QPointF(box.left() + side * 0.45, box.bottom() - side * 0.2),
                             QPointF(box.right() - side * 0.15, box.top() + side * 0.2));
        }
        painter.setPen(Qt::black);
        inner.setLeft(box.right() + m_padding);
        text = format.caption;
    } else if (format.type == CellType::Button) {
        // A button prints its caption, not the cell's text.
        text = format.caption;
    }
    // Vertical centring is always added to the cell's own horizontal alignment.
    const int alignment = int(m_grid.cellAlignment(row, cell.column) | Qt::AlignVCenter);
    // Lines laid out for this cell by wrapping take the place of its single text.
    const auto broken = m_broken.constFind(cellKey(row, cell.column));
    if (broken != m_broken.constEnd()) {
        // Its lines, together in the middle of the cell.
        const double line = metrics(font).height();
        // The block of lines is centred as a whole. Example: 3 lines each 12 high in a cell whose
        // middle is at 50 start at 32, then 44, then 56.
        QRectF each(inner.left(), inner.center().y() - line * broken->size() / 2, inner.width(), line);
        for (const QString& part : *broken) {
            drawWholeText(painter, each, alignment, part, font);
            each.translate(0, line);
        }
    } else if (!text.isEmpty()) {
        drawWholeText(painter, inner, alignment, text, font);
    }
    painter.restore();
}

} // namespace grid

/*
 * Keeps every child window inside the area and paints the wallpaper. The viewport filter hands
 * each new sub-window this same filter. The first Show, or a return from maximized or minimized,
 * queues colocaDentro through a zero-delay timer, so the window's final size is known when it is
 * placed.
 */
#include "mainwindow/area_tapiz.h"

#include <QChildEvent>
#include <QWindowStateChangeEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTimer>

namespace {

// Marks a window already placed once, so that a later Show after a hide does not move it again.
const char* const kColocada = "zorvaColocadaEnArea";

} // namespace

AreaTapiz::AreaTapiz(QWidget* parent)
    : QMdiArea(parent)
{
    viewport()->installEventFilter(this);
}

bool AreaTapiz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::ChildAdded) {
        // Sub-windows are added as children of the viewport, so this is where they first appear.
        if (auto* ventana = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
            ventana->installEventFilter(this);
    } else if (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange) {
        // When it opens, and when it comes back from maximized or minimized: once the code that
        // opened or restored it has sized and activated it.
        auto* ventana = qobject_cast<QMdiSubWindow*>(watched);
        const bool abre = event->type() == QEvent::Show && ventana && !ventana->property(kColocada).toBool();
        const bool vuelve = event->type() == QEvent::WindowStateChange && ventana
            && (static_cast<QWindowStateChangeEvent*>(event)->oldState() & (Qt::WindowMaximized | Qt::WindowMinimized));
        if ((abre || vuelve) && ventana->parentWidget() == viewport()) {
            ventana->setProperty(kColocada, true);
            // The window is the timer's context, so the call is dropped if the window is destroyed
            // before it runs.
            QTimer::singleShot(0, ventana, [this, ventana] { colocaDentro(ventana); });
        }
    }
    return QMdiArea::eventFilter(watched, event);
}

void AreaTapiz::colocaDentro(QMdiSubWindow* ventana)
{
    if (ventana->isMaximized() || ventana->isMinimized() || !ventana->isVisible())
        return;
    // The area as it is with no scroll bars: a window still outside it has called them up.
    const QRect area(QPoint(0, 0), contentsRect().size());
    QRect g = ventana->geometry();
    // The window shrinks to the area but never below its own minimum. With an 800×600 area, a
    // 1000×500 window and a 900-wide minimum, it becomes 900×500.
    g.setSize(g.size().boundedTo(area.size().expandedTo(ventana->minimumSize().expandedTo(ventana->minimumSizeHint()))));
    if (g.right() > area.right())
        g.moveRight(area.right());
    if (g.bottom() > area.bottom())
        g.moveBottom(area.bottom());
    // Left and top are fixed last, so a window still wider than the area keeps its top-left corner
    // visible; the 900-wide example ends at x = 0.
    if (g.left() < area.left())
        g.moveLeft(area.left());
    if (g.top() < area.top())
        g.moveTop(area.top());
    if (g != ventana->geometry())
        ventana->setGeometry(g);
}

void AreaTapiz::setTapiz(const QPixmap& picture)
{
    m_tapiz = picture;
    viewport()->update();
}

void AreaTapiz::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    if (m_tapiz.isNull())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize area = viewport()->size();
    QSize size = m_tapiz.size();
    // A picture is only ever shrunk, never enlarged. A 2000×1000 picture in an 800×600 area
    // becomes 800×400, drawn at (0,100).
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area, Qt::KeepAspectRatio);
    const QRect target(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
    painter.drawPixmap(target, m_tapiz);
}

#pragma once

#include <QMdiArea>
#include <QPixmap>

// The main window's document area with its wallpaper: the picture is drawn centred, shrunk to fit
// when it is larger than the area, over the area's usual background. Every child window opens
// inside the area, whatever size the code that opened it gave it; the user may move it out later.
class AreaTapiz : public QMdiArea {
    Q_OBJECT

public:
    explicit AreaTapiz(QWidget* parent = nullptr);

    void setTapiz(const QPixmap& picture);
    const QPixmap& tapiz() const { return m_tapiz; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the child (shrunk as far as it lets itself be, when larger than the area) inside the area.
    void colocaDentro(QMdiSubWindow* ventana);

    QPixmap m_tapiz;
};

#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString longText(int lines)
{
    QString text = QStringLiteral("Error de comunicación con terminales:");
    for (int i = 1; i <= lines; ++i)
        text += QStringLiteral("\r\nCAJA12 filas rechazadas: ProductosXCuenta %1 (la clave es de otra venta)").arg(i);
    return text;
}

} // namespace

// A list longer than the screen scrolls under its first line, and its buttons stay in sight.
TEST(MsgBox, ALongListScrollsAndItsButtonStaysOnTheScreen)
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Error fin día"));
        EXPECT_LE(box->frameGeometry().height(), screen.height());
        // Not resizable: the window manager draws no resize handle under the buttons.
        EXPECT_EQ(box->minimumSize(), box->maximumSize());
        EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lblMensaje"))->text(), QStringLiteral("Error de comunicación con terminales:"));
        auto* list = box->findChild<QPlainTextEdit*>(QStringLiteral("txtLista"));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->toPlainText().endsWith(QStringLiteral("ProductosXCuenta 228 (la clave es de otra venta)")));
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "the list scrolls";
        QPushButton* ok = nullptr;
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Aceptar"))
                ok = b;
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        ok->click();
    });
    EXPECT_EQ(ui::msgBox(longText(228), ui::Critical, QStringLiteral("Error fin día")), ui::Ok);
    EXPECT_TRUE(seen);

    // Esc answers as a box's Esc does.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(ui::msgBox(longText(30), ui::YesNo | ui::Question), ui::No);

    // The scripted answerer still sees the whole text.
    ui::ScriptedAnswerer answers;
    ui::msgBox(longText(228), ui::Critical);
    ASSERT_EQ(answers.boxes().size(), 1);
    EXPECT_EQ(answers.boxes().first().text, longText(228));
}

// A box with a short text is still as wide as its caption needs beside the title bar's icon and
// buttons: the window manager would cut it otherwise.
TEST(MessageBox, AShortBoxLeavesRoomForItsWholeCaption)
{
    for (const QString& caption : {QString(), QStringLiteral("Error fin día")}) {
        int width = 0;
        int needed = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QFont title = box->font();
            title.setBold(true);
            const QFontMetrics fm(title);
            needed = fm.horizontalAdvance(box->windowTitle()) + 6 * fm.height();
            width = box->width();
            box->buttons().first()->click();
        });
        EXPECT_EQ(ui::msgBox(QStringLiteral("Proceso terminado"), ui::Information, caption), ui::Ok);
        EXPECT_GE(width, needed) << caption.toStdString();
        EXPECT_GT(needed, 0);
    }
}

#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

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

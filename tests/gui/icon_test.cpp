// The program's icon: built into the windows in the sizes a desktop asks for,
// drawn from the icon the package ships.
#include "GuiTest.h"

#include "gui/QtControls.h"

#include <QIcon>
#include <QImage>
#include <QTest>

class ProgramIconTest : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsBuiltIn() {
        const QIcon icon = ProgramIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (int size : {16, 32, 48, 256}) {
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
            // The picture itself: the dial's dark face, not an empty square.
            const QImage picture = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(picture.size(), QSize(size, size));
            const QColor middle = picture.pixelColor(size / 5, size * 4 / 5);
            QVERIFY2(middle.alpha() == 255 && middle.blue() > middle.red(), qPrintable(middle.name()));
            QCOMPARE(picture.pixelColor(0, 0).alpha(), 0); // the rounded corner is clear
        }
    }
};

GUI_TEST(ProgramIconTest);
#include "icon_test.moc"

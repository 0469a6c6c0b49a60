// QtBusy: a blocking call keeps the windows painted and takes no input, and
// calls never overlap.
#include "GuiTest.h"

#include "gui/QtBusy.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

// Tests QtBusy::Run: input is dropped while timers keep running, nested calls wait their turn, and
// a thrown exception reaches the caller with the busy state gone.
class BusyTest : public QObject {
    Q_OBJECT
private slots:
    void inputIsDroppedWhileTimersRun() {
        QPushButton button("x");
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        int clicks = 0, ticks = 0;
        connect(&button, &QPushButton::clicked, [&] { ++clicks; });
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(10);
        // Fires during the 200 ms sleep inside Run; the click and the key sent here must both be
        // dropped.
        QTimer::singleShot(50, [&] {
            QVERIFY(QtBusy::Running());
            QTest::mouseClick(&button, Qt::LeftButton);
            QTest::keyClick(&button, Qt::Key_Space);
        });
        QtBusy::Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
        QVERIFY(!QtBusy::Running());
        QCOMPARE(clicks, 0);
        // A 10 ms ticker over about 200 ms shows that the event loop kept turning.
        QVERIFY(ticks >= 5);
        // Once Run has returned, clicks are delivered again.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    void callsStartedMeanwhileDoNotOverlap() {
        std::atomic<int> inside{0};
        std::atomic<bool> overlapped{false};
        auto call = [&] {
            if (++inside > 1) overlapped = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            --inside;
        };
        bool nestedRan = false;
        // This timer fires inside the first call's 60 ms sleep; its Run must not start call while
        // the first one is still inside.
        QTimer::singleShot(10, [&] {
            QtBusy::Run(call);
            nestedRan = true;
        });
        QtBusy::Run(call);
        // The nested Run comes from a timer and may end after the outer one, so its completion is
        // polled.
        QTRY_VERIFY(nestedRan);
        QVERIFY(!overlapped);
    }

    void exceptionsReachTheCaller() {
        bool caught = false;
        try {
            QtBusy::Run([] { throw std::runtime_error("lost"); });
        } catch (const std::runtime_error& e) {
            caught = std::string(e.what()) == "lost";
        }
        QVERIFY(caught);
        QVERIFY(!QtBusy::Running());
        // Neither the busy state nor an override cursor may outlive the throw.
        QVERIFY(!QApplication::overrideCursor());
    }
};

GUI_TEST(BusyTest);
#include "busy_test.moc"

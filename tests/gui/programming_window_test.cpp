// The programming workflow through the main window.
#include "GuiTest.h"

class ProgrammingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

GUI_TEST(ProgrammingWindowTest);
#include "programming_window_test.moc"

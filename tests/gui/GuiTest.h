#pragma once
// Window tests: each Qt Test class registers itself with GUI_TEST and runs in
// the one QApplication of test_gui ("test_gui ClassName" runs one class).
// GuiWorld is the per-test setting: a program folder of its own, a simulated
// module behind an in-process port on a virtual clock (no wait is real),
// scripted dialogs, and a main window with a browser that records addresses.
#include "ModuleSim.h"
#include "SimSerialDriver.h"

#include "app/DataLinkDriver.h"
#include "app/Dialogs.h"
#include "gui/QtBrowser.h"
#include "gui/Umain.h"
#include "platform/Clock.h"
#include "support/TestSupport.h"

#include "TipText.h"

#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <string>

using GuiTestFactory = std::function<QObject*()>;
std::map<std::string, GuiTestFactory>& GuiTests();

struct GuiTestRegistrar {
    GuiTestRegistrar(const char* name, GuiTestFactory f) { GuiTests()[name] = std::move(f); }
};
#define GUI_TEST(Class) static GuiTestRegistrar guiTestRegistrar##Class(#Class, [] { return new Class; })

class GuiWorld {
public:
    // settings: lines of mr561ci.INI; the default names a customer and a web
    // service address where nothing listens.
    explicit GuiWorld(const std::string& settings = DefaultSettings());
    ~GuiWorld();

    static std::string DefaultSettings();
    static std::string DeadServiceSettings();

    void WriteSettings(const std::string& text);
    std::string Settings() const;
    // The module behind the port "ttyM" (added by the constructor).
    ModuleSim module;
    SimSerialDriver::Port* port = nullptr;

    // A window on this world; its browser is a RecordingBrowser.
    std::unique_ptr<TForm1> MakeWindow(std::function<int(TfmLogin&)> runLogin = {});
    // Shows the window and waits until the start-up has run; false on time-out.
    bool Start(TForm1& form);
    RecordingBrowser* browser = nullptr;

    ScriptedDialogs dialogs;
    // Shows the settings window in place of a modal showing, when set.
    std::function<void(TfmSettings&)> runSettings;
    std::function<void(TfmHistory&)> runHistory;
    TempProgramFolder home;
    VirtualClock clock;
    std::shared_ptr<SimSerialDriver> driver = std::make_shared<SimSerialDriver>();

private:
    Clock* previousClock_ = nullptr;
};

// Connect attempts made on the world's one port (each opens it once).
int ConnectAttempts(const GuiWorld& w);


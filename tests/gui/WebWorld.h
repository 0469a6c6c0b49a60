#pragma once
// A window world on the local web service: the in-process module of GuiWorld
// and mr561-webservice's engine served on a free loopback port, with the
// settings pointing at it. Confirmations are answered Yes.
#include "GuiTest.h"

#include "webservice/LocalWebService.h"

#include <QTest>

// A started window on the local web service.
struct WebWorld {
    explicit WebWorld(const std::string& version = "3.62", int customer = 2, const std::string& extra = "") : w("") {
        WebServiceOptions o;
        o.version = version;
        o.strict = true; // the window's requests as a real service reads them
        std::string error;
        serviceUp = service.Start(o, 0, error);
        w.WriteSettings("[Form]\nCUSTOMERID=" + std::to_string(customer) + "\n" + extra + "[Server]\nVANTOR=" +
                        service.ApiAddress() + "\nCHOMEPAGE=" + service.BaseAddress() + kCustomerPath + "\n");
        w.dialogs.defaultAnswer = DlgAnswer::Yes;
    }
    bool Start() {
        form = w.MakeWindow();
        return serviceUp && w.Start(*form);
    }
    // The first manufacturer with a listed model, chosen with its first model.
    bool ChooseSomeCar() {
        for (int g = 1; g < form->ComboBox1->count(); ++g) {
            form->ComboBox1->setCurrentIndex(g);
            form->ComboBox1Select(g);
            if (form->ComboBox2->count() > 1) {
                form->ComboBox2->setCurrentIndex(1);
                form->ComboBox2Select(1);
                return true;
            }
        }
        return false;
    }
    void Program() { QTest::mouseClick(form->btn_Programming, Qt::LeftButton); }
    bool ModuleManualGearbox() { return (w.module.svt()[0x24] >> 3) & 1; }

    GuiWorld w;
    LocalWebService service;
    bool serviceUp = false;
    std::unique_ptr<TForm1> form;
};


#pragma once
// What the files of the main window (Umain*.cpp) share: text conversions and
// TForm1::HandlerScope, the mark of a running handler.
#include "gui/Umain.h"

#include <QString>
#include <QTimer>

#include <string>

namespace {

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }

} // namespace

// Marks a running handler: a second click while one runs is dropped, and a
// close asked for meanwhile happens when the handler has ended.
class TForm1::HandlerScope {
public:
    explicit HandlerScope(TForm1& f) : f_(f), entered_(f.handlerDepth_ == 0) {
        if (entered_) ++f_.handlerDepth_;
    }
    ~HandlerScope() {
        if (!entered_) return;
        if (--f_.handlerDepth_ != 0) return;
        // A page that finished loading while the handler ran is reported now,
        // after the handler's own status texts, as the user expects.
        if (f_.navigatedPending_) {
            f_.navigatedPending_ = false;
            f_.CppWebBrowser1NavigateComplete2(f_.navigatedAddress_);
        }
        if (f_.closePending_) {
            f_.closePending_ = false;
            QTimer::singleShot(0, &f_, &QWidget::close);
        }
    }
    bool entered() const { return entered_; }

private:
    TForm1& f_;
    bool entered_;
};

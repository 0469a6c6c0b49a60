#pragma once
// A tooltip as the dealer reads it: markup drawn, escaped characters shown as
// themselves.
#include <QString>
#include <QTextDocument>

inline QString TipText(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

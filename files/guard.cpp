// Nothing typed is lost without a question: closing the window, or opening a
// file over unsaved changes, first asks whether to save them.

#include "app/orbcodes.h"
#include "listing/entrybox.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>

QMessageBox::StandardButton Orbcodes::askToSave() {
    QMessageBox question(QMessageBox::Question, QString::fromUtf8(language::AppTitle), MsgEnreg,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("MsgEnreg"));
    question.setDefaultButton(QMessageBox::Yes);
    question.button(QMessageBox::Yes)->setText(QString::fromUtf8(texts().yes));
    question.button(QMessageBox::No)->setText(QString::fromUtf8(texts().no));
    question.button(QMessageBox::Cancel)->setText(QString::fromUtf8(texts().cancel));
    return static_cast<QMessageBox::StandardButton>(question.exec());
}

bool Orbcodes::mayDiscardChanges() {
    switch (askToSave()) {
    case QMessageBox::Yes:
        return Enregistrer();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void Orbcodes::closeEvent(QCloseEvent* event) {
    if (!lines.Modified || mayDiscardChanges()) {
        event->accept();
        return;
    }
    // Cancelled, or the save did not complete: stay, with the changes.
    event->ignore();
    Text1->takeFocus();
}

void Orbcodes::warn(const char* text, const QString& path, const QString& reason) {
    QMessageBox warning(QMessageBox::Warning, QString::fromUtf8(language::AppTitle),
                        QString::fromUtf8(text).arg(path, reason), QMessageBox::Ok, this);
    warning.setObjectName(QStringLiteral("Warning"));
    warning.exec();
}

// Nothing typed is lost without a question: closing the window, or opening a
// file over unsaved changes, first asks whether to save them. Every failure
// of a file is said, in the interface's language.

#include "app/orbcodes.h"
#include "files/diskfile.h"
#include "listing/entrybox.h"
#include "listing/listingmodel.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>

// Gives the standard button the user pressed; mayDiscardChanges treats anything other than Yes or
// No as cancel.
QMessageBox::StandardButton Orbcodes::askToSave() {
    QMessageBox question(QMessageBox::Question, QString::fromUtf8(language::AppTitle), MsgEnreg,
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("MsgEnreg"));
    question.setDefaultButton(QMessageBox::Yes);
    // Button texts follow the interface's language rather than Qt's.
    question.button(QMessageBox::Yes)->setText(QString::fromUtf8(texts().yes));
    question.button(QMessageBox::No)->setText(QString::fromUtf8(texts().no));
    question.button(QMessageBox::Cancel)->setText(QString::fromUtf8(texts().cancel));
    return static_cast<QMessageBox::StandardButton>(question.exec());
}

// Yes is true only when the save completes, so a cancelled Save dialog keeps the changes.
bool Orbcodes::mayDiscardChanges(const std::string* opening) {
    switch (askToSave()) {
    case QMessageBox::Yes:
        return saveListing(opening);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void Orbcodes::closeEvent(QCloseEvent* event) {
    // With nothing unsaved, the window closes without a question.
    if (!lines.Modified || mayDiscardChanges()) {
        event->accept();
        return;
    }
    // Cancelled, or the save did not complete: stay, with the changes.
    event->ignore();
    // The user is returned to the entry box.
    Text1->takeFocus();
}

QString Orbcodes::reason(const files::FileError& error) const {
    using files::FileProblem;
    const language::Texts& t = texts();
    switch (error.problem) {
    case FileProblem::None:
        return {};
    case FileProblem::NotFound:
        return QString::fromUtf8(t.notFound);
    case FileProblem::Denied:
        return QString::fromUtf8(t.denied);
    case FileProblem::NotRegular:
        return QString::fromUtf8(t.notRegular);
    case FileProblem::TooLarge:
        // The limit is shown in whole MiB, rounded down by integer division.
        return QString::fromUtf8(t.tooLarge).arg(files::MaxOpenBytes / (1024 * 1024));
    case FileProblem::DiskFull:
        return QString::fromUtf8(t.diskFull);
    case FileProblem::ReadOnly:
        return QString::fromUtf8(t.readOnly);
    case FileProblem::NameTooLong:
        return QString::fromUtf8(t.nameTooLong);
    case FileProblem::Io:
        return QString::fromUtf8(t.ioError);
    case FileProblem::Other:
        break;
    }
    // Other, and any value the switch does not list, show the numeric code.
    return QString::fromUtf8(t.otherError).arg(error.code);
}

void Orbcodes::tellLeftOut(const QString& path, const files::OpenReport& report) {
    const language::Texts& t = texts();
    // ListingFull, and any reason not listed, use the listingFull text.
    const auto why = [&t](files::LeftOutReason reason) {
        switch (reason) {
        case files::LeftOutReason::NotACode:
            return t.notACode;
        case files::LeftOutReason::PastStep999:
            return t.pastStep999;
        case files::LeftOutReason::ListingFull:
            break;
        }
        return t.listingFull;
    };
    QStringList shown;
    // Only the lines kept in report.leftOut are listed one by one.
    for (const files::LeftOut& line : report.leftOut)
        shown << QString::fromUtf8(t.leftOutLine)
                     .arg(QString::number(line.line), FromBytes(line.text),
                          QString::fromUtf8(why(line.reason)));
    // When fewer lines were kept than were left out, one more line says so: a count of 12 with 10
    // listed adds moreLeftOut.
    if (report.leftOutCount > report.leftOut.size())
        shown << QString::fromUtf8(t.moreLeftOut);
    warn(QString::fromUtf8(t.leftOut).arg(path, QString::number(report.leftOutCount),
                                          shown.join(u'\n')));
}

void Orbcodes::warn(const QString& message) {
    QMessageBox warning(QMessageBox::Warning, QString::fromUtf8(language::AppTitle), message,
                        QMessageBox::Ok, this);
    warning.setObjectName(QStringLiteral("Warning"));
    warning.exec();
}

#pragma once
// Answers the program's modal dialogs as a user would: the real file
// dialogs and message boxes, taken as they show. Each dialog is answered
// from a list given beforehand; one that nobody expected is closed as Escape
// would close it, and kept for the test to see, so that no test ever waits
// on a dialog.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>

// How to answer the next dialog.
struct Answer {
    enum Kind { ChooseFile, TypeName, CancelFile, Press, PressText, Close } kind;
    QString file;                                         // ChooseFile, TypeName; PressText's text
    QMessageBox::StandardButton button = QMessageBox::Ok; // Press

    static Answer choose(const QString& file) { return {ChooseFile, file}; }
    // Typed into the dialog's name field, then Enter.
    static Answer type(const QString& name) { return {TypeName, name}; }
    static Answer cancel() { return {CancelFile, {}}; }
    static Answer press(QMessageBox::StandardButton button) { return {Press, {}, button}; }
    // A button of the program's own, by its text.
    static Answer press(const QString& text) { return {PressText, text}; }
    // The box closed as Escape or its close box would.
    static Answer close() { return {Close, {}}; }
};

// A dialog as it showed, before it was answered.
struct Seen {
    bool fileDialog = false;
    bool expected = true; // false: nobody had an answer for it, and it was closed
    QString title;
    // A message box.
    QString name, text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttons;    // the texts of Yes, No, Cancel and Ok, those present
    QStringList ownButtons; // the texts of the program's own buttons
    QString defaultText;    // the default button's text
    // A file dialog.
    QString directory, defaultSuffix, proposed;
    QStringList filters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList dialogButtons; // the texts of its push buttons
};

class DialogAnswers : public QObject {
public:
    explicit DialogAnswers(std::initializer_list<Answer> answers = {}, QObject* parent = nullptr)
        : QObject(parent)
        , pending(answers) {
        qApp->installEventFilter(this);
        // A dialog that stays up after its answer (a file dialog whose replace
        // question got No) is answered again, from the list or by Escape.
        connect(&watch, &QTimer::timeout, this, &DialogAnswers::answerLingering);
        watch.start(100);
    }

    void expect(std::initializer_list<Answer> answers) {
        pending.insert(pending.end(), answers.begin(), answers.end());
    }

    QList<Seen> seen;
    // Every answer was used and no dialog came unexpected.
    bool allAnswered() const {
        return pending.empty() &&
               std::all_of(seen.begin(), seen.end(), [](const Seen& s) { return s.expected; });
    }
    int count() const { return static_cast<int>(seen.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show &&
            (qobject_cast<QMessageBox*>(watched) || qobject_cast<QFileDialog*>(watched))) {
            // Answered from the dialog's own event loop, once it runs.
            QPointer<QWidget> dialog = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, dialog] {
                if (dialog && dialog->isVisible())
                    answer(dialog);
            });
        }
        return false;
    }

private:
    void answerLingering() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal != answered) {
            lingering = 0;
            return;
        }
        if (++lingering >= 5)
            answer(modal);
    }

    void answer(QWidget* dialog) {
        answered = dialog;
        lingering = 0;
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            answerBox(box);
        else if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog))
            answerFileDialog(fileDialog);
    }

    void answerBox(QMessageBox* box) {
        Seen s;
        s.title = box->windowTitle();
        s.name = box->objectName();
        s.text = box->text();
        s.textFormat = box->textFormat();
        s.icon = box->icon();
        s.defaultButton = box->standardButton(box->defaultButton());
        for (auto standard :
             {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
            if (box->button(standard))
                s.buttons << box->button(standard)->text();
        QAbstractButton* named = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            if (box->standardButton(button) == QMessageBox::NoButton)
                s.ownButtons << button->text();
            if (!pending.empty() && pending.front().kind == Answer::PressText &&
                button->text() == pending.front().file)
                named = button;
        }
        if (box->defaultButton())
            s.defaultText = box->defaultButton()->text();
        const Answer::Kind kind = pending.empty() ? Answer::Press : pending.front().kind;
        s.expected =
            !pending.empty() && ((kind == Answer::Press && box->button(pending.front().button)) ||
                                 (kind == Answer::PressText && named) || kind == Answer::Close);
        seen << s;
        if (!s.expected) {
            box->reject();
            return;
        }
        if (kind == Answer::Close) {
            pending.pop_front();
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Escape); });
            return;
        }
        QAbstractButton* button =
            kind == Answer::PressText ? named : box->button(pending.front().button);
        pending.pop_front();
        // The click may open the next dialog, whose event loop answers it.
        QTimer::singleShot(0, button, [button] { button->click(); });
    }

    void answerFileDialog(QFileDialog* dialog) {
        Seen s;
        s.fileDialog = true;
        s.title = dialog->windowTitle();
        s.directory = dialog->directory().absolutePath();
        s.defaultSuffix = dialog->defaultSuffix();
        s.filters = dialog->nameFilters();
        s.mode = dialog->acceptMode();
        s.fileMode = dialog->fileMode();
        const QStringList selected = dialog->selectedFiles();
        s.proposed = selected.isEmpty() ? QString() : QFileInfo(selected[0]).fileName();
        for (auto* button : dialog->findChildren<QPushButton*>())
            s.dialogButtons << button->text();
        s.expected = !pending.empty() && (pending.front().kind == Answer::ChooseFile ||
                                          pending.front().kind == Answer::TypeName ||
                                          pending.front().kind == Answer::CancelFile);
        seen << s;
        if (!s.expected || pending.front().kind == Answer::CancelFile) {
            if (s.expected)
                pending.pop_front();
            dialog->reject();
            return;
        }
        const Answer chosen = pending.front();
        pending.pop_front();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (chosen.kind == Answer::TypeName && field) {
            field->setText(chosen.file);
            QTimer::singleShot(0, field, [field] { QTest::keyClick(field, Qt::Key_Return); });
            return;
        }
        dialog->selectFile(chosen.file);
        // Accepting may ask a question of its own (replace the file?), which
        // the next answer takes.
        QTimer::singleShot(0, dialog, [dialog] { QMetaObject::invokeMethod(dialog, "accept"); });
    }

    std::deque<Answer> pending;
    QTimer watch;
    QPointer<QWidget> answered;
    int lingering = 0;
};

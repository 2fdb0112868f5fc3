#pragma once
// The About panel, Frame1: the program's title, the line naming the family
// of emulators it belongs to, the version and an author line with a
// picture, laid over the main column of the window. Its close box Picture5
// asks the window to close it.

#include <QFrame>
#include <QList>
#include <QPair>

class PictureButton;
class QLabel;

class AboutPanel : public QFrame {
    Q_OBJECT

public:
    explicit AboutPanel(QWidget* window);

    // The version line, Label18.
    void setVersion(const QString& version);
    // The two lines that change with the language.
    void setTexts(const QString& title, const QString& emulatorLine);
    // Which settings file was read.
    void setSettingsLine(const QString& line);
    // The close box's name, and its tooltip (with its keys).
    void setCloseText(const QString& name, const QString& tip);
    QWidget* closeBox() const;

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the panel shows but for its close box and version line: built
    // the first time it shows, since its fonts and pictures cost start-up
    // time for a panel few ever open.
    void build();
    void fitLines(const QPair<QString, QString>& texts);

    PictureButton* Picture5 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Lang12 = nullptr; // null until built
    QLabel* Lang14 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Picture22 = nullptr;
    QLabel* settings = nullptr;
    QString settingsLine;
    // The texts given before the panel was built, each once in the order
    // first given, and the last given. Fitting a label to a text only ever
    // widens it or makes its font smaller, so fitting these in turn, then
    // the last, leaves the labels as fitting each when given would have.
    QList<QPair<QString, QString>> textsGiven;
    QPair<QString, QString> showing;
};

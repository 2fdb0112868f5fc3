#pragma once
// The About panel, Frame1: the program's title, the line naming the family
// of emulators it belongs to, the version and an author line with a
// picture, laid over the main column of the window. Its close box Picture5
// asks the window to close it.

#include <QFrame>

class PictureButton;
class QLabel;

class AboutPanel : public QFrame {
    Q_OBJECT

public:
    explicit AboutPanel(QWidget* window);

    // The two lines that change with the language.
    void setTexts(const QString& title, const QString& emulatorLine);
    QWidget* closeBox() const;

signals:
    void closeRequested();

private:
    QLabel* Lang12 = nullptr;
    QLabel* Lang14 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    PictureButton* Picture5 = nullptr;
    QLabel* Picture22 = nullptr;
};

#pragma once
// Find and go to: a bar at the foot of the listing, with one field. To find,
// what is typed (a key's name, a code, a step number) selects the first line
// that matches from where the search began, F3 and Shift+F3 the next and the
// previous, around the ends; to go to, Enter selects the line of the step
// number typed. Enter then leaves the bar for the listing, on the line;
// Escape closes it. A beep says that nothing matches. While the bar is
// shown the listing gives it room. Made the first time it is wanted.

#include "editing/listingoverlay.h"

class QValidator;
class QListView;

namespace listing {
class Listing;
}

class LineFinder : public ListingOverlay {
    Q_OBJECT

public:
    enum class Mode { Find, GoTo };

    LineFinder(QWidget* window, const listing::Listing& program, QListView* view);

    void setCaptions(const QString& find, const QString& goTo);
    // Shows the bar, ready for what is to be found.
    void open(Mode mode);
    // F3 and Shift+F3: the next or the previous line that matches what was
    // last typed to find, opening the bar to find when it is not.
    void findNext();
    void findPrevious();

protected:
    bool fieldKey(int key) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static QRect barPlace(const QRect& viewPlace);
    void typed(const QString& text);
    void findFrom(int from, bool forward);
    void goToStep();
    void showLine(int row);
    void leaveForTheLine();
    int selectedRow() const;

    const listing::Listing& program;
    QListView* view;
    QRect viewPlace; // the listing's place while the bar is hidden
    Mode mode = Mode::Find;
    QString findCaption, goToCaption;
    QString lastFound; // what was last typed to find
    int searchStart = -1;
    QValidator* stepNumber = nullptr; // what the go-to field takes
};

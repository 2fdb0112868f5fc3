#include "linefinder.h"

#include "core/listing/findline.h"
#include "core/listing/listing.h"
#include "shared/layout.h"
#include "shared/systemtext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpressionValidator>

namespace {

constexpr int LongestFind = 40; // characters: a name, a code, a line's words
const int StepDigits = static_cast<int>(listing::NumberWidth);

} // namespace

// At the foot of the listing, across it.
QRect LineFinder::barPlace(const QRect& viewPlace) {
    const int height = fieldBottom() + 4;
    return {viewPlace.left(), viewPlace.bottom() + 1 - height, viewPlace.width(), height};
}

LineFinder::LineFinder(QWidget* window, const listing::Listing& program, QListView* view)
    : ListingOverlay(window, barPlace(view->geometry()), QStringLiteral("FindText"))
    , program(program)
    , view(view)
    , viewPlace(view->geometry()) {
    setObjectName(QStringLiteral("LineFinder"));
    caption->setObjectName(QStringLiteral("FindCaption"));
    connect(field, &QLineEdit::textEdited, this, &LineFinder::typed);
    stepNumber =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
}

void LineFinder::setCaptions(const QString& find, const QString& goTo) {
    findCaption = find;
    goToCaption = goTo;
    setCaption(mode == Mode::Find ? findCaption : goToCaption);
}

void LineFinder::open(Mode wanted) {
    mode = wanted;
    setCaption(mode == Mode::Find ? findCaption : goToCaption);
    if (mode == Mode::Find) {
        field->setValidator(nullptr);
        field->setMaxLength(LongestFind);
        field->setText(lastFound);
    } else {
        field->clear();
        field->setMaxLength(StepDigits);
        field->setValidator(stepNumber);
    }
    // From the line the user is on in the listing; from the top when the
    // search starts from the code box, where the last line is always selected.
    if (!isVisible())
        searchStart = view->hasFocus() ? std::max(selectedRow(), 0) : 0;
    show();
    raise();
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void LineFinder::findNext() {
    if (!isVisible() || mode != Mode::Find)
        open(Mode::Find);
    findFrom(selectedRow() + 1, true);
}

void LineFinder::findPrevious() {
    if (!isVisible() || mode != Mode::Find)
        open(Mode::Find);
    findFrom(selectedRow() < 0 ? -1 : selectedRow() - 1, false);
}

// Each change of the text looks again from where the search began, so that
// "S", "ST", "STO" narrow down rather than walk on.
void LineFinder::typed(const QString& text) {
    if (mode != Mode::Find)
        return;
    lastFound = text;
    findFrom(searchStart, true);
}

void LineFinder::findFrom(int from, bool forward) {
    if (lastFound.isEmpty())
        return;
    const int row =
        files::FindLine(program.lines, from, lastFound.toUtf8().toStdString(),
                        forward ? files::Direction::Forward : files::Direction::Backward);
    if (row < 0)
        QApplication::beep();
    else
        showLine(row);
}

void LineFinder::goToStep() {
    const QString number = field->text();
    const int row = number.isEmpty() ? -1 : files::StepLine(program.lines, number.toLong());
    if (row < 0) {
        QApplication::beep();
        field->selectAll();
        return;
    }
    showLine(row);
    leaveForTheLine();
}

void LineFinder::showLine(int row) {
    const QModelIndex index = view->model()->index(row, 0);
    view->setCurrentIndex(index);
    view->scrollTo(index);
}

void LineFinder::leaveForTheLine() {
    hide();
    view->setFocus(Qt::OtherFocusReason);
}

int LineFinder::selectedRow() const {
    const QModelIndex current = view->currentIndex();
    return current.isValid() && view->selectionModel()->isSelected(current) ? current.row() : -1;
}

bool LineFinder::fieldKey(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (mode == Mode::GoTo)
        goToStep();
    else if (selectedRow() >= 0)
        leaveForTheLine();
    return true;
}

// The listing ends above the bar, so that the line found is never under it.
void LineFinder::showEvent(QShowEvent* event) {
    view->setGeometry(viewPlace.adjusted(0, 0, 0, -height()));
    QFrame::showEvent(event);
}

void LineFinder::hideEvent(QHideEvent* event) {
    view->setGeometry(viewPlace);
    QFrame::hideEvent(event);
}

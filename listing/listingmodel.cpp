/*
 * Presents a listing::Listing to Qt views as a flat list model with one row per line, read and
 * written as Latin-1 so each byte is one character. addStep and insertBefore ask the listing
 * whether the change is allowed before wrapping it in begin/end calls. modify and renumber report
 * rows changed only when the listing answers Done. remove brackets any in-range row, then
 * refreshes the rows that moved up.
 */
#include "listingmodel.h"

using listing::Outcome;

std::string ToBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

QString FromBytes(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

ListingModel::ListingModel(listing::Listing& program, QObject* parent)
    : QAbstractListModel(parent)
    , lines(program) {}

int ListingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lines.count();
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines.count())
        return {};
    return line(index.row());
}

QString ListingModel::line(int i) const {
    return FromBytes(lines.lines.at(i));
}

// Skips empty ranges. After removing the last of 4 lines, remove passes from=3 and to=2, so
// nothing is emitted.
void ListingModel::linesChanged(int from, int to) {
    if (from <= to)
        emit dataChanged(index(from), index(to), {Qt::DisplayRole});
}

Outcome ListingModel::addStep(const QString& entry) {
    const std::string code = ToBytes(entry);
    const Outcome outcome = lines.addable(code);
    if (outcome != Outcome::Done)
        return outcome;
    beginInsertRows({}, lines.count(), lines.count());
    lines.addStep(code);
    endInsertRows();
    return outcome;
}

void ListingModel::clear() {
    beginResetModel();
    lines.clear();
    endResetModel();
}

Outcome ListingModel::insertBefore(int s) {
    const Outcome outcome = lines.insertable(s);
    if (outcome != Outcome::Done)
        return outcome;
    beginInsertRows({}, s, s);
    lines.insertBefore(s);
    endInsertRows();
    // The rows below the new one, from s+1 to the end, are reported changed as well.
    linesChanged(s + 1, lines.count() - 1);
    return outcome;
}

Outcome ListingModel::modify(int i, const QString& entry, const QString& number) {
    const Outcome outcome = lines.modify(i, ToBytes(entry), ToBytes(number));
    if (outcome == Outcome::Done)
        linesChanged(i, i);
    return outcome;
}

Outcome ListingModel::remove(int s) {
    if (s < 0 || s >= lines.count())
        return Outcome::Incomplete;
    beginRemoveRows({}, s, s);
    const Outcome outcome = lines.remove(s);
    endRemoveRows();
    linesChanged(s, lines.count() - 1);
    return outcome;
}

Outcome ListingModel::renumber(const QString& entry) {
    const Outcome outcome = lines.renumber(ToBytes(entry));
    if (outcome == Outcome::Done)
        linesChanged(0, lines.count() - 1);
    return outcome;
}

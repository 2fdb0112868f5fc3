#include "listingmodel.h"

using listing::Outcome;

ListingModel::ListingModel(listing::Listing& program, QObject* parent)
    : QAbstractListModel(parent)
    , lines(program) {
    lines.observer = this;
}

ListingModel::~ListingModel() {
    lines.observer = nullptr;
}

int ListingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lines.count();
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines.count())
        return {};
    // A line read whole from a foreign file may be megabytes long; the view
    // would lay all of it out to show its first twenty characters. It shows
    // the start, marked as cut; the listing keeps, and saves, all of it.
    const std::string& text = lines.lines[index.row()];
    if (text.size() <= listing::LongestShownLine)
        return FromBytes(text);
    return FromBytes(listing::ShownStart(text)) + QChar(0x2026);
}

QString ListingModel::line(int i) const {
    return FromBytes(lines.lines.at(i));
}

void ListingModel::aboutToInsert(int first, int last) {
    beginInsertRows({}, first, last);
}

void ListingModel::inserted() {
    endInsertRows();
}

void ListingModel::aboutToRemove(int first, int last) {
    beginRemoveRows({}, first, last);
}

void ListingModel::removed() {
    endRemoveRows();
}

void ListingModel::changed(int first, int last) {
    emit dataChanged(index(first), index(last), {Qt::DisplayRole});
}

void ListingModel::aboutToReset() {
    beginResetModel();
}

void ListingModel::reset() {
    endResetModel();
}

Outcome ListingModel::addStep(const QString& entry) {
    return lines.addStep(ToBytes(entry));
}

Outcome ListingModel::modify(int i, const QString& entry, const QString& number) {
    return lines.modify(i, ToBytes(entry), ToBytes(number));
}

Outcome ListingModel::renumber(const QString& entry) {
    return lines.renumber(ToBytes(entry));
}

#pragma once
// Shows the listing in a list view. Every change to the lines goes through
// here, so that the view hears of it.

#include "listing/listing.h"

#include <QAbstractListModel>

class ListingModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ListingModel(listing::Listing& program, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    listing::Listing& program() { return lines; }
    const listing::Listing& program() const { return lines; }
    QString line(int i) const;

    listing::Outcome addStep(const QString& entry);
    void clear();
    listing::Outcome insertBefore(int s);
    listing::Outcome modify(int i, const QString& entry, const QString& number);
    listing::Outcome remove(int s);
    listing::Outcome renumber(const QString& entry);

    // For changes made straight to the lines (reading a file): the view
    // takes everything afresh.
    template <typename Change> void rebuild(Change change) {
        beginResetModel();
        change(lines);
        endResetModel();
    }

private:
    void linesChanged(int from, int to);

    listing::Listing& lines;
};

// The listing holds single-byte text; the window shows and takes it as
// Latin-1.
std::string ToBytes(const QString& text);
QString FromBytes(std::string_view bytes);

#pragma once
// Shows the listing in a list view. Every change to the lines goes through
// here, so that the view hears of it.

#include "core/listing/listing.h"
#include "shared/systemtext.h"

#include <QAbstractListModel>

class ListingModel : public QAbstractListModel, private listing::ListingObserver {
    Q_OBJECT

public:
    explicit ListingModel(listing::Listing& program, QObject* parent = nullptr);
    ~ListingModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    listing::Listing& program() { return lines; }
    const listing::Listing& program() const { return lines; }
    QString line(int i) const;

    // The edits that take text from the window's entry boxes; the others are
    // the listing's own, and the view hears of all of them.
    listing::Outcome addStep(const QString& entry);
    listing::Outcome modify(int i, const QString& entry, const QString& number);
    listing::Outcome renumber(const QString& entry);

    // For changes of many lines at once (reading a file): the view takes
    // everything afresh once they are done.
    template <typename Change> void rebuild(Change change) {
        beginResetModel();
        lines.observer = nullptr;
        change(lines);
        lines.observer = this;
        endResetModel();
    }

private:
    void aboutToInsert(int first, int last) override;
    void inserted() override;
    void aboutToRemove(int first, int last) override;
    void removed() override;
    void changed(int first, int last) override;
    void aboutToReset() override;
    void reset() override;

    listing::Listing& lines;
};

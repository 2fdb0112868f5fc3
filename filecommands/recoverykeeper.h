#pragma once
// Keeps the listing safe while the program runs: within about a second of
// any change, the whole listing is in this window's recovery file, written
// on a thread of its own so that no keystroke waits for the disk. The file
// goes once nothing is unsaved any more, and when the window closes as it
// should. At start-up, the listings of windows that died are offered back.

#include "core/listing/listing.h"
#include "core/state/recoveryfolder.h"

#include <QObject>
#include <QTimer>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QWidget;

namespace language {
struct Texts;
}

class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    // Keeps `program` in `folder`; `fileOf` tells the file the listing
    // belongs to, if any.
    RecoveryKeeper(listing::Listing& program, std::function<files::FilePath()> fileOf,
                   files::FilePath folder, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // Something changed: the listing is written within about a second, or
    // its recovery file removed when nothing is unsaved.
    void changed();
    // The listing was just saved: its recovery file goes now, before the
    // user hears that the Save is done, so that no kill from then on offers
    // a saved listing back.
    void saved();
    // The window closes as it should: no recovery file stays behind.
    void close();

    // At start-up, over `parent`: the listings of windows that died, newest
    // first, each offered in turn until one is recovered; damaged recovery
    // files are set aside, and said. The listing recovered, if any, is then
    // kept by this window.
    std::optional<files::RecoveryState> offer(QWidget* parent, const language::Texts& texts);

    // The listings other running windows have changed and not saved.
    std::vector<files::RecoveryState> runningElsewhere() const;

    // This window's recovery file, once it has one.
    const files::FilePath& path() const { return slot.path(); }
    // Waits until what was asked of the disk is done (for tests).
    void flush();

signals:
    // The listing could not be kept (`kept` false, and why), or is kept again.
    void keeping(bool kept, files::FileError why);

private:
    // What the disk is to do next: write these bytes, or remove the file.
    struct Job {
        std::optional<std::string> bytes;
    };
    void writeNow();
    // Nothing is unsaved: nothing to keep, and nothing that failed to be kept.
    void forget();
    void post(Job job);
    void waitIdle();
    void work();
    bool claimSlot();
    // Said from the writer's thread, heard on the window's.
    void tell(bool kept, files::FileError why);

    listing::Listing& lines;
    std::function<files::FilePath()> fileOf;
    const files::FilePath folder;
    files::RecoverySlot slot;
    QTimer debounce;
    bool closed = false;

    std::thread writer;
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::optional<Job> pending; // the latest wins: a burst is written once
    bool busy = false;
    bool stopping = false;
    bool lastKept = true; // what was last said
};

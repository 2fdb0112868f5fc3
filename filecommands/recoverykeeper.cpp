/*
 * Keeps a window's listing in a recovery slot. changed() starts a single-shot timer; when the
 * timer fires, writeNow() posts either the listing's bytes or, if nothing is unsaved, a removal.
 * Jobs pass through one pending slot, guarded by the mutex, to a writer thread that starts on the
 * first post, and a newer job replaces one the thread has not yet taken. tell() reports only
 * changes in whether the listing is kept, and queues the signal onto the object's thread. close()
 * stops the timer, drops any pending job, joins the writer and releases the slot; offer() runs at
 * start-up and may adopt a dead window's slot.
 */
#include "recoverykeeper.h"

#include "core/listing/listingfile.h"
#include "shared/language.h"
#include "shared/shared.h"
#include "shared/systemtext.h"

#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <ctime>
#include <utility>

namespace {

// Written half a second after the first change of a burst: on the disk
// within a second, once per burst however fast the user types.
constexpr int WriteDelayMs = 500;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Why a recovery file is not trusted, in words.
QString WhyNotTrusted(const language::Texts& texts, const files::FoundRecovery& found) {
    // A failure to find or read the file comes before any damage the read reported.
    if (found.error)
        return language::Shown(language::ReasonText(texts, found.error));
    switch (found.read.damage) {
    case files::RecoveryDamage::Truncated:
        return Text(texts.recoveryCut);
    case files::RecoveryDamage::WrongVersion:
        return Text(texts.recoveryVersion);
    case files::RecoveryDamage::TooLarge:
        // Built as a FileProblem so that its wording matches every other failure of this kind.
        return language::Shown(language::ReasonText(texts, {files::FileProblem::TooLarge, 0}));
    default:
        return Text(texts.recoveryDamaged);
    }
}

enum class Answer { Recover, Discard, Later };

Answer Ask(QWidget* parent, const language::Texts& texts, const files::RecoveryState& state) {
    // An unnamed listing shows the untitled text instead of a path.
    const QString file =
        state.fileName.empty() ? Text(texts.untitled) : QuotedPath(files::FilePath(state.fileName));
    // Only lines that IsStepLine accepts are counted as steps.
    const auto steps =
        std::count_if(state.lines.begin(), state.lines.end(),
                      [](const std::string& line) { return files::IsStepLine(line); });
    const QString when =
        QDateTime::fromSecsSinceEpoch(state.changedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // NoButton, so only the three buttons added below are shown.
    QMessageBox question(QMessageBox::Question, Text(language::AppTitle),
                         Text(texts.recoveryQuestion).arg(file, QString::number(steps), when),
                         QMessageBox::NoButton, parent);
    question.setObjectName(QStringLiteral("Recovery"));
    // Plain text, so a file name holding markup characters shows as it is written.
    question.setTextFormat(Qt::PlainText);
    QPushButton* recover = question.addButton(Text(texts.recover), QMessageBox::AcceptRole);
    QPushButton* discard = question.addButton(Text(texts.discard), QMessageBox::DestructiveRole);
    QPushButton* later = question.addButton(Text(texts.later), QMessageBox::RejectRole);
    question.setDefaultButton(recover);
    // Escape gives Later, which leaves the file in place for the next start.
    question.setEscapeButton(later);
    question.exec();
    if (question.clickedButton() == recover)
        return Answer::Recover;
    return question.clickedButton() == discard ? Answer::Discard : Answer::Later;
}

bool ConfirmDiscard(QWidget* parent, const language::Texts& texts) {
    QMessageBox confirm(QMessageBox::Warning, Text(language::AppTitle), Text(texts.discardForGood),
                        QMessageBox::Yes | QMessageBox::No, parent);
    confirm.setObjectName(QStringLiteral("DiscardRecovery"));
    confirm.setTextFormat(Qt::PlainText);
    // No is the default, so pressing Enter never discards a recovery file.
    confirm.setDefaultButton(QMessageBox::No);
    confirm.button(QMessageBox::Yes)->setText(Text(texts.yes));
    confirm.button(QMessageBox::No)->setText(Text(texts.no));
    return confirm.exec() == QMessageBox::Yes;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(listing::Listing& program, std::function<files::FilePath()> fileOf,
                               files::FilePath folder, QObject* parent)
    : QObject(parent)
    , lines(program)
    , fileOf(std::move(fileOf))
    , folder(std::move(folder)) {
    // Single-shot, and changed() starts it only when it is idle: a burst gets one write, half a
    // second after its first change.
    debounce.setSingleShot(true);
    debounce.setInterval(WriteDelayMs);
    connect(&debounce, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
}

RecoveryKeeper::~RecoveryKeeper() {
    close();
}

void RecoveryKeeper::changed() {
    // An active timer is not restarted; restarting it would push the write back with each
    // keystroke, so steady typing would never be written.
    if (!closed && !debounce.isActive())
        debounce.start();
}

// The listing as it stands goes to the writer; a listing with nothing
// unsaved has nothing to recover.
void RecoveryKeeper::writeNow() {
    if (!lines.Modified) {
        forget();
        return;
    }
    files::RecoveryState state{lines.lines, lines.FirstStep, fileOf().local(), true,
                               static_cast<std::int64_t>(std::time(nullptr))};
    // When the listing is too large for a recovery file, or no slot can be claimed, nothing is
    // posted; claimSlot has already reported a failed claim.
    if (!files::FitsRecovery(state) || !claimSlot())
        return;
    post(Job{files::WriteRecovery(state)});
}

void RecoveryKeeper::forget() {
    // A removal is posted only when a slot was claimed; tell(true) clears any earlier "not kept"
    // either way.
    if (slot)
        post(Job{});
    tell(true, {});
}

void RecoveryKeeper::saved() {
    // If the listing changed again after the save, the file stays.
    if (closed || lines.Modified)
        return;
    debounce.stop();
    forget();
    // Waits for the writer, so that the file is gone before saved() returns.
    waitIdle();
}

bool RecoveryKeeper::claimSlot() {
    // The slot is claimed on the first write and then kept; a failed claim is tried again on the
    // next write.
    if (!slot) {
        files::FileError why;
        slot = files::RecoverySlot::Claim(folder, &why);
        if (!slot)
            tell(false, why);
    }
    return static_cast<bool>(slot);
}

void RecoveryKeeper::tell(bool kept, files::FileError why) {
    {
        const std::lock_guard lock(mutex);
        // Only a change from what was last said is signalled: two failed writes in a row emit
        // keeping(false) once.
        if (std::exchange(lastKept, kept) == kept)
            return;
    }
    // Queued, so the signal is emitted on this object's thread even when tell runs on the
    // writer's.
    QMetaObject::invokeMethod(
        this, [this, kept, why] { emit keeping(kept, why); }, Qt::QueuedConnection);
}

void RecoveryKeeper::post(Job job) {
    {
        const std::lock_guard lock(mutex);
        pending = std::move(job);
        // The writer thread starts with the first job and lives until close joins it.
        if (!writer.joinable())
            writer = std::thread(&RecoveryKeeper::work, this);
    }
    wake.notify_one();
}

void RecoveryKeeper::work() {
    std::unique_lock lock(mutex);
    for (;;) {
        // The thread returns only when woken with no job waiting; close clears the pending job
        // before it wakes the thread.
        wake.wait(lock, [this] { return pending || stopping; });
        if (!pending)
            return;
        const Job job = std::move(*pending);
        pending.reset();
        // busy covers the unlocked stretch, so waitIdle cannot return between taking a job and
        // finishing it.
        busy = true;
        // Unlocked during disk work, so post() can replace the next job meanwhile.
        lock.unlock();
        if (job.bytes) {
            const files::FileError error = slot.write(*job.bytes); // the next change tries again
            tell(!error, error);
        } else {
            slot.discard();
        }
        lock.lock();
        busy = false;
        // notify_all, because both flush and saved may be waiting.
        idle.notify_all();
    }
}

void RecoveryKeeper::flush() {
    // A running timer means a write not yet posted, so it is done now.
    if (debounce.isActive()) {
        debounce.stop();
        writeNow();
    }
    waitIdle();
}

void RecoveryKeeper::waitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return !pending && !busy; });
}

void RecoveryKeeper::close() {
    // After this, changed() and saved() start nothing.
    closed = true;
    debounce.stop();
    {
        const std::lock_guard lock(mutex);
        stopping = true;
        // A job not yet taken is dropped; the slot is released below instead.
        pending.reset();
    }
    wake.notify_one();
    if (writer.joinable())
        writer.join();
    // Released only after the writer has joined, so no write runs alongside the release.
    slot.release();
}

std::optional<files::RecoveryState> RecoveryKeeper::offer(QWidget* parent,
                                                          const language::Texts& texts) {
    std::optional<files::RecoveryState> recovered;
    // Leftover temporaries are removed before the scan for recovery files.
    files::RemoveLeftoverTemporaries(folder);
    for (files::FoundRecovery& found : files::UnclaimedRecoveries(folder)) {
        if (!found.trusted()) {
            const QString where = QuotedPath(found.slot.path());
            // An untrusted file is set aside first, then the user is told where it was.
            found.slot.setAside();
            ShowWarning(parent,
                        Text(texts.recoverySetAside).arg(where, WhyNotTrusted(texts, found)));
            continue;
        }
        if (recovered)
            continue; // kept for the next start
        switch (Ask(parent, texts, found.read.state)) {
        case Answer::Recover:
            recovered = std::move(found.read.state);
            // The window adopts the recovered file's slot, so its next write replaces that file.
            slot = std::move(found.slot);
            break;
        case Answer::Discard:
            if (ConfirmDiscard(parent, texts))
                found.slot.release();
            break;
        case Answer::Later:
            break;
        }
    }
    return recovered;
}

std::vector<files::RecoveryState> RecoveryKeeper::runningElsewhere() const {
    // This window's own slot path is passed so that its file is left out.
    return files::RunningRecoveries(folder, slot.path());
}

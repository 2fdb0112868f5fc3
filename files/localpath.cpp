/*
 * Converts between the QString names the window uses and the byte names the system takes. Typed
 * names are encoded through QFile::encodeName, existing names fall back to Latin-1 one component
 * at a time, and shown names decode as UTF-8 unless that fails.
 */
#include "localpath.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace {

// lstat, so a dangling symbolic link still counts as existing.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool FitsLatin1(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() <= 0xFF; });
}

} // namespace

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::string ExistingLocalPath(const QString& path) {
    std::string utf8 = LocalPath(path);
    if (Exists(utf8))
        return utf8;
    std::string found;
    const QStringList parts = path.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            found += '/';
        const std::string asUtf8 = found + LocalPath(parts[i]);
        const std::string asLatin1 = found + parts[i].toLatin1().toStdString();
        // A component keeps its Latin-1 bytes only where the UTF-8 form is absent, the name fits
        // Latin-1 and that form exists; later components build on the prefix chosen.
        found = !Exists(asUtf8) && FitsLatin1(parts[i]) && Exists(asLatin1) ? asLatin1 : asUtf8;
    }
    return found;
}

QString ShownPath(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path);
    QString shown = QString::fromUtf8(bytes);
    // Latin-1 only when decoding produced replacement characters that the bytes did not already
    // hold as encoded U+FFFD.
    if (shown.contains(QChar::ReplacementCharacter) && !bytes.contains("\xEF\xBF\xBD"))
        shown = QString::fromLatin1(bytes);
    return shown;
}

/*
 * Converts between the bytes the file system and files hold and the text the window shows. Names
 * go to text through QFile::decodeName, the decoding Qt's own dialogs list them with, and typed
 * text goes back through QFile::encodeName. The lines of a file are shown as UTF-8 when they are
 * valid UTF-8 and as Latin-1 otherwise. ListedPath rebuilds a chosen path one part at a time. For
 * a part that holds a replacement character, it reads the folder built so far for the entries that
 * decode to the same text.
 */
#include "systemtext.h"

#include "core/keycodes/text.h"
#include "core/keycodes/unicode.h"

#include <QFile>
#include <QStringList>
#include <QUrl>

#include <dirent.h>

#include <memory>
#include <vector>

QString FromBytes(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    // Latin-1 maps each byte to one character, so any byte string can be shown. For example, the
    // bytes of "caf" followed by E9 are not valid UTF-8, so they show as "café".
    return text::IsValidUtf8(bytes) ? QString::fromUtf8(bytes.data(), size)
                                    : QString::fromLatin1(bytes.data(), size);
}

std::string ToBytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return text::ListingText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

QString ShownPath(const files::FilePath& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.local()));
}

QString ShownName(const files::FilePath& path) {
    const std::string_view name = path.fileName();
    return QFile::decodeName(QByteArray(name.data(), qsizetype(name.size())));
}

QString QuotedPath(const files::FilePath& path) {
    return QFile::decodeName(QByteArray::fromStdString(text::QuotedPath(path.local())));
}

QString QuotedName(const files::FilePath& path) {
    return QFile::decodeName(QByteArray::fromStdString(text::QuotedPath(path.fileName())));
}

files::FilePath TypedPath(const QString& name) {
    return files::FilePath(QFile::encodeName(name).toStdString());
}

files::FilePath UrlPath(const QUrl& url) {
    // The encoded form keeps each byte of the name, UTF-8 or not, as %XX.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    // Percent-decoding the raw encoded form gives the name's bytes back unchanged. Passing them
    // through a QString would replace the bytes that are not UTF-8.
    return files::FilePath(QByteArray::fromPercentEncoding(encoded).toStdString());
}

namespace {

// The entries of a folder that Qt lists as `shown`.
std::vector<std::string> EntriesShownAs(const std::string& folder, const QString& shown) {
    std::vector<std::string> found;
    // closedir is the deleter, so the folder is closed on every return. An opendir that fails, on
    // a missing or unreadable folder, gives an empty list.
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), &::closedir);
    if (!entries)
        return found;
    while (const dirent* entry = ::readdir(entries.get()))
        if (QFile::decodeName(entry->d_name) == shown)
            found.emplace_back(entry->d_name);
    return found;
}

} // namespace

std::optional<files::FilePath> ListedPath(const QString& listed) {
    std::string path;
    // An absolute path splits with an empty first part. For "/home/x", that part adds nothing, and
    // the next part's separator restores the leading "/".
    const QStringList parts = listed.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        const QString& part = parts[i];
        // Text without a replacement character is exactly its UTF-8 bytes.
        if (!part.contains(QChar::ReplacementCharacter)) {
            path += QFile::encodeName(part).toStdString();
            continue;
        }
        // The folder searched is the path built so far. For the first part of a relative path that
        // path is still empty, so the current folder is read.
        const std::vector<std::string> alike = EntriesShownAs(path.empty() ? "." : path, part);
        // When two entries decode alike, the user's choice cannot be told apart, so no path is
        // given.
        if (alike.size() > 1)
            return std::nullopt;
        // When no entry matches, the part is encoded as it stands, with the replacement character
        // as its UTF-8 bytes.
        path += alike.empty() ? QFile::encodeName(part).toStdString() : alike.front();
    }
    return files::FilePath(path);
}

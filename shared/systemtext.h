#pragma once
// File names and lines as the system keeps them, bytes, and as the window
// shows them, text. A name or a line goes from bytes to text to be shown,
// and only text the user typed or pasted goes the other way: a name the
// system gave is never rebuilt from the text shown for it.

#include "core/disk/filepath.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QUrl;

// A line's bytes as shown: UTF-8 where they are valid UTF-8, Latin-1, the
// single-byte text of older files, otherwise.
QString FromBytes(std::string_view bytes);
// Text typed or pasted, as the listing keeps it: every character comes back
// as it was (text::ListingText).
std::string ToBytes(const QString& text);

// A file's path, and its own name, as the window shows them: as Qt's file
// dialogs list them, where a byte that is not UTF-8 shows as a replacement
// character. A message thus names the file as the dialog did, and never as
// another file that a guessed encoding would make it look like.
QString ShownPath(const files::FilePath& path);
QString ShownName(const files::FilePath& path);
// The same as a message quotes them: a long one shortened in the middle
// (text::QuotedPath), so that a message stays a message.
QString QuotedPath(const files::FilePath& path);
QString QuotedName(const files::FilePath& path);
// A name the user typed: the bytes Qt itself would open for it.
files::FilePath TypedPath(const QString& name);
// The local file a URL names (a file dropped on the window), byte for byte.
files::FilePath UrlPath(const QUrl& url);
// The file a dialog chose, given as the dialog lists it. A part of the path
// that is not UTF-8 shows as replacement characters, and is the one entry of
// its folder that the dialog lists alike; nothing when several do, since
// which of them the user meant cannot be told.
std::optional<files::FilePath> ListedPath(const QString& listed);

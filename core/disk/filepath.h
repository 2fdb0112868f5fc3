#pragma once
// A file's name as the system knows it: the bytes that open() and rename()
// take, whatever their encoding. A name from an older system need not be
// UTF-8, and two names that show alike may be two files, so a name travels
// from where it was given (the command line, a dialog, a drop) to every read
// and write as these bytes; the text shown for it is made from them, never
// the other way round.

#include <string>
#include <string_view>
#include <utility>

namespace files {

class FilePath {
public:
    FilePath() = default;
    explicit FilePath(std::string local)
        : bytes(std::move(local)) {}

    const std::string& local() const { return bytes; }
    const char* c_str() const { return bytes.c_str(); }
    bool empty() const { return bytes.empty(); }

    // What follows the last '/': the file's own name.
    std::string_view fileName() const {
        const auto slash = bytes.rfind('/');
        return slash == std::string::npos ? std::string_view(bytes)
                                          : std::string_view(bytes).substr(slash + 1);
    }
    // What comes before the last '/', or "." for a bare name.
    FilePath folder() const {
        const auto slash = bytes.rfind('/');
        if (slash == std::string::npos)
            return FilePath(".");
        return FilePath(slash == 0 ? std::string("/") : bytes.substr(0, slash));
    }

    // The file `name` in this folder.
    FilePath operator/(std::string_view name) const {
        return FilePath(bytes + '/' + std::string(name));
    }

    friend bool operator==(const FilePath&, const FilePath&) = default;

private:
    std::string bytes;
};

} // namespace files

// Inputs the fuzzers found troublesome, kept as ordinary tests.

#include "core/listing/listingfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Mark = "\xEF\xBB\xBF"; // UTF-8 byte-order mark

struct MarkCase {
    const char* name;
    std::string file; // opened as a listing file into an empty listing
};

// Reading drops a mark only at the very start of a file; one further on is
// part of its line, which Open takes whole. When that line becomes the first
// of the listing, saving puts its mark at the start of the file, where the
// next Open drops it: the line lost its mark, or vanished when the mark was
// all of it. Whatever Open keeps, saving must give it back.
TEST(FuzzRegressions, MarkStartingTheFirstLineSurvivesSaveAndOpen) {
    const MarkCase cases[] = {
        {"mark alone after a blank line", "\r" + Mark},
        {"two marks", Mark + Mark + "x 42\r\n42\r\n"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        keycodes::KeyModel keys;
        keycodes::InitMnemo(keys.Mnemo);
        listing::Listing program{keys};
        files::LoadFile(program, c.file, files::Continuation::Append);

        const std::string saved = files::WriteListing(program.lines, false);
        listing::Listing reopened{keys};
        files::LoadFile(reopened, saved, files::Continuation::Append);
        EXPECT_EQ(reopened.lines, program.lines);
        EXPECT_EQ(files::WriteListing(reopened.lines, false), saved);
    }
}

} // namespace

/*
 * Runs one command-line conversion. A fresh key model with the given mnemonics backs an empty
 * listing, and the text is typed in as names or loaded as a file. The listing is renumbered when a
 * first step is given, and the chosen writer then turns its lines into bytes. The function returns
 * early, with no bytes and no lines, when names are refused or renumbering goes out of range.
 */
#include "conversion.h"

#include "core/keycodes/keymodel.h"
#include "core/listing/listing.h"
#include "core/listing/listingfile.h"
#include "core/listing/names.h"

namespace files {

Converted Convert(const ConversionJob& job, std::string_view text,
                  const keycodes::MnemoTable& Mnemo, std::size_t listed) {
    Converted done;
    keycodes::KeyModel keys;
    keys.Mnemo = Mnemo;
    listing::Listing program{keys};
    program.FirstStep = job.firstStep.value_or(program.FirstStep);
    if (job.kind == Conversion::FromNames) {
        done.report = TypeNames(program, text, !job.firstStep, listed);
        // Any refused name ends the conversion here, with only the report filled in.
        if (done.report.refusedCount > 0)
            return done;
    } else {
        // A code file is to hold the steps only: Check tells what it would
        // leave out too.
        const bool codesOnly = job.kind == Conversion::ToCodes || job.kind == Conversion::Check;
        done.report = LoadFile(program, text, Continuation::Append, listed, codesOnly);
    }
    // Renumbering runs only when a first step was given. OutOfRange sets passes999 and returns
    // before anything is written.
    if (job.firstStep && program.renumber(*job.firstStep) == listing::Outcome::OutOfRange) {
        done.passes999 = true;
        return done;
    }
    switch (job.kind) {
    case Conversion::ToListing:
    case Conversion::ToCodes:
    case Conversion::FromNames:
        done.bytes = WriteListing(program.lines,
                                  job.kind == Conversion::ToCodes ||
                                      (job.kind == Conversion::FromNames && job.codeFile));
        break;
    case Conversion::ToNames: {
        NamesWritten names = WriteNames(program.lines, Mnemo, listed);
        done.bytes = std::move(names.text);
        done.notCarried = std::move(names.notCarried);
        break;
    }
    case Conversion::Check:
        break;
    }
    done.lines = std::move(program.lines);
    return done;
}

} // namespace files

/*
 * Decides whether a run needs the window and, for a run without it, turns the arguments into one
 * conversion and carries it out. Sort classifies the raw arguments (window options, program
 * options, plain files), and WantsNoWindow, FileToOpen and Run all use that same classification,
 * so main and Run agree on where a run goes. Run then goes through Parse, help or version,
 * ReadJob's checks and Perform, which reads the input, converts it through the core, reports the
 * lines left out and hands the bytes to Deliver. Every failure is written to the standard error
 * and becomes one of the exit statuses of Status.
 */
#include "commandline.h"

#include "core/disk/diskfile.h"
#include "core/keycodes/text.h"
#include "core/listing/conversion.h"
#include "core/listing/listingfile.h"
#include "core/settings/lireini.h"
#include "core/texts/texts.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>
#include <variant>

namespace commandline {

namespace {

// ---- Qt's own window options -------------------------------------------------

struct WindowOption {
    std::string_view name;
    const char* value;       // what it takes, or nothing for a switch
    bool joined;             // also written -name=value
    const char* description; // for --help-all
};

// The options QApplication takes for itself from the command line, each
// written with one dash or two.
constexpr WindowOption WindowOptions[] = {
    {"platform", "NAME", false, "the platform: xcb, wayland, offscreen..."},
    {"platformpluginpath", "PATH", false, "where the platform plugins are"},
    {"platformtheme", "NAME", false, "the platform theme"},
    {"plugin", "NAME", false, "an input plugin to load"},
    {"qwindowgeometry", "GEOMETRY", false, "the window's place and size"},
    {"geometry", "GEOMETRY", false, "the same, under X11"},
    {"qwindowicon", "ICON", false, "the window's icon"},
    {"qwindowtitle", "TITLE", false, "the window's title"},
    {"title", "TITLE", false, "the same, under X11"},
    {"display", "DISPLAY", false, "the X display"},
    {"name", "NAME", false, "the application's name for X11 resources"},
    {"visual", "VISUAL", false, "the X visual"},
    {"session", "ID", false, "the session to restore"},
    {"style", "STYLE", true, "the widget style: fusion, windows..."},
    {"stylesheet", "FILE", true, "a style sheet"},
    {"qmljsdebugger", "SETTINGS", true, "the QML debugger"},
    {"reverse", nullptr, false, "lays the window out right to left"},
    {"widgetcount", nullptr, false, "counts the widgets left at the end"},
    {"nograb", nullptr, false, "never grabs the pointer or the keyboard"},
    {"dograb", nullptr, false, "grabs them even under a debugger"},
    {"sync", nullptr, false, "runs X11 synchronously"},
};

// The window option an argument gives, and whether its value is the next
// argument.
struct FoundOption {
    // A null option means the argument is not a window option; this is also what a bad joined form
    // returns.
    const WindowOption* option = nullptr;
    bool valueFollows = false;
};

// Traced: "-style=fusion" strips one dash, finds "style", which may be joined, and gives {style,
// false}. "-platform xcb" gives {platform, true}, so the caller skips "xcb". "--platform=xcb"
// matches a name that may not be joined and gives nothing, so it counts as a program option.
FoundOption WindowOptionOf(std::string_view argument) {
    if (!argument.starts_with('-'))
        return {};
    // Only one or two dashes come off, so "---style" leaves "-style", which matches no name.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const auto equals = argument.find('=');
    // With no '=', equals is npos and the whole argument is the name.
    const std::string_view name = argument.substr(0, equals);
    for (const WindowOption& option : WindowOptions) {
        if (option.name != name)
            continue;
        if (equals != std::string_view::npos)
            return option.joined ? FoundOption{&option, false} : FoundOption{};
        // A switch has no value, so nothing after it is skipped.
        return {&option, option.value != nullptr};
    }
    return {};
}

// The arguments past the program's name, sorted out.
struct Sorted {
    std::vector<int> files;           // positions of plain arguments
    std::optional<int> programOption; // an option that is no window option
    std::optional<int> windowOption;  // the first window option
};

// Each argument falls into exactly one group; a window option's separate value is consumed with
// it, so in "-platform a.txt" the "a.txt" is not taken as a file.
Sorted Sort(int argc, char* argv[]) {
    Sorted sorted;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const FoundOption window = WindowOptionOf(argument);
        if (window.option) {
            // value_or keeps the position of the first window option, which is the one Run names
            // in its message.
            sorted.windowOption = sorted.windowOption.value_or(i);
            // At the last argument the skip simply ends the loop, with no value read.
            i += window.valueFollows ? 1 : 0;
        } else if (argument.starts_with('-') && argument != "-") {
            sorted.programOption = sorted.programOption.value_or(i);
        } else {
            sorted.files.push_back(i);
        }
    }
    return sorted;
}

// ---- The program's own options -----------------------------------------------

struct Option {
    std::string_view name;      // after "--"
    std::string_view shortName; // after "-", if any
    const char* value;          // what it takes, or nothing for a switch
    const char* description;
};

// An empty shortName means the option has only its long form; OptionNamed never matches an empty
// name against it.
constexpr Option Options[] = {
    {"help", "h", nullptr, "Displays help on the options."},
    {"help-all", "", nullptr, "Displays help on the options, and on Qt's window options."},
    {"version", "v", nullptr, "Displays version information."},
    {"to-listing", "", "IN", "Converts a file to a listing file."},
    {"to-codes", "", "IN", "Converts a file to a code file, which holds the steps only."},
    {"from-names", "", "IN",
     "Converts a program written by its key names (LBL A STO 01 ...) to a listing file, or to a "
     "code file when OUT ends in txt."},
    {"to-names", "", "IN", "Writes the key names of a listing's steps, one a line."},
    {"check", "", "FILE",
     "Lists the lines Open would leave out of a file, and those a code file would leave out."},
    {"pdf", "", "IN", "Prints a file's listing to a PDF file (with -o)."},
    {"output", "o", "OUT", "Writes to OUT instead of the standard output."},
    {"first-step", "", "NNN",
     "Numbers the steps of --to-listing or --from-names from NNN, as the First-step panel "
     "does."},
};

// The arguments read: each option's values as given (bytes), the files.
struct Parsed {
    // Keyed by the long name, so "-o" and "--output" share one entry. A switch adds an empty
    // string each time it is given, and a repeat adds a second value, which ReadJob then rejects.
    std::map<std::string_view, std::vector<std::string>> given; // by option name
    std::vector<std::string> files;
    // Non-empty once Parse has stopped at a bad argument; the fields filled before it stay as they
    // were.
    std::string mistake;

    bool has(std::string_view name) const { return given.contains(name); }
    // Only valid after has(name): at() throws for an option that was not given.
    const std::string& value(std::string_view name) const { return given.at(name).front(); }
};

// The empty-name check keeps "-=x", whose name is empty, from matching an option whose shortName
// is empty.
const Option* OptionNamed(std::string_view name, bool isShort) {
    for (const Option& option : Options)
        if ((isShort ? option.shortName : option.name) == name && !name.empty())
            return &option;
    return nullptr;
}

// Short options are whole names after one dash, so "-ofile" is an unknown option, while "-o=file"
// and "-o file" both work. After "--", every argument is a file, even one that starts with a dash.
Parsed Parse(int argc, char* argv[]) {
    Parsed parsed;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnd || !argument.starts_with('-') || argument == "-") {
            parsed.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        const bool isShort = !argument.starts_with("--");
        const std::string_view written = argument.substr(isShort ? 1 : 2);
        const auto equals = written.find('=');
        const Option* option = OptionNamed(written.substr(0, equals), isShort);
        if (!option) {
            parsed.mistake = "Unknown option '" + std::string(argument) + "'.";
            return parsed;
        }
        std::vector<std::string>& values = parsed.given[option->name];
        if (!option->value) {
            // A switch records an empty value; any "=..." written after it is dropped.
            values.emplace_back();
        } else if (equals != std::string_view::npos) {
            values.emplace_back(written.substr(equals + 1));
        } else if (i + 1 < argc) {
            // The next argument is taken as the value whatever it looks like, so "-o --check"
            // writes to a file named "--check".
            values.emplace_back(argv[++i]);
        } else {
            parsed.mistake = "Missing value after '" + std::string(argument) + "'.";
            return parsed;
        }
    }
    return parsed;
}

// Which settings file the window and the conversions read, or where one
// was looked for.
std::string SettingsHelp() {
    // Reports the first of the places that exists; when none does, it lists every place, in the
    // order they were looked at.
    const std::vector<files::FilePath> places = SettingsPlaces();
    for (const files::FilePath& place : places)
        if (FichierExiste(place))
            return "\nSettings file read: " + place.local() + "\n";
    std::string help = "\nSettings file: none; looked for, in this order, as\n";
    for (const files::FilePath& place : places)
        help += "  " + place.local() + "\n";
    return help;
}

std::string HelpText(bool withWindowOptions) {
    std::string help = "Usage: VarnicCodes [options] [FILE]\n"
                       "Varnic Codes, the editor of programs of key-programmable calculators.\n"
                       "Given a FILE, opens it in the window. Given an option, works without\n"
                       "one. Exit status: 0 done, 1 a file could not be read or written, 2\n"
                       "wrong arguments, 3 lines of the input were left out.\n\nOptions:\n";
    // The usage is padded to 28 columns, with at least two spaces before the description: "-o,
    // --output <OUT>" (18 characters) gets 10 spaces, and a 30-character usage gets 2.
    const auto line = [&help](std::string usage, const char* description) {
        usage.resize(std::max<std::size_t>(usage.size() + 2, 28), ' ');
        help += "  " + usage + description + '\n';
    };
    for (const Option& option : Options) {
        std::string usage =
            option.shortName.empty() ? "" : "-" + std::string(option.shortName) + ", ";
        usage += "--" + std::string(option.name);
        if (option.value)
            usage += " <" + std::string(option.value) + ">";
        line(usage, option.description);
    }
    help += "\nArguments:\n";
    line("FILE", "A listing or code file to open in the window.");
    help += SettingsHelp();
    if (withWindowOptions) {
        help += "\nWindow options (Qt's own, for the window only):\n";
        for (const WindowOption& option : WindowOptions)
            line("-" + std::string(option.name) +
                     (option.value ? " " + std::string(option.value) : ""),
                 option.description);
    }
    return help;
}

// ---- Messages --------------------------------------------------------------

// The command line speaks English, and writes names and lines of files as
// their bytes.
const language::Texts& Texts() {
    return language::TextsFor(language::Language::English);
}

// fwrite writes the text byte for byte, with no conversion, and then ends the line.
void Say(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
    std::fputc('\n', to);
}

// Returns the status it is given, so that a caller can write "return Fail(...)".
int Fail(Status status, const std::string& message) {
    Say(stderr, "VarnicCodes: " + message);
    return status;
}

std::string Reason(const files::FileError& error) {
    return language::ReasonText(Texts(), error);
}

// Whether all that was written to the standard output has gone out; said
// when it has not (a full disk, say).
bool StandardOutputWritten() {
    // The flush pushes out what is still buffered, so that a write error shows now and errno comes
    // from the failed write.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    Fail(FileError, "cannot write the standard output: " + Reason(files::ErrorOf(errno)));
    return false;
}

// Text for the standard output, said there or said to be lost.
int Show(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return StandardOutputWritten() ? Done : FileError;
}

// A file's name as messages quote it.
std::string Named(const files::FilePath& path) {
    return text::QuotedPath(path.local());
}

std::string LeftOutLine(const files::FilePath& input, const files::LeftOut& line) {
    return Named(input) + ": " + language::LeftOutText(Texts(), line);
}

// Says the lines listed, each with `say`, then how many more there were.
template <typename Line, typename Make>
void SayListed(std::FILE* to, const std::vector<Line>& listed, std::size_t count, Make make) {
    for (const Line& line : listed)
        Say(to, make(line));
    if (count > listed.size())
        Say(to, language::Format(Texts().moreLeftOut, {std::to_string(count - listed.size())}));
}

void SayLeftOut(std::FILE* to, const files::FilePath& input, const files::OpenReport& report) {
    SayListed(to, report.leftOut, report.leftOutCount,
              [&input](const files::LeftOut& line) { return LeftOutLine(input, line); });
}

// ---- The work --------------------------------------------------------------

// What one run of the program is to do.
struct Job {
    // One command per run; input and output are paths taken from the option values as given.
    enum Kind { ToListing, ToCodes, FromNames, ToNames, Check, Pdf } kind;
    files::FilePath input;
    files::FilePath output; // empty: the standard output
    // Set only for --to-listing and --from-names, already zero-filled to three digits.
    std::optional<std::string> firstStep;
};

// The one job the options name, or a message of what is wrong with them.
std::variant<Job, std::string> ReadJob(const Parsed& parsed) {
    for (const auto& [name, values] : parsed.given)
        if (values.size() > 1)
            return (name == "output" ? std::string("-o") : "--" + std::string(name)) +
                   " is given twice";

    const std::string oneCommand = "give one of --to-listing, --to-codes, --from-names, "
                                   "--to-names, --check and --pdf";
    const std::pair<std::string_view, Job::Kind> commands[] = {
        {"to-listing", Job::ToListing}, {"to-codes", Job::ToCodes}, {"from-names", Job::FromNames},
        {"to-names", Job::ToNames},     {"check", Job::Check},      {"pdf", Job::Pdf},
    };
    std::optional<Job> job;
    std::string_view command;
    // The commands are searched in this table's order, and finding a second one stops the search
    // with oneCommand.
    for (const auto& [name, kind] : commands) {
        if (!parsed.has(name))
            continue;
        if (job)
            return oneCommand;
        command = name;
        job = Job{kind,
                  files::FilePath(parsed.value(name)),
                  files::FilePath(parsed.has("output") ? parsed.value("output") : ""),
                  {}};
    }
    // WantsNoWindow also sends here a run with several files and no option, which this message
    // covers.
    if (!job && parsed.files.size() > 1)
        return std::string("the window opens one FILE at a time");
    // Reached, for example, by "-o OUT" given alone: no command names a job.
    if (!job)
        return oneCommand;
    if (!parsed.files.empty())
        return std::string("a FILE to open goes without options");
    if (job->kind == Job::Pdf && job->output.empty())
        return std::string("--pdf needs -o OUT");
    if (job->kind == Job::Check && parsed.has("output"))
        return std::string("--check writes no file");
    // Whatever the command, its input is gone once the output is written.
    if (!job->output.empty() && files::SameFile(job->input, job->output))
        return "the output is the input: --" + std::string(command) + " would write over it";
    if (parsed.has("first-step")) {
        const std::string& first = parsed.value("first-step");
        if (job->kind != Job::ToListing && job->kind != Job::FromNames)
            return std::string("--first-step goes with --to-listing or --from-names");
        // "1234", "" and "1a" are refused; "7" is accepted and zero-filled.
        if (first.empty() || first.size() > 3 || !text::AllDigits(first))
            return std::string("--first-step takes one to three digits");
        job->firstStep = listing::ZeroFill(first);
    }
    return *job;
}

// Writes the bytes to the file, or to the standard output.
bool Deliver(const Job& job, const std::string& bytes) {
    if (job.output.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return StandardOutputWritten();
    }
    const files::SaveResult saved = files::SaveFileSafely(job.output, bytes);
    if (saved.error)
        Fail(FileError, "cannot write " + Named(job.output) + ": " + Reason(saved.error));
    return !saved.error;
}

// --pdf converts as --to-listing, and the listing's lines are then drawn; --to-listing itself
// falls to the same return.
files::Conversion ConversionOf(Job::Kind kind) {
    switch (kind) {
    case Job::ToCodes:
        return files::Conversion::ToCodes;
    case Job::FromNames:
        return files::Conversion::FromNames;
    case Job::ToNames:
        return files::Conversion::ToNames;
    case Job::Check:
        return files::Conversion::Check;
    case Job::ToListing:
    case Job::Pdf:
        break;
    }
    return files::Conversion::ToListing;
}

// The input is read whole, and a file over MaxOpenBytes is refused. The mnemonic table is filled
// from the settings file, as the window does. The output's name is passed to the conversion along
// with the command and first step, so the conversion can tell whether OUT is a code file.
int Perform(const Job& job, const PdfMaker& pdf) {
    files::ReadResult input =
        files::ReadRegularFile(job.input, files::MaxOpenBytes, files::Oversize::Refuse);
    if (input.error)
        return Fail(FileError, "cannot read " + Named(job.input) + ": " + Reason(input.error));

    keycodes::MnemoTable Mnemo;
    LireIni(Mnemo);
    files::Converted done = files::Convert(
        {ConversionOf(job.kind), job.firstStep, files::IsCodeFilePath(job.output.local())},
        files::FileText(std::move(input.bytes)), Mnemo, files::ListedAtMost);
    // A refused name stops the job with exit status 3 before anything is written, and the names
    // are listed on the standard error.
    if (done.report.refusedCount > 0) {
        SayListed(stderr, done.report.refusedNames, done.report.refusedCount,
                  [&job](const files::RefusedName& name) {
                      return Named(job.input) + ": " + language::RefusedNameText(Texts(), name);
                  });
        return LinesLeftOut;
    }
    if (done.passes999)
        return Fail(UsageError,
                    "--first-step " + *job.firstStep + " would number the steps past 999");

    // --check gives its findings on the standard output, and every other command gives them on the
    // standard error. Lines that could not be carried over always go to the standard error.
    SayLeftOut(job.kind == Job::Check ? stdout : stderr, job.input, done.report);
    SayLeftOut(stderr, job.input, done.notCarried);
    const bool leftOut = done.report.leftOutCount > 0 || done.notCarried.leftOutCount > 0;
    if (job.kind == Job::Check)
        return !StandardOutputWritten() ? FileError : leftOut ? LinesLeftOut : Done;

    std::string bytes = std::move(done.bytes);
    if (job.kind == Job::Pdf) {
        std::string why;
        const std::optional<std::string> drawn =
            pdf(done.lines, std::string(job.input.fileName()), why);
        if (!drawn)
            return Fail(FileError, "cannot draw a PDF: " + why);
        // The PDF's bytes replace the converted text, and no size limit is applied to them.
        bytes = *drawn;
    } else if (bytes.size() > files::MaxOpenBytes) {
        return Fail(FileError, "cannot write " + Named(job.output) + ": " +
                                   Reason({files::FileProblem::TooLarge, 0}));
    }
    if (!Deliver(job, bytes))
        return FileError;
    // The output is written even when lines were left out; the exit status still says 3.
    return leftOut ? LinesLeftOut : Done;
}

} // namespace

bool WantsNoWindow(int argc, char* argv[]) {
    const Sorted sorted = Sort(argc, argv);
    // A single file, or window options alone, keep the window. Two files go to Run, which reports
    // them as an error.
    return sorted.programOption || sorted.files.size() > 1;
}

files::FilePath FileToOpen(int argc, char* argv[]) {
    const Sorted sorted = Sort(argc, argv);
    // The first plain argument, made absolute; an empty path when no file is named.
    return sorted.files.empty() ? files::FilePath()
                                : files::AbsolutePath(files::FilePath(argv[sorted.files.front()]));
}

int Run(int argc, char* argv[], const PdfMaker& pdf) {
    // A line at a time is a write at a time: a thousand lines left out would
    // cost a thousand writes. Everything said goes out when the program ends.
    static char errors[1 << 16];
    // The buffer is static so that it outlives Run, since stderr still uses it until the program
    // exits. It is installed before anything is written to stderr.
    std::setvbuf(stderr, errors, _IOFBF, sizeof errors);
    const auto wrong = [](const std::string& what) {
        return Fail(UsageError, what + " (see --help)");
    };
    // Window options are refused here, before Parse, because Parse would only call them unknown
    // options.
    if (const Sorted sorted = Sort(argc, argv); sorted.windowOption)
        return wrong(std::string(argv[*sorted.windowOption]) +
                     " is an option of the window: it goes without the program's options");
    const Parsed parsed = Parse(argc, argv);
    if (!parsed.mistake.empty())
        return wrong(parsed.mistake);
    // --help-all wins over --help, and either wins over --version and over any command given with
    // it.
    if (parsed.has("help-all") || parsed.has("help"))
        return Show(HelpText(parsed.has("help-all")));
    if (parsed.has("version"))
        return Show(std::string("VarnicCodes ") + language::Version + '\n');
    const auto job = ReadJob(parsed);
    if (const auto* mistake = std::get_if<std::string>(&job))
        return wrong(*mistake);
    return Perform(std::get<Job>(job), pdf);
}

} // namespace commandline

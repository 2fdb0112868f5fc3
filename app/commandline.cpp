#include "commandline.h"

#include "files/diskfile.h"
#include "files/language.h"
#include "files/lireini.h"
#include "files/listingfile.h"
#include "files/printout.h"
#include "files/systemtext.h"
#include "keycodes/text.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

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
    const WindowOption* option = nullptr;
    bool valueFollows = false;
};

FoundOption WindowOptionOf(std::string_view argument) {
    if (!argument.starts_with('-'))
        return {};
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const auto equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    for (const WindowOption& option : WindowOptions) {
        if (option.name != name)
            continue;
        if (equals != std::string_view::npos)
            return option.joined ? FoundOption{&option, false} : FoundOption{};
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

Sorted Sort(int argc, char* argv[]) {
    Sorted sorted;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const FoundOption window = WindowOptionOf(argument);
        if (window.option) {
            sorted.windowOption = sorted.windowOption.value_or(i);
            i += window.valueFollows ? 1 : 0;
        } else if (argument.starts_with('-') && argument != "-") {
            sorted.programOption = sorted.programOption.value_or(i);
        } else {
            sorted.files.push_back(i);
        }
    }
    return sorted;
}

QString WindowOptionsHelp() {
    QString help = QStringLiteral("\nWindow options (Qt's own, for the window only):\n");
    for (const WindowOption& option : WindowOptions) {
        QString usage = QStringLiteral("  -") + QLatin1String(option.name);
        if (option.value)
            usage += u' ' + QLatin1String(option.value);
        help += usage.leftJustified(31) + u' ' + QLatin1String(option.description) + u'\n';
    }
    return help;
}

// ---- Messages --------------------------------------------------------------

// The command line speaks English, and writes names and lines of files as
// their bytes: its messages carry each byte as one character (Latin-1), and
// go out byte for byte.
const language::Texts& Texts() {
    return language::TextsFor(language::Language::English);
}

QString Carried(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

QString Named(const files::FilePath& path) {
    return Carried(path.local());
}

void Say(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toLatin1();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fputc('\n', to);
}

int Fail(Status status, const QString& message) {
    Say(stderr, QStringLiteral("VarnicCodes: ") + message);
    return status;
}

QString Reason(const files::FileError& error) {
    return language::ReasonText(Texts(), error);
}

// Whether all that was written to the standard output has gone out; said
// when it has not (a full disk, say).
bool StandardOutputWritten() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    Fail(FileError,
         QStringLiteral("cannot write the standard output: %1").arg(Reason(files::ErrorOf(errno))));
    return false;
}

// Text for the standard output, said there or said to be lost.
int Show(const QString& text) {
    Say(stdout, text);
    return StandardOutputWritten() ? Done : FileError;
}

QString LeftOutLine(const files::FilePath& input, const files::LeftOut& line) {
    return Named(input) + QStringLiteral(": ") +
           QString::fromUtf8(Texts().leftOutLine)
               .arg(QString::number(line.line), Carried(line.text),
                    language::LeftOutReasonText(Texts(), line.reason));
}

// ---- The work --------------------------------------------------------------

// What one run of the program is to do.
struct Job {
    enum Kind { ToListing, ToCodes, Check, Pdf } kind;
    files::FilePath input;
    files::FilePath output; // empty: the standard output
    std::optional<std::string> firstStep;
};

struct Options {
    QCommandLineOption toListing{QStringLiteral("to-listing"),
                                 QStringLiteral("Converts a file to a listing file."),
                                 QStringLiteral("IN")};
    QCommandLineOption toCodes{QStringLiteral("to-codes"),
                               QStringLiteral("Converts a file to a code file."),
                               QStringLiteral("IN")};
    QCommandLineOption check{
        QStringLiteral("check"),
        QStringLiteral("Lists the lines Open would leave out of a file, and those a code file "
                       "would leave out."),
        QStringLiteral("FILE")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Prints a file's listing to a PDF file (with -o)."),
                           QStringLiteral("IN")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("Writes to OUT instead of the standard output."),
                              QStringLiteral("OUT")};
    QCommandLineOption firstStep{
        QStringLiteral("first-step"),
        QStringLiteral("Numbers the steps of --to-listing from NNN, as the First-step panel does."),
        QStringLiteral("NNN")};
};

void Describe(QCommandLineParser& parser, Options& options) {
    parser.setApplicationDescription(
        QStringLiteral("Varnic Codes, the editor of programs of key-programmable calculators.\n"
                       "Given a FILE, opens it in the window. Given an option, works without\n"
                       "one. Exit status: 0 done, 1 a file could not be read or written, 2\n"
                       "wrong arguments, 3 lines of the input were left out."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({options.toListing, options.toCodes, options.check, options.pdf,
                       options.output, options.firstStep});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A listing or code file to open in the window."),
                                 QStringLiteral("[FILE]"));
}

files::FilePath PathOf(const QString& carried) {
    return files::FilePath(carried.toLatin1().toStdString());
}

// The one job the options name, or a message of what is wrong with them.
std::variant<Job, QString> ReadJob(const QCommandLineParser& parser, const Options& options) {
    const std::pair<const QCommandLineOption*, const char*> given[] = {
        {&options.toListing, "--to-listing"},
        {&options.toCodes, "--to-codes"},
        {&options.check, "--check"},
        {&options.pdf, "--pdf"},
        {&options.output, "-o"},
        {&options.firstStep, "--first-step"},
    };
    for (const auto& [option, name] : given)
        if (parser.values(*option).size() > 1)
            return QStringLiteral("%1 is given twice").arg(QLatin1String(name));

    const QString oneCommand =
        QStringLiteral("give one of --to-listing, --to-codes, --check and --pdf");
    const std::pair<const QCommandLineOption*, Job::Kind> commands[] = {
        {&options.toListing, Job::ToListing},
        {&options.toCodes, Job::ToCodes},
        {&options.check, Job::Check},
        {&options.pdf, Job::Pdf},
    };
    std::optional<Job> job;
    for (const auto& [option, kind] : commands) {
        if (!parser.isSet(*option))
            continue;
        if (job)
            return oneCommand;
        job = Job{kind, PathOf(parser.value(*option)), PathOf(parser.value(options.output)), {}};
    }
    if (!job)
        return oneCommand;
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("a FILE to open goes without options");
    if (job->kind == Job::Pdf && job->output.empty())
        return QStringLiteral("--pdf needs -o OUT");
    if (job->kind == Job::Pdf && files::SameFile(job->input, job->output))
        return QStringLiteral("the output is the input: --pdf would write over the listing");
    if (job->kind == Job::Check && parser.isSet(options.output))
        return QStringLiteral("--check writes no file");
    if (parser.isSet(options.firstStep)) {
        const QString first = parser.value(options.firstStep);
        if (job->kind != Job::ToListing)
            return QStringLiteral("--first-step goes with --to-listing");
        if (first.isEmpty() || first.size() > 3 || !text::AllDigits(first.toStdString()))
            return QStringLiteral("--first-step takes one to three digits");
        job->firstStep = listing::ZeroFill(first.toStdString());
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
        Fail(FileError,
             QStringLiteral("cannot write %1: %2").arg(Named(job.output), Reason(saved.error)));
    return !saved.error;
}

int Perform(const Job& job) {
    files::ReadResult input =
        files::ReadRegularFile(job.input, files::MaxOpenBytes, files::Oversize::Refuse);
    if (input.error)
        return Fail(
            FileError,
            QStringLiteral("cannot read %1: %2").arg(Named(job.input), Reason(input.error)));

    // Opened into an empty listing, as the window's Open would; a code file
    // is to hold the steps only, and --check tells what it would leave out.
    keycodes::KeyModel keys;
    LireIni(keys.Mnemo);
    listing::Listing program{keys};
    program.FirstStep = job.firstStep.value_or(program.FirstStep);
    const bool codesOnly = job.kind == Job::ToCodes || job.kind == Job::Check;
    const files::OpenReport report =
        files::LoadFile(program, files::FileText(std::move(input.bytes)),
                        files::Continuation::Append, SIZE_MAX, codesOnly);
    // A listing file keeps its own numbers; the first step renumbers it as
    // the First-step panel would.
    if (job.firstStep && program.renumber(*job.firstStep) == listing::Outcome::OutOfRange)
        return Fail(UsageError, QStringLiteral("--first-step %1 would number the steps past 999")
                                    .arg(QString::fromStdString(*job.firstStep)));

    std::FILE* leftOutTo = job.kind == Job::Check ? stdout : stderr;
    for (const files::LeftOut& line : report.leftOut)
        Say(leftOutTo, LeftOutLine(job.input, line));

    switch (job.kind) {
    case Job::ToListing:
    case Job::ToCodes: {
        const std::string bytes = files::WriteListing(program.lines, job.kind == Job::ToCodes);
        if (bytes.size() > files::MaxOpenBytes)
            return Fail(FileError,
                        QStringLiteral("cannot write %1: %2")
                            .arg(Named(job.output), Reason({files::FileProblem::TooLarge, 0})));
        if (!Deliver(job, bytes))
            return FileError;
        break;
    }
    case Job::Pdf: {
        const Printout printout = TodaysPrintout(ShownName(job.input));
        if (!Deliver(job, ListingPdf(program.lines, printout)))
            return FileError;
        break;
    }
    case Job::Check:
        if (!StandardOutputWritten())
            return FileError;
        break;
    }
    return report.leftOutCount > 0 ? LinesLeftOut : Done;
}

} // namespace

bool WantsNoWindow(int argc, char* argv[]) {
    const Sorted sorted = Sort(argc, argv);
    return sorted.programOption || sorted.files.size() > 1;
}

files::FilePath FileToOpen(int argc, char* argv[]) {
    const Sorted sorted = Sort(argc, argv);
    return sorted.files.empty() ? files::FilePath()
                                : files::AbsolutePath(files::FilePath(argv[sorted.files.front()]));
}

int Run(int argc, char* argv[]) {
    // Each argument carried byte for byte, each byte one character.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLatin1(argv[i]);
    QCommandLineParser parser;
    Options options;
    Describe(parser, options);
    const bool parsed = parser.parse(arguments);
    // Drawing a PDF needs fonts, and so a graphical application, but never
    // a display.
    std::unique_ptr<QCoreApplication> application;
    if (parsed && parser.isSet(options.pdf)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("VarnicCodes"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(language::Version));

    const auto wrong = [](const QString& what) {
        return Fail(UsageError, what + QStringLiteral(" (see --help)"));
    };
    if (const Sorted sorted = Sort(argc, argv); sorted.windowOption)
        return wrong(QStringLiteral("%1 is an option of the window: it goes without the "
                                    "program's options")
                         .arg(Carried(argv[*sorted.windowOption])));
    if (!parsed)
        return wrong(parser.errorText());
    if (parser.isSet(QStringLiteral("help-all")))
        return Show(parser.helpText().trimmed() + u'\n' + WindowOptionsHelp().trimmed());
    if (parser.isSet(QStringLiteral("help")))
        return Show(parser.helpText().trimmed());
    if (parser.isSet(QStringLiteral("version")))
        return Show(QStringLiteral("VarnicCodes ") + QCoreApplication::applicationVersion());
    const auto job = ReadJob(parser, options);
    if (const auto* mistake = std::get_if<QString>(&job))
        return wrong(*mistake);
    return Perform(std::get<Job>(job));
}

} // namespace commandline

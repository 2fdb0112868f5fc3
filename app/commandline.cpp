#include "commandline.h"

#include "files/diskfile.h"
#include "files/language.h"
#include "files/lireini.h"
#include "files/listingfile.h"
#include "files/localpath.h"
#include "files/printout.h"
#include "keycodes/text.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <variant>

namespace commandline {

namespace {

const language::Texts& Texts() {
    return language::TextsFor(language::Language::English);
}

void Say(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fputc('\n', to);
}

int Fail(Status status, const QString& message) {
    Say(stderr, QStringLiteral("VarnicCodes: ") + message);
    return status;
}

// What one run of the program is to do.
struct Job {
    enum Kind { ToListing, ToCodes, Check, Pdf } kind;
    QString input;
    QString output; // empty: the standard output
    std::string firstStep = "000";
};

struct Options {
    QCommandLineOption toListing{QStringLiteral("to-listing"),
                                 QStringLiteral("Converts a file to a listing file."),
                                 QStringLiteral("IN")};
    QCommandLineOption toCodes{QStringLiteral("to-codes"),
                               QStringLiteral("Converts a file to a code file."),
                               QStringLiteral("IN")};
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Lists the lines Open would leave out of a file."),
                             QStringLiteral("FILE")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Prints a file's listing to a PDF file (with -o)."),
                           QStringLiteral("IN")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("Writes to OUT instead of the standard output."),
                              QStringLiteral("OUT")};
    QCommandLineOption firstStep{QStringLiteral("first-step"),
                                 QStringLiteral("Numbers the steps of --to-listing from NNN."),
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

// The one job the options name, or a message of what is wrong with them.
std::variant<Job, QString> ReadJob(const QCommandLineParser& parser, const Options& options) {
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
        job = Job{kind, parser.value(*option), parser.value(options.output)};
    }
    if (!job)
        return oneCommand;
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("a FILE to open goes without options");
    if (job->kind == Job::Pdf && job->output.isEmpty())
        return QStringLiteral("--pdf needs -o OUT");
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

QString LeftOutLine(const QString& input, const files::LeftOut& line) {
    files::OpenReport one;
    one.leftOut = {line};
    one.leftOutCount = 1;
    return input + QStringLiteral(": ") + language::LeftOutLines(Texts(), one);
}

// Whether all that was written to the standard output has gone out; said
// when it has not (a full disk, say).
bool StandardOutputWritten() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    Fail(FileError, QStringLiteral("cannot write the standard output: %1")
                        .arg(language::ReasonText(Texts(), files::ErrorOf(errno))));
    return false;
}

// Writes the bytes to the file, or to the standard output.
bool Deliver(const Job& job, const std::string& bytes) {
    if (job.output.isEmpty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return StandardOutputWritten();
    }
    const files::SaveResult saved = files::SaveFileSafely(LocalPath(job.output), bytes);
    if (saved.error)
        Fail(FileError, QStringLiteral("cannot write %1: %2")
                            .arg(job.output, language::ReasonText(Texts(), saved.error)));
    return !saved.error;
}

int Perform(const Job& job) {
    const files::ReadResult input = files::ReadRegularFile(
        ExistingLocalPath(job.input), files::MaxOpenBytes, files::Oversize::Refuse);
    if (input.error)
        return Fail(FileError, QStringLiteral("cannot read %1: %2")
                                   .arg(job.input, language::ReasonText(Texts(), input.error)));

    // Opened into an empty listing, as the window's Open would.
    keycodes::KeyModel keys;
    LireIni(keys.Mnemo);
    listing::Listing program{keys};
    program.FirstStep = job.firstStep;
    const files::OpenReport report =
        files::LoadFile(program, input.bytes, files::Continuation::Append, SIZE_MAX);

    std::FILE* leftOutTo = job.kind == Job::Check ? stdout : stderr;
    for (const files::LeftOut& line : report.leftOut)
        Say(leftOutTo, LeftOutLine(job.input, line));

    switch (job.kind) {
    case Job::ToListing:
    case Job::ToCodes:
        if (!Deliver(job, files::WriteListing(program.lines, job.kind == Job::ToCodes)))
            return FileError;
        break;
    case Job::Pdf: {
        const Printout printout = TodaysPrintout(QFileInfo(job.input).fileName());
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

QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << ShownPath(argv[i]);
    return arguments;
}

bool WantsNoWindow(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i].startsWith(u'-') && arguments[i] != QLatin1String("-"))
            return true;
    return false;
}

int Run(int argc, char* argv[], const QStringList& arguments) {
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

    if (!parsed)
        return Fail(UsageError, parser.errorText() + QStringLiteral(" (see --help)"));
    if (parser.isSet(QStringLiteral("help"))) {
        Say(stdout, parser.helpText().trimmed());
        return Done;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Say(stdout, QStringLiteral("VarnicCodes ") + QCoreApplication::applicationVersion());
        return Done;
    }
    const auto job = ReadJob(parser, options);
    if (const auto* wrong = std::get_if<QString>(&job))
        return Fail(UsageError, *wrong + QStringLiteral(" (see --help)"));
    return Perform(std::get<Job>(job));
}

QString FileToOpen(const QStringList& arguments) {
    return arguments.size() > 1 ? arguments[1] : QString();
}

} // namespace commandline

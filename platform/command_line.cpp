/*
 * Turns the raw argv into either a finished answer, with an exit code, or the arguments and
 * options the program goes on with. HandleCommandLine comes first and prints help, version or an
 * error; its empty result means ReadCommandLine may then collect the values. Both build their own
 * parser through PrepareParser, so they accept the same command lines and share no state between
 * calls. The help is composed here from ProgramHelp, not by Qt.
 */
#include "platform/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

#include "version.h"

namespace zanfaro::platform {
namespace {

// The options the toolkit reads itself from the same command line. They are known here, and
// kept out of the help, so that "-platform offscreen" or a session restart's "-session id" are
// not taken for unknown options.
constexpr const char* kToolkitOptionsWithValue[] = {"platform",        "platformpluginpath",
                                                    "platformtheme",   "plugin",
                                                    "qwindowgeometry", "geometry",
                                                    "qwindowtitle",    "title",
                                                    "qwindowicon",     "icon",
                                                    "display",         "name",
                                                    "session",         "style",
                                                    "stylesheet",      "qmljsdebugger"};
constexpr const char* kToolkitFlags[] = {"reverse", "widgetcount", "testability",
                                         "nograb",  "dograb",      "sync"};

void AddToolkitOptions(QCommandLineParser& parser) {
    for (const char* name : kToolkitOptionsWithValue) {
        // The value name makes the parser take the next word as the option's value. Without it,
        // "offscreen" in "-platform offscreen" would end up among the program's own arguments.
        QCommandLineOption o(name, {}, "valor");
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : kToolkitFlags) {
        // With no value name the next word stays an argument: "-reverse 2" still leaves "2" to the
        // program.
        QCommandLineOption o(name);
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

void AddProgramOptions(QCommandLineParser& parser, const ProgramHelp& help) {
    for (const OptionHelp& o : help.options) {
        // A null value name selects a switch. With one, a line ending in a bare "--puerto" fails
        // to parse.
        if (o.value)
            parser.addOption(QCommandLineOption(o.name, o.description, o.value));
        else
            parser.addOption(QCommandLineOption(o.name, o.description));
    }
}

QStringList Arguments(int argc, char** argv) {
    QStringList args;
    // argv[0] is kept because parse() takes the first entry as the program name and skips it.
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return args;
}

std::string UsageLine(const ProgramHelp& help) {
    std::string line = std::string("Uso: ") + help.program + " [opciones]";
    // An empty syntax adds nothing, not even the space; the pointer is dereferenced, so it must
    // not be null.
    if (*help.syntax) line += std::string(" ") + help.syntax;
    return line + "\n";
}

// The lines of a description after the first, indented under it.
std::string Indented(const char* text, std::size_t column) {
    std::string out;
    for (const char* c = text; *c; ++c) {
        out += *c;
        if (*c == '\n') out += std::string(column, ' ');
    }
    return out;
}

}  // namespace

std::string HelpText(const ProgramHelp& help) {
    constexpr std::size_t kColumn = 16;
    std::string text = UsageLine(help) + help.summary + "\n";
    if (!help.arguments.empty()) {
        text += "\nArgumentos:\n";
        for (const ArgumentHelp& a : help.arguments) {
            std::string name = std::string("  ") + a.name;
            // Pads to column 16, or one past a longer name so that a space still separates it: "
            // modo" grows from 6 to 16 characters, an 18-character name to 19.
            name.resize(std::max(kColumn, name.size() + 1), ' ');
            text += name + Indented(a.description, kColumn) + "\n";
        }
    }
    text +=
        "\nOpciones:\n"
        "  -h, --help    Muestra esta ayuda y termina.\n"
        "  -v, --version Muestra la versión y termina.\n";
    for (const OptionHelp& o : help.options) {
        std::string name =
            std::string("  --") + o.name + (o.value ? std::string(" ") + o.value : "");
        name.resize(std::max(kColumn, name.size() + 1), ' ');
        text += name + o.description + "\n";
    }
    return text;
}

namespace {

// Every option a program knows: help, version, the toolkit's and its own. The toolkit's
// options are single words after one dash; so are ours.
void PrepareParser(QCommandLineParser& parser, const ProgramHelp& help) {
    // By default Qt would read "-platform" as a bundle of one-letter options: p, l, a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    parser.addOption(QCommandLineOption(QStringList{"v", "version"}));
    AddToolkitOptions(parser);
    AddProgramOptions(parser, help);
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv, const ProgramHelp& help) {
    const QStringList args = Arguments(argc, argv);
    QCommandLineParser parser;
    PrepareParser(parser, help);
    // parse() only reports failure, whereas process() would end the program itself and needs the
    // application object.
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        // The list of unknown names is empty when the failure is of another kind, such as a
        // missing value; the parser's own text then explains it.
        const QString error =
            unknown.isEmpty() ? parser.errorText() : "opción desconocida: " + unknown.join(", ");
        std::fprintf(stderr, "%s: %s\n%s", help.program, error.toLocal8Bit().data(),
                     UsageLine(help).c_str());
        std::fprintf(stderr, "Prueba \"%s --help\" para ver más.\n", help.program);
        return 2;
    }
    // Help is tested before version, so a line with both prints just the help. A line that fails
    // to parse has already returned 2.
    if (parser.isSet("help")) {
        std::fputs(HelpText(help).c_str(), stdout);
        return 0;
    }
    if (parser.isSet("version")) {
        std::printf("%s (Zanfaro 4) %s\n", help.program, kVersionZanfaro);
        return 0;
    }
    return std::nullopt;
}

// An empty string means a switch that was given, nullopt an option that was not.
std::optional<std::string> CommandLine::Value(const std::string& name) const {
    for (const auto& [n, v] : options)
        if (n == name) return v;
    return std::nullopt;
}

CommandLine ReadCommandLine(int argc, char** argv, const ProgramHelp& help) {
    QCommandLineParser parser;
    PrepareParser(parser, help);
    CommandLine line;
    // The same failure makes HandleCommandLine return 2, so no message is repeated here; the
    // result is simply empty.
    if (!parser.parse(Arguments(argc, argv))) return line;
    for (const QString& a : parser.positionalArguments()) line.arguments.push_back(a.toStdString());
    // Walking the declared options leaves the toolkit's out and gives the order of the help, not
    // of the command line. A repeated option is kept once with its last value: "--puerto 1
    // --puerto 2" gives "2".
    for (const OptionHelp& o : help.options)
        if (parser.isSet(o.name))
            line.options.emplace_back(o.name,
                                      o.value ? parser.value(o.name).toStdString() : std::string());
    return line;
}

}  // namespace zanfaro::platform

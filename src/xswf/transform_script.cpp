/*
 * Parses a transformation script and folds its commands into one matrix. The tokenizer splits the
 * text into names and numbers without knowing the commands; a table then gives each name its
 * argument count and its operation, applied in script order. An unknown name or a wrong count
 * voids the whole script. Command names are views into the script, so its text must outlive the
 * commands.
 */
#include "xswf/transform_script.h"

#include "outline/cubic.h"
#include "platform/budget.h"

#include <span>

namespace lumetra {
namespace {

// Works through `rest_` from the front; what has been read is cut off, and an empty `rest_` means
// the end.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view script) : rest_(script) {}

    std::optional<std::vector<TransformCommand>> run() {
        std::vector<TransformCommand> commands;
        while (!rest_.empty()) {
            // An attribute may hold millions of commands, each too cheap to charge.
            checkProcessorTime();
            std::optional<TransformCommand> command = readCommand();
            // A failure with nothing left is a script cut short: "move(1,2);rot" gives just the
            // move. With text left it is a syntax error, as in "move(1,2);?". Spaces after the
            // last semicolon end here too.
            if (!command)
                return rest_.empty() ? std::optional(commands) : std::nullopt;
            commands.push_back(std::move(*command));
        }
        return commands;
    }

private:
    /// On failure the character at fault is still unread; if there is none, the script has only ended early.
    std::optional<TransformCommand> readCommand() {
        TransformCommand command{word("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_")};
        if (command.name.empty() || !accept('(') || !readArguments(command.arguments))
            return std::nullopt;
        skipSpaces();
        if (rest_.size() == 1) // The script's last character ends the command, whatever it is.
            rest_ = {};
        if (!rest_.empty() && !accept(';'))
            return std::nullopt;
        return command;
    }

    bool readArguments(std::vector<double>& arguments) {
        do {
            const std::string_view number = word("0123456789.+-");
            // Allows empty parentheses, as in "flipX()". After a comma a number is required, so
            // "move(1,)" fails.
            if (number.empty() && arguments.empty())
                break;
            if (!isNumber(number))
                return false;
            arguments.push_back(leadingNumber(number));
        } while (accept(','));
        return accept(')');
    }

    static bool isNumber(std::string_view text) {
        // The test for emptiness comes first because `substr(1)` throws on an empty text.
        return !text.empty() && text != "+" && text != "-" && std::ranges::count(text.substr(1), '.') <= 1;
    }

    /// A run of these characters, with the spaces around it.
    std::string_view word(std::string_view characters) {
        skipSpaces();
        const std::string_view taken = take(characters);
        skipSpaces();
        return taken;
    }

    std::string_view take(std::string_view characters) {
        // When every character left matches, the search gives `npos` and the whole rest is taken.
        const std::string_view taken = rest_.substr(0, rest_.find_first_not_of(characters));
        rest_.remove_prefix(taken.size());
        return taken;
    }

    // Tabs and line breaks are not skipped and so count as syntax errors.
    void skipSpaces() { take(" "); }

    bool accept(char c) {
        const bool found = rest_.starts_with(c);
        rest_.remove_prefix(found ? 1 : 0);
        return found;
    }

    std::string_view rest_;
};

/// A command's view of the matrix being built.
struct Step {
    SWFMatrix& matrix;
    // The object's own bounds, which earlier commands do not change, so corner and centre stay the
    // same throughout the script.
    const Bounds& bounds;
    std::span<const double> arguments;

    Vector2 corner() const { return {static_cast<double>(bounds.x), static_cast<double>(bounds.y)}; }
    Vector2 centre() const { return corner() + Vector2{bounds.width * 0.5, bounds.height * 0.5}; }
    /// The first two arguments, from pixels to twips.
    Vector2 point() const {
        return {static_cast<double>(twipsOfPixels(arguments[0])), static_cast<double>(twipsOfPixels(arguments[1]))};
    }

    void move(Vector2 by) const { matrix.translate(by.x, by.y); }

    // Moves the pivot to the origin, applies the operation there and moves back, so that the pivot
    // itself stays in place.
    void about(Vector2 pivot, auto operation, auto... values) const {
        move(-1 * pivot);
        (matrix.*operation)(values...);
        move(pivot);
    }
};

struct Command {
    std::string_view name;
    // Checked before `apply` is called, which lets the operations index their arguments without a
    // test.
    std::size_t argumentCount;
    void (*apply)(const Step&);
};

constexpr Command commandTable[] = {
    {"move", 2, [](const Step& s) { s.move(s.point()); }},
    {"moveTo", 2, [](const Step& s) { s.move(s.point() - s.corner()); }},
    {"scale", 2, [](const Step& s) { s.about(s.corner(), &SWFMatrix::scale, s.arguments[0], s.arguments[1]); }},
    {"skew", 2, [](const Step& s) { s.about(s.corner(), &SWFMatrix::skew, s.arguments[0], s.arguments[1]); }},
    {"rotate", 1, [](const Step& s) { s.about(s.centre(), &SWFMatrix::rotate, s.arguments[0]); }},
    {"rotateAround", 3, [](const Step& s) { s.about(s.point(), &SWFMatrix::rotate, float(s.arguments[2])); }},
    {"flipX", 0, [](const Step& s) { s.about(s.centre(), &SWFMatrix::flipX); }},
    {"flipY", 0, [](const Step& s) { s.about(s.centre(), &SWFMatrix::flipY); }},
};

} // namespace

// An empty script counts as an error, while one of spaces alone gives an empty list of commands.
std::optional<std::vector<TransformCommand>> TokenizeTransformScript(std::string_view script) {
    return script.empty() ? std::nullopt : Tokenizer(script).run();
}

std::optional<SWFMatrix> ParseTransformScript(std::string_view script, const Bounds& bounds) {
    const auto commands = TokenizeTransformScript(script);
    if (!commands)
        return std::nullopt;

    SWFMatrix matrix;
    for (const auto& [name, arguments] : *commands) {
        const auto* command = std::ranges::find(commandTable, name, &Command::name);
        // The test for the table's end has to come first, since `command` may not be read there.
        if (command == std::end(commandTable) || arguments.size() != command->argumentCount)
            return std::nullopt;
        command->apply({matrix, bounds, arguments});
    }
    return matrix;
}

} // namespace lumetra

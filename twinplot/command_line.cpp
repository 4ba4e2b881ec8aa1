// The command line of twinplot, through the runtime's parser. The first word names the picture;
// options may stand anywhere after it, and a word that is not an option is the input (DIR or
// FILE), at most one. The long options are the ones --help lists; -o is the short form of
// --output. Which picture takes which option, its check and its default, is the picture's row
// in pictures.cpp; an option of another picture is refused, naming the pictures that take it.
#include "twinplot/command_line.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "twinplot/pictures.h"

namespace twinplot {

namespace {

// One table serves the whole program, so the parser knows an option even when the chosen picture
// doesn't take it, and the check in parse_command_line can then say which pictures do. A name
// added here needs either its own branch in that check, as output, force and threads have, or an
// entry in the row of a picture; otherwise it ends in refuse_option.
constexpr runtime::OptionSpec kOptions[] = {
    {"output", "FILE", "write the picture to FILE (also -o FILE)", 'o'},
    {"force", "", "replace the picture (and the --data file) if it exists"},
    {"family", "F", "the pole family, 100, 110 or 111 (poles, density)"},
    {"variant", "N", "twin variant N (1 to 12) only; poles and section with the matrix"},
    {"matrix", "", "the grains only, by volume (density, section45, odf, ipf)"},
    {"twins", "", "the operating twins only, by volume (density, section45, odf, ipf)"},
    {"unweighted", "", "each orientation once, not by its volume (density, section45)"},
    {"before", "", "each grain whole, before twinning (odf, ipf)"},
    {"halfwidth", "DEG", "kernel half-width, degrees: density, ipf 2-20 (7.5); odf 2-30 (10)"},
    {"projection", "P", "equal-area (the default) or stereographic (density)"},
    {"data", "FILE", "also write the numbers to FILE (density, odf, components, ipf)"},
    {"sections", "LIST", "odf: the phi2 of the sections, degrees, default 0,45,65"},
    {"sample-symmetry", "S", "odf: orthorhombic (the default, the rolled sheet) or none"},
    {"radius", "DEG", "components: within this angle of a component, default 15"},
    {"overlap", "", "components: every ball on its own, as earlier versions counted"},
    {"component", "N=A,B,C", "components: one more component N at Bunge angles A, B, C", 0, true},
    {"bootstrap", "N", "components: 95 % intervals from N resamples, 0 to 10000"},
    {"seed", "N", "components: the seed of the resamples (default 5489)"},
    {"axis", "A", "ipf: the sample axis, RD (the default), TD or ND"},
    {"phase", "NAME|NUMBER", "a measured map: the phase to draw (density, section45, odf, ...)"},
    {"min-ci", "X", "a measured .ang: leave out the points of confidence index below X"},
    {"columns", "A,B,C[,W]", "a measured table's phi1, Phi, phi2 [, weight] columns"},
    {"radians", "", "the angles of a measured list or table are radians"},
    {"rd", "AXIS", "the measured file's axis that is RD (default x)"},
    {"nd", "AXIS", "the measured file's axis that is ND (default z); TD = ND x RD"},
    {"part-a", "P", "compare: the part of A (after, matrix, twins, variant:N, before)"},
    {"part-b", "P", "compare: the part of B, as --part-a"},
    {"threads", "N", "read the files on N threads, default the cores up to 8 (same bytes)"},
};

constexpr std::string_view kSummaryHead =
    "Draws the result files of texpole, strainsweep and axisprobe as pictures: one picture\n"
    "per command, written to the current folder; the extension of its name picks the\n"
    "format, .png, .pdf or .svg. DIR defaults to the current folder.\n"
    "\n"
    "Commands:\n";

// Opens with a line break because summary appends it straight after the last command's text; the
// break makes the blank line between them.
constexpr std::string_view kSummaryFoot =
    "\n"
    "FILE of density, section45, odf, components and ipf: a measured texture, an orientation\n"
    "list, an .ang or .ctf map or a column table, read as texpole --grains reads it (--phase,\n"
    "--min-ci, --columns, --radians, --rd, --nd) and drawn as it is: one part, untwinned.\n"
    "Records that are not finite are skipped and counted in the legend. Above 20000\n"
    "markers only every k-th grain is drawn, as the picture says. A missing file, a line\n"
    "that is not a record or a run with nothing to draw ends twinplot with status 2.\n";

// The column at which "writes <default output>" ends in the list of commands.
constexpr std::size_t kCommandLineEnd = 82;

using runtime::indented;

// The list of commands is built from the picture rows, so a new row shows up in the help without a
// change here.
std::string summary() {
  std::string text(kSummaryHead);
  for (const PictureRow& row : picture_rows()) {
    std::string usage = indented(row.usage, "  ");
    usage.pop_back();  // the last line ends with what the command writes
    const std::string writes = "writes " + std::string(row.defaultOutput);
    // For a usage of one line rfind returns npos, and npos + 1 wraps to 0, so last is the full
    // length. For several lines it is the length after the last line break, the only part that
    // shares its line with "writes ...".
    const std::size_t last = usage.size() - (usage.rfind('\n') + 1);
    const std::size_t used = last + writes.size();
    // Pads so that the output names end in one column: a last line of 50 characters and a "writes
    // ..." of 17 get 82 - 67 = 15 spaces. A line that already reaches the column gets a single
    // space, which also keeps the subtraction from wrapping below zero.
    text += usage + std::string(used < kCommandLineEnd ? kCommandLineEnd - used : 1, ' ') + writes +
            "\n" + indented(row.about, "      ");
  }
  return text + std::string(kSummaryFoot);
}

// "poles, section, ... or section45".
std::string picture_names() {
  std::string names;
  const std::span<const PictureRow> rows = picture_rows();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // The last name takes " or " and the others a comma, so two rows give "a or b" and three give
    // "a, b or c".
    if (k > 0) names += k + 1 == rows.size() ? " or " : ", ";
    names += rows[k].word;
  }
  return names;
}

// Marked noreturn because callers rely on it: parse_command_line dereferences the picture and the
// option right after the null checks that end here.
[[noreturn]] void usage_error(const std::string& message) {
  throw runtime::UsageError{message};
}

// "--variant" of a word that picks a part, as "give one of ..." names it.
std::string part_word(const PictureOption& option) {
  std::string word = "--" + std::string(option.declared.name);
  if (!option.declared.valueName.empty()) word += " " + std::string(option.declared.valueName);
  return word;
}

// ": give one of --matrix, --twins and --variant N", of the row's words that pick a part.
std::string one_part_of(const PictureRow& row) {
  // PartKind::after marks an option that picks no part, so those are left out. Callers must have
  // at least one part option in the row, or the list would end after "one of": the check in
  // parse_command_line has just met one, and picture_help tests for one first.
  std::vector<std::string> words;
  for (const PictureOption& option : row.options) {
    if (option.part != texture::PartKind::after) words.push_back(part_word(option));
  }
  std::string list = ": give one of ";
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 0) list += k + 1 == words.size() ? " and " : ", ";
    list += words[k];
  }
  return list;
}

// "--variant belongs to ...": the pictures that take it; the two words of a part together.
[[noreturn]] void refuse_option(const std::string& name) {
  // The sentence names both words but looks up only the one typed, so it holds as long as the same
  // pictures take both.
  if (name == "matrix" || name == "twins") {
    usage_error("--matrix and --twins belong to " + pictures_taking(name));
  }
  usage_error("--" + name + " belongs to " + pictures_taking(name));
}

// The default of an option as the command's help shows it.
std::string shown_default(const PictureOption& option) {
  // A text set for display wins over the stored fallback. An empty result means that picture_help
  // shows no default at all.
  if (!option.shownValue.empty()) return std::string(option.shownValue);
  // An int fallback of 0 stands for no default and is not shown; a double of 0 is shown as "0".
  if (const int* number = std::get_if<int>(&option.fallback)) {
    return *number != 0 ? std::to_string(*number) : std::string();
  }
  // Without a precision to_chars writes the shortest text that reads back as the same double, so
  // 7.5 gives "7.5" and 15.0 gives "15". That takes at most 24 characters, within the buffer.
  const auto shortest = [](double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
  };
  if (const double* number = std::get_if<double>(&option.fallback)) return shortest(*number);
  if (const std::string* text = std::get_if<std::string>(&option.fallback)) return *text;
  if (const auto* list = std::get_if<std::vector<double>>(&option.fallback)) {
    std::string text;
    for (const double value : *list) text += (text.empty() ? "" : ",") + shortest(value);
    return text;
  }
  return {};
}

}  // namespace

const runtime::ProgramInfo& program_info() {
  // Static and declared before info, so that the text is complete when info is built and lives as
  // long as any view info keeps of it.
  static const std::string text = summary();
  static const runtime::ProgramInfo info{"twinplot", text, kOptions,
                                         "COMMAND [DIR | FILE] [OPTION]...", true};
  return info;
}

std::string picture_help(const PictureRow& row) {
  // The input as the row's usage writes it after the word: "[DIR]", "FILE" or "[FILE]".
  std::string_view input = row.usage.substr(row.word.size());
  // The usage must begin with the picture's word, which is cut off first. The rest is cut at the
  // end of its first line and then at the first bracketed option: " [DIR] [--variant N]" becomes "
  // [DIR]". The leading space stays and separates word and input in the usage line. Where a search
  // finds nothing, npos keeps the whole text.
  input = input.substr(0, input.find_first_of("\n", 1));
  input = input.substr(0, input.find(" [-"));
  std::string text =
      "Usage: twinplot " + std::string(row.word) + std::string(input) + " [OPTION]...\n";
  text += indented(row.about, "") + "\nOptions:\n";
  std::vector<std::pair<std::string, std::string>> lines;
  lines.emplace_back("-o, --output FILE",
                     "write the picture to FILE (default " + std::string(row.defaultOutput) + ")");
  lines.emplace_back("--force", row.option("data") != nullptr
                                    ? "replace the picture (and the --data file) if it exists"
                                    : "replace the picture if it exists");
  for (const PictureOption& option : row.options) {
    std::string left = "--" + std::string(option.declared.name);
    if (!option.declared.valueName.empty()) left += " " + std::string(option.declared.valueName);
    const std::string shown = shown_default(option);
    lines.emplace_back(left, std::string(option.declared.help) +
                                 (shown.empty() ? "" : " (default " + shown + ")"));
  }
  lines.emplace_back("--threads N", "read the files on N threads (default the cores up to 8)");
  // The help column starts two spaces past the longest left side. If that is "-o, --output FILE"
  // with 17 characters, "--threads N" with 11 is followed by 17 - 11 + 2 = 8 spaces.
  std::size_t width = 0;
  for (const auto& line : lines) width = std::max(width, line.first.size());
  for (const auto& [left, help] : lines) {
    text += "  " + left + std::string(width - left.size() + 2, ' ') + help + "\n";
  }
  if (std::ranges::any_of(row.options, [](const PictureOption& option) {
        return option.part != texture::PartKind::after;
      })) {
    // Reuses the list of the error message by cutting off its opening words; the literal here must
    // stay equal to the one in one_part_of, or the cut falls in the wrong place.
    text += "Give at most one of " + one_part_of(row).substr(std::string(": give one of ").size()) +
            ".\n";
  }
  return text;
}

Command parse_command_line(const std::vector<std::string>& args) {
  Command command;
  // A first pass for --help and --version, before any other check, so that both work on a line
  // that is otherwise wrong. Words after "--" are not looked at.
  for (const std::string& word : args) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") {
      command.help = true;
      // The first word decides which help is asked for: a picture's name gives that picture,
      // anything else leaves picture null.
      command.picture = args.empty() ? nullptr : find_picture(args[0]);
      return command;
    }
    // The loop goes on after --version, so a --help further along still returns first.
    if (word == "--version") command.version = true;
  }
  if (command.version) return command;
  if (args.empty()) usage_error("no picture named: give " + picture_names());
  command.picture = find_picture(args[0]);
  if (command.picture == nullptr) {
    usage_error("unknown picture '" + args[0] + "': give " + picture_names());
  }
  const PictureRow& row = *command.picture;
  Given& given = command.given;
  // Every option of the row gets its fallback before parsing, so later code finds a value for
  // each. The false here, against the true in check, tells a default from a value the user typed.
  for (const PictureOption& option : row.options)
    given.set(option.declared.name, option.fallback, false);

  // The pointers refer to the strings of args, which must stay unchanged until the parse is done.
  // Index 0, the picture's word, is already used.
  std::vector<const char*> words;
  for (std::size_t i = 1; i < args.size(); ++i) words.push_back(args[i].c_str());
  bool partGiven = false;
  bool haveInput = false;
  // Each word checked as it is read: the first fault of the command line is the one reported.
  const auto check = [&](const runtime::GivenWord& word) {
    const std::string& name = word.name;
    const std::string& value = word.value;
    // An empty name marks a word that is not an option. With a row of two inputs, the words a, b
    // and c fill input, then secondInput, and the third is refused naming 'b' and 'c'. haveInput
    // is a flag of its own, so an empty first word still counts as given.
    if (name.empty()) {
      if (haveInput && row.inputs == 2 && given.secondInput.empty()) {
        given.secondInput = value;
        return;
      }
      if (haveInput) {
        const std::string& last = given.secondInput.empty() ? given.input : given.secondInput;
        usage_error("more than one input given: '" + last + "' and '" + value + "'");
      }
      given.input = value;
      haveInput = true;
    } else if (name == "output") {
      // An empty name has to be refused here, because an empty output is what later selects the
      // row's default.
      if (value.empty()) usage_error(word.written + " needs a file name");
      given.output = value;
    } else if (name == "force") {
      given.force = true;
    } else if (name == "threads") {
      const auto [stop, error] =
          std::from_chars(value.data(), value.data() + value.size(), given.threads);
      // from_chars stops without an error at the first character it can't use: "8x" reads 8 and
      // leaves stop at the x. Only a stop at the end of the value proves that the whole word was a
      // number. A number too large for the type comes back as an error and gets the same message.
      if (value.empty() || error != std::errc() || stop != value.data() + value.size()) {
        usage_error(word.written + " needs a whole number, not '" + value + "'");
      }
      if (given.threads < 1 || given.threads > 1024) {
        usage_error("--threads must be a whole number from 1 to 1024");
      }
    } else {
      const PictureOption* option = row.option(name);
      if (option == nullptr) refuse_option(name);
      // The value is read before the part rule is tested, so a value that read refuses is reported
      // ahead of a second part.
      OptionValue read = option->read(*option, word);
      if (option->part != texture::PartKind::after) {
        // Any second part option is refused, the same one repeated included.
        if (partGiven) usage_error(word.written + one_part_of(row));
        partGiven = true;
        // Only the variant part carries a number, and its read must yield an int, or std::get
        // throws. This has to come before the set below, which moves the value away.
        given.choose_part(option->part,
                          option->part == texture::PartKind::variant ? std::get<int>(read) : 0);
      }
      given.set(name, std::move(read), true);
    }
  };
  runtime::parse_arguments(program_info(), words, check);

  // Covers both no input and a single one, since secondInput is filled only after input. A row
  // with two inputs therefore never reaches the default below.
  if (row.inputs == 2 && given.secondInput.empty()) {
    usage_error(std::string(row.word) + " needs " + std::string(row.missingInput));
  }
  if (!haveInput) {
    // An empty defaultInput in the row means that the input is required.
    if (row.defaultInput.empty()) {
      usage_error(std::string(row.word) + " needs " + std::string(row.missingInput));
    }
    given.input = row.defaultInput;
  }
  if (given.output.empty()) given.output = row.defaultOutput;
  return command;
}

}  // namespace twinplot

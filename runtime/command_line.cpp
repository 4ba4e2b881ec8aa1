// Long options GNU style, `--name VALUE` and `--name=VALUE` the same, and the few short forms a
// program names.
#include "runtime/command_line.h"

#include <algorithm>
#include <charconv>

#ifndef TWIN_SUITE_VERSION
#define TWIN_SUITE_VERSION "unknown"
#endif

namespace runtime {
namespace {

constexpr std::string_view kSuite = "fcc twinning suite";

const OptionSpec* find_option(const ProgramInfo& info, std::string_view name) {
  for (const OptionSpec& option : info.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Only words of exactly two characters match, so "-o" is found but "-oFILE" is not; the value of a
// short option has to be the next word.
const OptionSpec* find_short_option(const ProgramInfo& info, std::string_view word) {
  if (word.size() != 2 || word[0] != '-') return nullptr;
  for (const OptionSpec& option : info.options) {
    if (option.shortName != 0 && option.shortName == word[1]) return &option;
  }
  return nullptr;
}

std::string quoted(std::string_view word) {
  return "'" + std::string(word) + "'";
}

}  // namespace

bool Arguments::has(std::string_view name) const {
  return std::any_of(given_.begin(), given_.end(),
                     [&](const GivenWord& option) { return option.name == name; });
}

std::optional<std::string> Arguments::value(std::string_view name) const {
  // The search runs from the back, so a repeatable option gives its latest value here; the earlier
  // ones are reached through given(). A flag that was given yields an empty string, not nullopt.
  for (auto option = given_.rbegin(); option != given_.rend(); ++option) {
    if (option->name == name) return option->value;
  }
  return std::nullopt;
}

std::optional<std::int32_t> Arguments::integer(std::string_view name, std::int32_t low,
                                               std::int32_t high) const {
  const std::optional<std::string> text = value(name);
  if (!text) return std::nullopt;
  std::int32_t number = 0;
  const char* first = text->data();
  const char* last = first + text->size();
  const auto [end, error] = std::from_chars(first, last, number);
  // from_chars skips no blanks, takes no plus sign and reports overflow as an error. It stops at
  // the first character that is no digit, so end != last catches "8x"; with low 1 and high 64,
  // "65" parses but fails the range test.
  if (text->empty() || error != std::errc() || end != last || number < low || number > high) {
    throw UsageError{"--" + std::string(name) + " wants a whole number from " +
                     std::to_string(low) + " to " + std::to_string(high) + ", not " +
                     quoted(*text)};
  }
  return number;
}

Arguments parse_arguments(const ProgramInfo& info, std::span<const char* const> words,
                          const std::function<void(const GivenWord&)>& check) {
  Arguments arguments;
  const auto keep = [&](GivenWord word) {
    // An option given twice is a mistake of one of the two: neither is taken over the other.
    const OptionSpec* declared = word.name.empty() ? nullptr : find_option(info, word.name);
    if (!word.name.empty() && arguments.has(word.name) &&
        !(declared != nullptr && declared->repeatable)) {
      throw UsageError{"--" + word.name + " is given twice"};
    }
    arguments.given_.push_back(std::move(word));
    // word has been moved from by now, so check gets the stored copy; if it throws, later words
    // are not looked at.
    if (check) check(arguments.given_.back());
  };
  bool onlyWords = false;  // after "--"
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string_view word = words[k];
    // The length test guards word[0] and makes an empty argument a plain word. Once onlyWords is
    // set everything lands here, even "--help" or a second "--".
    if (info.positionalWords && (onlyWords || word.size() < 2 || word[0] != '-')) {
      keep({"", std::string(word), ""});
      continue;
    }
    if (info.positionalWords && word == "--") {
      onlyWords = true;
      continue;
    }
    // Parsing goes on after this, so a mistake further along still throws. Bypassing keep() lets
    // --help be repeated without an error.
    if (word == "--help") {
      arguments.help = true;
      continue;
    }
    if (word == "--version") {
      arguments.version = true;
      continue;
    }
    const OptionSpec* option = find_short_option(info, word);
    std::size_t equals = word.npos;
    std::string_view written = word;
    if (option == nullptr) {
      if (!word.starts_with("--") || word.size() == 2) {
        if (info.positionalWords) throw UsageError{"unknown option " + quoted(word)};
        throw UsageError{"unexpected argument " + quoted(word) +
                         ": the answers come from standard input"};
      }
      // The first equals sign divides the word: "--name=a=b" has the name "name" and the value
      // "a=b". Without one, substr(0, npos) keeps the whole word.
      equals = word.find('=');
      written = word.substr(0, equals);
      option = find_option(info, written.substr(2));
      if (option == nullptr) throw UsageError{"unknown option " + quoted(word)};
    }
    std::string value;
    if (option->valueName.empty()) {
      if (equals != word.npos) throw UsageError{std::string(written) + " takes no value"};
    } else if (equals != word.npos) {
      value = word.substr(equals + 1);
    } else if (k + 1 < words.size()) {
      // The next word is taken whatever it looks like, even with a leading "-", and advancing k
      // keeps the loop from parsing it again.
      value = words[++k];
    } else {
      throw UsageError{std::string(written) + " needs a value (" + std::string(option->valueName) +
                       ")"};
    }
    // The name comes from the declaration, not the spelling, so that "-o" and its long form count
    // as one option in the test for repeats.
    keep({std::string(option->name), std::move(value), std::string(written)});
  }
  return arguments;
}

std::string help_text(const ProgramInfo& info) {
  const std::string_view usage = info.usage.empty() ? "[OPTION]... < ANSWERS" : info.usage;
  std::string text = "Usage: " + std::string(info.name) + " " + std::string(usage) + "\n";
  text += info.summary;
  text += "\nOptions:\n";
  std::vector<std::pair<std::string, std::string_view>> rows;
  for (const OptionSpec& option : info.options) {
    std::string left = "--" + std::string(option.name);
    if (!option.valueName.empty()) left += " " + std::string(option.valueName);
    rows.emplace_back(std::move(left), option.help);
  }
  // These two need no entry in info.options, since parse_arguments handles them itself; they are
  // added before the width is measured so that they count in it.
  rows.emplace_back("--help", "show this help and exit");
  rows.emplace_back("--version", "show the version and exit");
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  for (const auto& [left, help] : rows) {
    // Pads to the widest left column plus two blanks: if that is 9 characters wide, "--help" with
    // 6 gets 5.
    text += "  " + left + std::string(width - left.size() + 2, ' ') + std::string(help) + "\n";
  }
  text +=
      "\nThe README (README.md in the source tree, share/doc/fcc_twinning/README.md once\n"
      "installed) shows the examples and a first run; the reference (the dialogue, the files,\n"
      "the pictures) is in docs/ beside it: share/doc/fcc_twinning/docs/ once installed.\n";
  return text;
}

std::string version_text(const ProgramInfo& info) {
  return std::string(info.name) + " (" + std::string(kSuite) + ") " + std::string(suite_version()) +
         "\n";
}

std::string_view suite_version() {
  return TWIN_SUITE_VERSION;
}

std::string indented(std::string_view text, std::string_view indent) {
  std::string lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines += std::string(indent) + std::string(text.substr(0, end)) + "\n";
    // The last line may lack its line end. That case is split off because npos + 1 wraps to 0, and
    // substr(0) would give the same text forever.
    text = end == text.npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

}  // namespace runtime

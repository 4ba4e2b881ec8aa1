// The shared command line: the forms of an option, and what is refused.
#include "runtime/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace runtime {
namespace {

// The empty second field makes "flag" an option without a value. The "N" of "count" means that it
// needs one, and the same "N" comes back in the message for a missing value and in the help line.
constexpr OptionSpec kOptions[] = {{"flag", "", "a flag"}, {"count", "N", "a count"}};
const ProgramInfo kInfo{"prog", "Does things.\n", kOptions};

// The words are the arguments alone, without the program's name in front, so an empty list stands
// for a program started with no arguments.
Arguments parse(std::vector<const char*> words) {
  return parse_arguments(kInfo, words);
}

TEST(CommandLine, OptionsInTheirForms) {
  EXPECT_FALSE(parse({}).has("flag"));
  EXPECT_TRUE(parse({"--flag"}).has("flag"));
  EXPECT_EQ(parse({"--count", "7"}).integer("count", 1, 9), 7);
  EXPECT_EQ(parse({"--count=7", "--flag"}).integer("count", 1, 9), 7);
  // An option that was not given yields no number at all, so a caller can tell its absence from
  // any value in the range.
  EXPECT_EQ(parse({"--flag"}).integer("count", 1, 9), std::nullopt);
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"--flag", "--version"}).version);
}

TEST(CommandLine, RefusedWithAMessage) {
  struct Case {
    std::vector<const char*> words;
    const char* message;
  };
  // This program takes no words, so whatever does not begin with two dashes and a name is an
  // unexpected argument, even "-h" and a bare "--". A repeated option is refused whichever form
  // each copy has, and also when another option stands between the two.
  const Case cases[] = {
      {{"--frag"}, "unknown option '--frag'"},
      {{"answers.txt"}, "unexpected argument 'answers.txt': the answers come from standard input"},
      {{"-h"}, "unexpected argument '-h': the answers come from standard input"},
      {{"--"}, "unexpected argument '--': the answers come from standard input"},
      {{"--flag=1"}, "--flag takes no value"},
      {{"--count"}, "--count needs a value (N)"},
      {{"--count=3", "--count", "5"}, "--count is given twice"},
      {{"--flag", "--count=3", "--flag"}, "--flag is given twice"},
  };
  for (const Case& c : cases) {
    try {
      parse(c.words);
      // Reached only if parsing returned normally, so a case that is wrongly accepted fails here
      // under the message it should have given.
      ADD_FAILURE() << c.message;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.message(), c.message);
    }
  }
  // The range belongs to the call of integer(), not to the option's declaration. 0 and 10 lie just
  // outside 1 to 9, and the others are not plain digits from end to end or are far too large.
  for (const char* bad : {"0", "10", "", "3x", "+3", " 3", "99999999999"}) {
    try {
      parse({"--count", bad}).integer("count", 1, 9);
      ADD_FAILURE() << bad;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.message(),
                "--count wants a whole number from 1 to 9, not '" + std::string(bad) + "'");
    }
  }
}

// A program that takes words (twinplot): the words and options in command-line order, each
// option as written.
TEST(CommandLine, WordsAndShortFormsInOrder) {
  constexpr OptionSpec kWordOptions[] = {{"output", "FILE", "the output", 'o'},
                                         {"flag", "", "a flag"}};
  const ProgramInfo words{"plot", "Draws.\n", kWordOptions, "WORD...", true};
  // Joins the three parts of each entry with bars. A plain word has only the middle part, as in
  // "|a|", while "--flag" has a name and a written form but no value, as in "flag||--flag".
  const auto given = [&](std::vector<const char*> list) {
    std::vector<std::string> seen;
    const Arguments arguments = parse_arguments(words, list);
    for (const GivenWord& word : arguments.given()) {
      seen.push_back(word.name + "|" + word.value + "|" + word.written);
    }
    return seen;
  };
  using Seen = std::vector<std::string>;
  // A lone "-" is a word, not an option, and the value after "-o" is taken into the option's entry
  // instead of becoming a word.
  EXPECT_EQ(given({"a", "-o", "x.svg", "-", "--flag"}),
            (Seen{"|a|", "output|x.svg|-o", "|-|", "flag||--flag"}));
  // After the first "--" everything is a word, even "--flag" and a second "--". With "=", a value
  // may itself begin with a dash, and the written form keeps only the part before the "=".
  EXPECT_EQ(given({"--output=-y", "--", "--flag", "--"}),
            (Seen{"output|-y|--output", "|--flag|", "|--|"}));
  // The short form has no "=" variant, so "-o=a" is unknown as a whole. "-o" and "--output" count
  // as one option: giving both is a repetition, reported under the spelling of the second.
  for (const auto& [list, message] :
       std::initializer_list<std::pair<std::vector<const char*>, const char*>>{
           {{"-x"}, "unknown option '-x'"},
           {{"-o=a"}, "unknown option '-o=a'"},
           {{"a", "-o"}, "-o needs a value (FILE)"},
           {{"-o", "a.svg", "--output=b.svg"}, "--output is given twice"},
           {{"--flag=1"}, "--flag takes no value"}}) {
    try {
      parse_arguments(words, list);
      ADD_FAILURE() << message;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.message(), message);
    }
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = help_text(kInfo);
  EXPECT_TRUE(help.starts_with("Usage: prog [OPTION]... < ANSWERS\nDoes things.\n"));
  // "--help" is listed although kOptions does not declare it. The descriptions start in one
  // column, set here by "--count N", the longest entry.
  for (const char* line :
       {"  --flag     a flag\n", "  --count N  a count\n", "  --help     show this help and exit\n",
        "share/doc/fcc_twinning/docs/"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(version_text(kInfo),
            "prog (fcc twinning suite) " + std::string(suite_version()) + "\n");
}

}  // namespace
}  // namespace runtime

// Named answers, checked as the dialogue checks its answers.
#include "dialogue/named_answers.h"

#include <array>
#include <string_view>

#include "grains/texture_names.h"
#include "runtime/answer_file.h"
#include "runtime/named_values.h"

namespace dialogue {

std::optional<NamedLoading> read_named_loading(const runtime::Arguments& arguments) {
  static constexpr std::array<std::string_view, 3> kLoadings = {"tension", "compression", "tensor"};
  // The value is an index into kLoadings, 0 for tension, 1 for compression and 2 for tensor, so
  // the order of that array matters to the tests below.
  const std::optional<std::size_t> loading = runtime::word_value(arguments, "loading", kLoadings);
  const std::optional<std::vector<double>> tensor = runtime::real_list(arguments, "tensor", 9, 9);
  if (!loading && !tensor) return std::nullopt;
  NamedLoading named;
  // An absent loading equals neither index, so --tensor alone skips this block and is read as a
  // tensor.
  if (loading == 0 || loading == 1) {
    if (tensor) {
      throw runtime::UsageError{"--tensor is the loading of --loading tensor, not of --loading " +
                                std::string(kLoadings[*loading])};
    }
    named.code = loading == 0 ? twinning::kTension : twinning::kCompression;
    return named;
  }
  // Only an explicit --loading tensor can fail here: with no loading named, the return above has
  // already made sure that a tensor was given.
  if (!tensor) throw runtime::UsageError{"--loading tensor needs --tensor A11,A12,...,A33"};
  // The nine numbers run row by row, so a[3] is A21 and a[1] is A12. The halves are compared
  // exactly, with no tolerance: 0.5 against 0.5001 is refused.
  const std::vector<double>& a = *tensor;
  // The dialogue asks the upper triangle and takes the lower from it.
  if (a[3] != a[1] || a[6] != a[2] || a[7] != a[5]) {
    throw runtime::UsageError{"--tensor " + *arguments.value("tensor") +
                              ": the stress tensor is symmetric (A21 = A12, A31 = A13, A32 = A23)"};
  }
  named.code = twinning::kStressTensor;
  // The upper triangle, row by row. The indices count from 0 and the TENSOR numbers from 1, so
  // a[4] is TENSOR(5) and a[8] is TENSOR(9).
  named.tensor = {a[0], a[1], a[2], a[4], a[5], a[8]};
  return named;
}

// The lines must follow the order in which run_deformation_menu asks: the menu's number first,
// then whatever that choice goes on to ask.
std::vector<runtime::AnswerLine> loading_answer_lines(const NamedLoading& loading) {
  if (loading.code == twinning::kCompression) {
    return {{"2", "deformation: compression along [100]S"}};
  }
  // Tension is what remains for a code that is neither of the other two, and it is also the
  // default of NamedLoading.
  if (loading.code != twinning::kStressTensor) return {{"1", "deformation: tension along [100]S"}};
  std::vector<runtime::AnswerLine> lines = {{"3", "deformation: stress tensor"}};
  // Runs parallel to NamedLoading::tensor: a change to the order of one needs the same change in
  // the other, or the numbers get the wrong names.
  constexpr const char* kNames[6] = {"TENSOR(1)", "TENSOR(2)", "TENSOR(3)",
                                     "TENSOR(5)", "TENSOR(6)", "TENSOR(9)"};
  for (std::size_t i = 0; i < loading.tensor.size(); ++i) {
    lines.push_back({runtime::real_answer(loading.tensor[i]), kNames[i]});
  }
  lines.push_back({"Y", "the tensor shown is correct"});
  return lines;
}

// The number of variants is not among these lines. An empty list gives no lines.
std::vector<runtime::AnswerLine> fraction_answer_lines(const std::vector<double>& fractions) {
  std::vector<runtime::AnswerLine> lines;
  for (std::size_t i = 0; i < fractions.size(); ++i) {
    lines.push_back({runtime::real_answer(fractions[i]),
                     "volume fraction of variant " + std::to_string(i + 1)});
  }
  return lines;
}

// The lines are taken by value, so the closing answer is added to this function's own copy. It has
// to come last, as the confirmation ends the dialogue.
std::string confirmed_answer_file(std::vector<runtime::AnswerLine> lines) {
  lines.push_back({"Y", "final confirmation"});
  return runtime::answer_file_text(lines);
}

std::optional<std::int32_t> read_named_texture(const runtime::Arguments& arguments,
                                               TextureChoices choices) {
  const std::optional<std::string> name = arguments.value("texture");
  if (!name) return std::nullopt;
  // The highest choice that the menu in question offers. It bounds both the lookup and the list of
  // names in the error, so the two agree.
  const std::int32_t last = choices == TextureChoices::WithEOrientation
                                ? grains::kEOrientationTexture
                                : grains::kRFibreTexture;
  const std::optional<std::int32_t> choice = grains::texture_choice(*name, last);
  if (!choice) {
    throw runtime::UsageError{"--texture takes " + grains::texture_name_list(last) + ", not '" +
                              *name + "'"};
  }
  return choice;
}

// The upper limit of 12 matches the slots of run_volume_fraction_entry. An empty result means that
// the option was absent; a bad value throws instead.
std::optional<std::vector<double>> read_named_fractions(const runtime::Arguments& arguments) {
  std::optional<std::vector<double>> fractions = runtime::real_list(arguments, "fractions", 1, 12);
  if (!fractions) return std::nullopt;
  double total = 0.0;
  for (const double f : *fractions) {
    if (f < 0.0) {
      throw runtime::UsageError{"--fractions " + *arguments.value("fractions") +
                                ": a volume fraction cannot be negative"};
    }
    total += f;
  }
  // Reached only when no fraction is negative, so a negative one is reported first whatever the
  // sum. 0.5, 0.25, 0.25 adds up to exactly 1 and passes; 0.5, 0.5, 0.25 gives 1.25 and is
  // refused.
  if (total > 1.0) {
    throw runtime::UsageError{"--fractions " + *arguments.value("fractions") + ": they add up to " +
                              runtime::real_answer(total) + ", over 1"};
  }
  return fractions;
}

}  // namespace dialogue

// The answers of the dialogues' shared questions given by name on the command line: the
// loading (--loading, --tensor), the texture (--texture) and the volume fractions
// (--fractions). A value that the dialogue would refuse is a runtime::UsageError that names the
// option and the values it takes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/texture_menu.h"
#include "runtime/answer_file.h"
#include "runtime/command_line.h"
#include "twinning/loading_code.h"

namespace dialogue {

struct NamedLoading {
  twinning::LoadingCode code = twinning::kTension;
  // TENSOR(1), (2), (3), (5), (6), (9), from the nine numbers of --tensor (a symmetric tensor).
  std::array<double, 6> tensor{};
};

// --loading tension|compression|tensor and --tensor A11,A12,...,A33; --tensor alone means a
// tensor, --loading tensor needs it. Nothing when neither is given.
std::optional<NamedLoading> read_named_loading(const runtime::Arguments& arguments);

// The answer lines of the deformation menu for the loading: the menu's answer, and for a tensor
// its six components and the "Y" that confirms them.
std::vector<runtime::AnswerLine> loading_answer_lines(const NamedLoading& loading);

// The answer lines of the volume fraction entry: the fraction of each variant, in order.
std::vector<runtime::AnswerLine> fraction_answer_lines(const std::vector<double>& fractions);

// The text of the answer file of lines, ended by the "Y" of the final confirmation.
std::string confirmed_answer_file(std::vector<runtime::AnswerLine> lines);

// --texture NAME, a name of grains/texture_names.h that the menu offers.
std::optional<std::int32_t> read_named_texture(const runtime::Arguments& arguments,
                                               TextureChoices choices);

// --fractions F1,F2,...: 1 to 12 fractions, none negative, their sum (in the order given, as the
// dialogue adds them) at most 1.
std::optional<std::vector<double>> read_named_fractions(const runtime::Arguments& arguments);

}  // namespace dialogue

/*
 * Turns the settings and origin of a run into an ordered table of keys and values, then into
 * comment lines for the head of ORIENTATIONS.TXT. describe_run picks the keys by case, a tensor or
 * an axial load, a list or a drawn texture, and lines() prints them in the order they were added.
 * The settings must already be in the grain loop's frame, so run() calls this after the dialogue
 * and after turning a list's tensor.
 */
#include "texpole/run_record.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "grains/texture_names.h"
#include "maps/sample_frame.h"
#include "runtime/command_line.h"
#include "runtime/result_files.h"

namespace texpole {
namespace {

// The shortest decimal that reads back as the same double.
std::string shortest(double value) {
  // The shortest form of a double takes at most 24 characters, so the conversion can't run out of
  // room; to_chars writes no terminating null, hence the string ends at result.ptr.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Joined by single blanks; a count of 0 gives an empty text.
std::string numbers(const double* values, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) text += ' ';
    text += shortest(values[i]);
  }
  return text;
}

}  // namespace

std::string RunRecord::lines() const {
  std::string text;
  for (const auto& [key, value] : entries)
    text += std::string(runtime::kRunLineStart) + key + " = " + value + "\n";
  return text;
}

RunRecord describe_run(const RunSettings& settings, const RunOrigin& origin) {
  RunRecord record;
  record.add("version", std::string(runtime::suite_version()));
  const twinning::LoadingCode code = settings.loadingCode;
  record.add(std::string(runtime::kRunLoadingKey), code == twinning::kStressTensor  ? "tensor"
                                                   : code == twinning::kCompression ? "compression"
                                                                                    : "tension");
  if (code == twinning::kStressTensor) {
    // Axis 2 turned over: s12 and s23 change sign.
    const double* a = settings.stressTensor.a;
    // Upper triangle of the row-major tensor, row by row. A list's s12 typed as 5 is held as -5
    // here and written as 5 again.
    const double upper[6] = {a[0], -a[1], a[2], a[4], -a[5], a[8]};
    record.add("tensor", numbers(upper, 6));
  }
  if (origin.listPath != nullptr) {
    record.add(std::string(runtime::kRunListKey), *origin.listPath);
    if (origin.map) record.add(std::string(runtime::kRunMapKey), "yes");
    if (const maps::GrainReadOptions* reading = origin.reading) {
      record.add("rd", maps::axis_text(reading->frame.rd));
      record.add("nd", maps::axis_text(reading->frame.nd));
      if (reading->phase) record.add("phase", *reading->phase);
      if (reading->assumeFcc) record.add("assume-fcc", "yes");
      if (reading->minCi) record.add("min-ci", shortest(*reading->minCi));
      if (!reading->columns.empty()) {
        std::string columns;
        for (const std::string& column : reading->columns) {
          columns += (columns.empty() ? "" : ",") + column;
        }
        record.add("columns", columns);
      }
      if (!reading->phaseColumn.empty()) record.add("phase-column", reading->phaseColumn);
      if (reading->radians) record.add("radians", "yes");
    }
  } else {
    record.add("texture", std::string(grains::texture_name(settings.textureChoice)));
    if (settings.textured) record.add("scatter", shortest(settings.maxRotationAngle));
  }
  // Taken from origin, since for a list the count is the list's size, not settings.grainCount.
  record.add(std::string(runtime::kRunGrainsKey), std::to_string(origin.grains));
  record.add("family", std::to_string(settings.poleFamily));
  record.add("variants", std::to_string(settings.variantCount));
  // Clamped before the cast, as a negative count would become a huge size: -1 gives 0 fractions,
  // 14 gives 12.
  const auto operating = static_cast<std::size_t>(std::clamp(settings.variantCount, 0, 12));
  record.add("fractions", numbers(settings.volumeFractions.data(), operating));
  record.add("ties", origin.ties == twinning::TieRule::Share ? "share" : "rank");
  if (origin.listPath == nullptr) record.add("seed", std::to_string(origin.seed));
  return record;
}

}  // namespace texpole

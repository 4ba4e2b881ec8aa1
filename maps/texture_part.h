// Which part of the texture a reading or a picture takes, each orientation with its weight:
// every row of ORIENTATIONS.TXT by its volume fraction (after twinning), the grains' rows, the
// twins' rows, one variant's rows (all by their weight, or each once when unweighted), or each
// grain at its own orientation with the sum of its rows' weights (the texture before
// twinning); or a measured texture's one part, untwinned.
// Historical names: maps::TexturePart::Kind (`grains` for `matrix`) and texture::TexturePart,
// two types for this one; before them RowChoice (density, section45), TexturePartChoice (odf,
// components, ipf) and twinplot's PartChoice of the command line.
#pragma once

#include <string>

namespace maps {

// Historical names: the enum TexturePart (odf, components, ipf; `after` was its first value) and
// RowChoice::Part (density, section45; `weighted` for `after`).
enum class PartKind { after, matrix, twins, variant, before };

struct TexturePart {
  PartKind part = PartKind::after;
  int variant = 0;          // 1..12 for PartKind::variant
  bool unweighted = false;  // density, section45: every orientation of the part counts once
  // A measured texture, the points of a map or the orientations of a list: its one part,
  // untwinned, every orientation by its weight (part stays `after`); none: a run's.
  enum class Measured { none, map, list };
  Measured measured = Measured::none;
  // A run's file of one part (texevolve's `# run: parts = 1`): every row a whole grain, so the
  // texture before is the one after and no part can be taken from it.
  bool onePart = false;
  // A run's grains, as its header says they were made: drawn, the points of a map, or the
  // orientations of a list (texpole --grains); what the titles count.
  enum class RunOf { drawn, map, list };
  RunOf runOf = RunOf::drawn;

  bool is_every_row() const { return part == PartKind::after; }

  // density and section45 (which do not take `before`): the weight a row (its variant and
  // weight) counts with, 0 for a row outside the part, else its volume fraction, or 1 when
  // unweighted. The twins and the default (after) take rows of volume only; the matrix and a
  // variant every row of theirs when unweighted.
  template <class Row>
  double weight_of(const Row& row) const {
    const double counted = unweighted ? 1.0 : row.weight;
    switch (part) {
      case PartKind::after:
      case PartKind::before:  // not a part of density and section45: the command line refuses it
        return row.weight > 0.0 ? counted : 0.0;
      case PartKind::matrix:
        return row.variant == 0 ? counted : 0.0;
      case PartKind::twins:
        return row.variant != 0 && row.weight > 0.0 ? counted : 0.0;
      case PartKind::variant:
        return row.variant == variant ? counted : 0.0;
    }
    return 0.0;
  }
  // density and section45: "after twinning: grains and operating twins weighted by volume",
  // "the grains (matrix) only, weighted by volume", ...
  std::string description() const;
  // What the titles and data files count: "grain(s)" of a drawn run, "point(s)" of a map or of
  // a run of one, "orientation(s)" of a list or of a run of one.
  const char* noun() const;
  const char* nouns() const;
};

// odf, components and ipf: "after twinning: grains and twins by volume fraction", ...
std::string texture_part_description(const TexturePart& choice);

// "the grains (variant 0)", "variant 3", ...: the part as the readers' messages name it.
std::string texture_part_text(const TexturePart& part);

}  // namespace maps

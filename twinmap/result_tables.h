// The texts twinmap writes: GRAINS.TXT, TWINS.TXT and the parents list, each with a '#' header
// naming the map and the options, and the summaries of standard output.
#pragma once

#include <string>

#include "mapgrains/grain_reconstruction.h"
#include "mapgrains/parent_texture.h"
#include "mapgrains/twin_families.h"
#include "twinmap/command_line.h"

namespace twinmap {

// The names of the files the commands write.
inline constexpr const char* kGrainsFile = "GRAINS.TXT";
inline constexpr const char* kTwinsFile = "TWINS.TXT";
inline constexpr const char* kGrainsPicture = "grains.png";
inline constexpr const char* kTwinsPicture = "twins.png";

// "# twinmap COMMAND MAP: threshold 10, min-points 5, brandon 8.66, ...\n"
std::string run_header(const Options& options);

// One line a grain: grain points area phi1 Phi phi2 deviation x y family role.
std::string grains_table(const Options& options, const mapgrains::GrainMap& grains,
                         const mapgrains::TwinFamilies& families);
std::string grains_summary(const maps::PointMap& map, const mapgrains::GrainMap& grains);

// One line a twin: twin parent plane force rank ties area, then the parent's four planes' forces.
std::string twins_table(const Options& options, const mapgrains::GrainMap& grains,
                        const mapgrains::TwinFamilies& families);
std::string twins_summary(const Options& options, const mapgrains::GrainMap& grains,
                          const mapgrains::TwinFamilies& families);

// phi1 Phi phi2 weight, the format texpole --grains reads.
std::string parents_list(const Options& options, const std::vector<mapgrains::WeightedGrain>& list);

}  // namespace twinmap

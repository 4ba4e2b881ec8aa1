// strainsweep's texture menu: texpole's textures plus the E orientation, and the strain file
// named after the chosen texture, created the moment the texture is chosen.
#pragma once

#include <fcntl.h>

#include <cstdint>
#include <string_view>

#include "dialogue/remembered_answer.h"
#include "runtime/channel.h"
#include "runtime/console.h"
#include "strainsweep/run_settings.h"

namespace strainsweep {

// The strain file of a texture choice 0..11.
std::string_view strain_file_name(std::int32_t choice);

// Asks until a choice 0..11, sets textureChoice, textured, idealDirection and idealNormal, and
// opens the texture's strain file new in dirFd. The name already open on strainFile keeps
// that file; another name closes it (it stays on disk as written) first. An existing file of
// the name ends the program with the runtime's fatal error, before any further question.
void run_texture_menu(runtime::Console& console, dialogue::Remembered<std::int32_t>& last,
                      RunSettings& settings, runtime::Channel& strainFile, int dirFd = AT_FDCWD);

}  // namespace strainsweep

// The texture names, looked up both ways in the one table.
#include "grains/texture_names.h"

namespace grains {

std::string_view texture_name(std::int32_t choice) {
  for (const TextureName& entry : kTextureNames) {
    if (entry.choice == choice) return entry.name;
  }
  return "unknown";
}

std::optional<std::int32_t> texture_choice(std::string_view name, std::int32_t lastChoice) {
  for (const TextureName& entry : kTextureNames) {
    // The match is exact, case included; with lastChoice 10, "e-orientation" matches by name but
    // is refused, giving nullopt.
    if (entry.name == name && entry.choice <= lastChoice) return entry.choice;
  }
  return std::nullopt;
}

std::string texture_name_list(std::int32_t lastChoice) {
  std::string list;
  for (const TextureName& entry : kTextureNames) {
    // Stopping at the first larger choice relies on the table's ascending order.
    if (entry.choice > lastChoice) break;
    // No separator precedes the first name; lastChoice 2 gives "random, cube or goss".
    if (!list.empty()) list += entry.choice == lastChoice ? " or " : ", ";
    list += entry.name;
  }
  return list;
}

}  // namespace grains

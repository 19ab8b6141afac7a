#pragma once
#include <string>
#include <typeinfo>

namespace engine {
// The readable name of a type ("game::BlueArmyTank"), for messages.
std::string DemangledName(const std::type_info& type);
template <class T> std::string TypeNameOf() { return DemangledName(typeid(T)); }
} // namespace engine

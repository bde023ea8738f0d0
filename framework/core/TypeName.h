#pragma once

#include <string>
#include <typeinfo>

// The readable name of a type, as the game names its managers' objects.
std::string ReadableTypeName(const std::type_info& type);

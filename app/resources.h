// The program's menu, as data. (Its dialogs are described by meaning in
// app/*_description.h.)
#pragma once
#include <vector>

#include "toolkit/templates.h"

namespace kurvelon {

const std::vector<MenuItem>& Menu2();

}  // namespace kurvelon

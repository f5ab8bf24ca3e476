// The script `--demo` plays: every step of the program's own showcase. Each
// program links one definition, like makeApplication().
//
//   std::string text = demoScript();   // script commands, one per line
#pragma once

#include <string>

std::string demoScript();

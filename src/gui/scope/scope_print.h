// The printed scope report: a title, the program title, the sensor ID, the
// user's comment and the image of SCOPEP, on the printer the user picks.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t kScopeCommentChars = 1023;

// Builds the report, asks for the printer and prints; says how it went.
void PrintScopeGraph();

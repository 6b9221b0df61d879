#pragma once
// The Windows API for the model's few Windows-only functions, without the min and max macros
// that would break std::min and std::max in the sources compiled after it in a unity build.

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

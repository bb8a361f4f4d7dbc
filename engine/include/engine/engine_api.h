#pragma once
// Marks what the Engine library exports; everything else stays hidden.
#define ENGINE_API __attribute__((visibility("default")))

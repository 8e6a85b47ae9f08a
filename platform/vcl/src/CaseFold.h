// Simple Unicode case folding of one code point, from a generated table of runs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vcl::detail {

// Code points first..last (every stride-th one) fold to themselves plus delta.
struct FoldRun {
  std::uint32_t first;
  std::uint32_t last;
  std::int32_t delta;
  std::uint32_t stride;
};

extern const FoldRun kFoldRuns[];
extern const std::size_t kFoldRunCount;

char32_t FoldCodePoint(char32_t cp);

}  // namespace vcl::detail

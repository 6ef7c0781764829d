#pragma once
// A fuzz driver of our own for the readers of outside and stored input. From seed inputs (the
// reader's own fixtures) it makes a fixed number of mutated inputs with a fixed seed, so every
// run feeds the same inputs, and hands each to the reader.
//
// An input fails when the reader refuses it without a coded message shown (a box whose text
// opens with a code such as "E0507"), or when reading it took more steps than its budget. A
// step is one heap allocation or 64 bytes allocated, counted through the sanitizer runtime's
// allocator hooks (without a sanitizer no allocations are counted), or one node a list walked
// past to reach an index or a value (platform/core/work_count.h, counted in every build);
// quadratic copying or walking shows as steps far past a budget linear in the input. Memory
// faults end the process through the sanitizers themselves.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace platform::testing {

enum class FuzzVerdict { kRead, kRefused };

struct FuzzSettings {
  std::uint32_t seed = 87;
  int inputs = 2000;
  std::size_t maxLength = 64 * 1024;
  // Steps allowed for one input: base + perByte × its length.
  long long baseSteps = 20000;
  long long stepsPerByte = 40;
  // Run before each input, once the boxes shown so far are forgotten (for example to let the
  // next report of the last site through).
  std::function<void()> beforeEach;
};

struct FuzzFailure {
  int index = 0;
  std::string input;
  std::string why;
};

struct FuzzResult {
  int read = 0;
  int refused = 0;
  long long mostSteps = 0;
  std::vector<FuzzFailure> failures;
  // "input 12 (40 bytes): refused without a coded message" for the first few failures.
  std::string Describe() const;
};

// The index-th input of a run: the seeds are used whole first, then mutated.
std::string MakeFuzzInput(std::mt19937& random, const std::vector<std::string>& seeds, std::size_t maxLength);

// Where a run finds the boxes an input made the reader show.
struct FuzzBoxes {
  std::function<void()> forget;
  std::function<std::vector<std::string>()> shown;
};

// The run over the boxes handed in: the window-free harness's.
FuzzResult RunFuzzWith(const std::vector<std::string>& seeds, const std::function<FuzzVerdict(const std::string&)>& read,
                       const FuzzSettings& settings, const FuzzBoxes& boxes);

// The run over the message boxes the windows showed (fuzz_shown_boxes.cpp).
FuzzResult RunFuzz(const std::vector<std::string>& seeds, const std::function<FuzzVerdict(const std::string&)>& read,
                   const FuzzSettings& settings = {});

// For a reader whose work ends in a summary dialog: the next dialog ends with code as it opens,
// unpainted (the reading is what is fuzzed, not the dialog's drawing), while boxes keep their
// default answers. ResetModalScript ends both. Windows only (fuzz_shown_boxes.cpp).
void EndNextDialogUnpainted(int code);

// Whether allocations are counted in this build (a sanitizer runtime is present); list walks
// are counted in every build.
bool FuzzStepsCounted();

// A box text that opens with a message code: a capital E, W, Q or I and four digits.
bool IsCodedMessage(const std::string& text);

}  // namespace platform::testing

/*
 * Feeds seeds and damaged variants of them to a reader and judges each run by its verdict, its
 * messages and its cost. The cost adds allocation steps, counted by a sanitizer hook while the
 * reader runs, to the growth of WorkSteps. RunFuzzWith resets the shared counters before each
 * input and switches the counting on only around the read. Going over budget is noted as a
 * failure, while allocation steps far past it abort the process.
 */
#include "platform/testing/fuzz_driver.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/core/work_count.h"

// Weak, so the program links without a sanitizer runtime too; the address is then null and has to
// be tested before the call.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*)) __attribute__((weak));

namespace platform::testing {
namespace {

// Atomic because the hook runs on whichever thread allocates.
std::atomic<bool> counting{false};
std::atomic<long long> steps{0};
// An input that runs this far past its budget is stopped where it stands: it would not end.
std::atomic<long long> hardLimit{0};

// Charges one step plus one for each full 64 bytes, so 200 bytes cost 4. It runs inside the
// allocator and so must not allocate itself.
void CountAllocation(const volatile void*, std::size_t size) {
  if (!counting.load(std::memory_order_relaxed)) return;
  const long long now = steps.fetch_add(1 + static_cast<long long>(size / 64), std::memory_order_relaxed);
  if (now > hardLimit.load(std::memory_order_relaxed)) {
    // Switched off first, so that an allocation made while aborting does not come back into this
    // branch.
    counting = false;
    static const char kText[] = "fuzz: an input ran far past its step budget; stopped\n";
    [[maybe_unused]] const ssize_t written = write(2, kText, sizeof kText - 1);
    std::abort();
  }
}

// The hooks are installed as a pair; freeing costs no steps.
void CountFree(const volatile void*) {}

bool InstallCounter() {
  return __sanitizer_install_malloc_and_free_hooks && __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountFree);
}

bool Installed() {
  // The static makes the installation happen once, as a second pair of hooks would count each
  // allocation twice.
  static const bool installed = InstallCounter();
  return installed;
}

// Gives 0 to n - 1, and 0 for n 0, where the remainder would divide by zero.
std::size_t Below(std::mt19937& random, std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); }

// Writes the low byte first: 0x00010000 becomes 00 00 01 00. Near the end of the data the word is
// cut off, so the size never changes.
void PutWord(std::string& bytes, std::size_t at, std::uint32_t word) {
  for (int i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = static_cast<char>(word >> (8 * i));
}

// One change of the kinds a damaged or hostile file shows.
void Mutate(std::mt19937& random, std::string& bytes, const std::vector<std::string>& seeds) {
  static const std::uint32_t kWords[] = {0,          1,          0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u,
                                         0x80000001u, 0x0000FFFFu, 0x00010000u, 0x00007FFFu, 0x00008000u};
  static const char* const kNumbers[] = {"-1", "0", "99999999999999999999", "1e309", "1e308", "-2147483648",
                                         "4294967296", "-0", "nan", "inf", "0x", "1e-400", "9.9.9", "--1"};
  static const char* const kBadUtf8[] = {"\xC3", "\xFF", "\x80", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80", "\xC0\xAF",
                                         "\xE2\x82"};
  static const char kRunBytes[] = "&;<>\"',()[]{}= \t\r\n%#\\/:.-0Z";
  const std::size_t n = bytes.size();
  switch (Below(random, 11)) {
    case 0:  // bits flipped
      if (n) {
        for (std::size_t flips = 1 + Below(random, 4); flips > 0; --flips)
          bytes[Below(random, n)] ^= static_cast<char>(1 << Below(random, 8));
      }
      break;
    case 1:  // truncated
      // With n + 1 the new length may be anything from 0 to n, so the data can end up empty or
      // unchanged.
      bytes.resize(Below(random, n + 1));
      break;
    case 2: {  // random bytes inserted
      std::string chunk(1 + Below(random, 16), '\0');
      for (char& c : chunk) c = static_cast<char>(random());
      bytes.insert(Below(random, n + 1), chunk);
      break;
    }
    case 3:  // a chunk duplicated elsewhere
      if (n) {
        const std::size_t from = Below(random, n);
        // The length stays within the data: with n 10 and from 7 it is 1 to 3.
        const std::string chunk = bytes.substr(from, 1 + Below(random, n - from));
        bytes.insert(Below(random, n + 1), chunk);
      }
      break;
    case 4:  // a word of the data made huge, negative or zero
      if (n) PutWord(bytes, Below(random, n), kWords[Below(random, std::size(kWords))]);
      break;
    case 5: {  // a number written as text
      const char* number = kNumbers[Below(random, std::size(kNumbers))];
      const std::size_t at = Below(random, n + 1);
      // Overwrites up to three bytes, but none past the end; at n itself the number is appended.
      const std::size_t over = std::min(Below(random, 4), n - at);
      bytes.replace(at, over, number);
      break;
    }
    case 6:  // NULs
      bytes.insert(Below(random, n + 1), std::string(1 + Below(random, 3), '\0'));
      break;
    case 7:  // invalid UTF-8
      bytes.insert(Below(random, n + 1), kBadUtf8[Below(random, std::size(kBadUtf8))]);
      break;
    case 8: {  // a long run of one byte, of the input or of those that mean something in texts
      // The - 1 leaves out the terminating NUL of kRunBytes.
      const char c = n && Below(random, 2) ? bytes[Below(random, n)] : kRunBytes[Below(random, sizeof kRunBytes - 1)];
      bytes.insert(Below(random, n + 1), std::string(64 + Below(random, 8192), c));
      break;
    }
    case 9:  // spliced with another seed
      if (!seeds.empty()) {
        const std::string& other = seeds[Below(random, seeds.size())];
        // Joins a beginning of this input to an ending of the seed; either part may be empty or
        // whole.
        bytes = bytes.substr(0, Below(random, n + 1)) + other.substr(Below(random, other.size() + 1));
      }
      break;
    default:  // a chunk deleted
      if (n) {
        const std::size_t from = Below(random, n);
        bytes.erase(from, 1 + Below(random, n - from));
      }
      break;
  }
}

}  // namespace

bool FuzzStepsCounted() { return Installed(); }

bool IsCodedMessage(const std::string& text) {
  // Coded means one of the four letters and then four digits: "E0123" passes, "E12" does not.
  // strchr also finds the terminating NUL, so a text that begins with a NUL needs its own test.
  if (text.size() < 5 || std::strchr("EWQI", text[0]) == nullptr || text[0] == '\0') return false;
  for (int i = 1; i < 5; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

std::string MakeFuzzInput(std::mt19937& random, const std::vector<std::string>& seeds, std::size_t maxLength) {
  std::string bytes = seeds.empty() ? std::string() : seeds[Below(random, seeds.size())];
  for (std::size_t changes = 1 + Below(random, 4); changes > 0; --changes) Mutate(random, bytes, seeds);
  // Cut after the changes because they can lengthen the data: a long run alone adds 64 to 8255
  // bytes.
  if (bytes.size() > maxLength) bytes.resize(maxLength);
  return bytes;
}

FuzzResult RunFuzzWith(const std::vector<std::string>& seeds, const std::function<FuzzVerdict(const std::string&)>& read,
                       const FuzzSettings& settings, const FuzzBoxes& boxes) {
  Installed();
  std::mt19937 random(settings.seed);
  FuzzResult result;
  for (int index = 0; index < settings.inputs; ++index) {
    // The seeds come first, unchanged: with 3 seeds and 10 inputs, 0 to 2 are seeds and 3 to 9 are
    // made from them.
    const std::string input = static_cast<std::size_t>(index) < seeds.size()
                                  ? seeds[static_cast<std::size_t>(index)]
                                  : MakeFuzzInput(random, seeds, settings.maxLength);
    // Done before each read, as a coded message left from an earlier input would excuse an uncoded
    // refusal of this one.
    boxes.forget();
    if (settings.beforeEach) settings.beforeEach();
    // With 1000 base steps and 10 per byte, 50 bytes may take 1500 steps; the hard limit is then
    // 1500000.
    const long long budget = settings.baseSteps + settings.stepsPerByte * static_cast<long long>(input.size());
    steps = 0;
    hardLimit = 1000 * budget;
    const long long workBefore = platform::WorkSteps();
    // Switched on only once the count and the limit are set, and off right after the read, so the
    // driver's own allocations are not charged.
    counting = true;
    const FuzzVerdict verdict = read(input);
    counting = false;
    // WorkSteps is added only here, after the read, so the hard limit watches allocation steps
    // alone.
    const long long taken = steps.load() + (platform::WorkSteps() - workBefore);
    if (taken > result.mostSteps) result.mostSteps = taken;
    if (verdict == FuzzVerdict::kRead) {
      ++result.read;
    } else {
      ++result.refused;
      bool coded = false;
      // One coded message among those shown is enough.
      for (const std::string& text : boxes.shown()) coded = coded || IsCodedMessage(text);
      if (!coded) result.failures.push_back({index, input, "refused without a coded message"});
    }
    // Checked whatever the verdict, so one input can add two failures.
    if (taken > budget) {
      result.failures.push_back(
          {index, input, "took " + std::to_string(taken) + " steps, budget " + std::to_string(budget)});
    }
  }
  return result;
}

std::string FuzzResult::Describe() const {
  std::string text = std::to_string(read) + " read, " + std::to_string(refused) + " refused, most steps " +
                     std::to_string(mostSteps);
  // Shows at most five failures and the first 48 bytes of each; the byte count still gives the
  // full length.
  for (std::size_t i = 0; i < failures.size() && i < 5; ++i) {
    const FuzzFailure& failure = failures[i];
    std::string head;
    for (std::size_t k = 0; k < failure.input.size() && k < 48; ++k) {
      static const char kHex[] = "0123456789abcdef";
      // Unsigned, or a byte from 0x80 up could give a negative index; 0xAF becomes "af".
      const auto byte = static_cast<unsigned char>(failure.input[k]);
      head += kHex[byte >> 4];
      head += kHex[byte & 15];
    }
    text += "\ninput " + std::to_string(failure.index) + " (" + std::to_string(failure.input.size()) +
            " bytes, " + head + "): " + failure.why;
  }
  return text;
}

}  // namespace platform::testing

// The fuzz targets as tests of the ordinary build (any compiler, no libFuzzer): each target is
// run on every input of its seed corpus, then on inputs mutated from them with a fixed seed,
// so a bad input once found and mended stays mended, and a few thousand near misses of the
// good ones are tried at every test run. Coverage-guided fuzzing is scripts/fuzz (clang).
//
//   NAME_fuzzer CORPUS-DIR RUNS [SEED]
//
// The input being run is first written to NAME_fuzzer.last beside the program, so that the one
// that crashed is there to look at (and to add to the corpus once mended). Mutations: a byte
// changed, inserted or removed, a piece cut out, a piece repeated (so inputs grow long enough to
// reach the readers' limits), a JSON token put in, or a piece of another corpus input spliced in.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

using Input = std::vector<uint8_t>;

constexpr size_t kMostBytes = 4 << 20;  // a mutated input is never longer

const char* const kTokens[] = {"{", "}", "[", "]", "\"", ":", ",", "0", "-1", "1e999", "null", "true",
                               "\"\\u0000\"", "{\"t\":0}", "[[[[[[[[", "\n", "\xff"};

Input ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Input> ReadCorpus(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<Input> corpus;
  for (const auto& file : files) corpus.push_back(ReadFile(file));
  return corpus;
}

class Mutator {
 public:
  Mutator(const std::vector<Input>& corpus, uint32_t seed) : corpus_(corpus), random_(seed) {}

  Input Next() {
    Input input = corpus_.empty() ? Input{} : corpus_[Pick(corpus_.size())];
    const size_t mutations = 1 + Pick(4);
    for (size_t i = 0; i < mutations; ++i) Mutate(input);
    if (input.size() > kMostBytes) input.resize(kMostBytes);
    return input;
  }

 private:
  size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  uint8_t Byte() { return static_cast<uint8_t>(Pick(256)); }

  void Mutate(Input& in) {
    const size_t at = Pick(in.size() + 1);
    const size_t length = std::min(in.size() - at, 1 + Pick(64));
    switch (Pick(7)) {
      case 0: if (at < in.size()) in[at] = Byte(); break;
      case 1: in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), Byte()); break;
      case 2: if (at < in.size()) in.erase(in.begin() + static_cast<std::ptrdiff_t>(at)); break;
      case 3: in.erase(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + length)); break;
      case 4: Repeat(in, at, length); break;
      case 5: {
        const std::string token = kTokens[Pick(std::size(kTokens))];
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
        break;
      }
      default: Splice(in, at); break;
    }
  }

  // The piece [at, at + length) again, 2 to 4096 times in a row.
  void Repeat(Input& in, size_t at, size_t length) {
    const Input piece(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + length));
    const size_t times = size_t{1} << (1 + Pick(12));
    Input repeated;
    for (size_t i = 0; i < times && repeated.size() < kMostBytes; ++i) repeated.insert(repeated.end(), piece.begin(), piece.end());
    in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), repeated.begin(), repeated.end());
  }

  void Splice(Input& in, size_t at) {
    if (corpus_.empty()) return;
    const Input& other = corpus_[Pick(corpus_.size())];
    const size_t from = Pick(other.size() + 1);
    const size_t length = std::min(other.size() - from, Pick(256));
    in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
              other.begin() + static_cast<std::ptrdiff_t>(from + length));
  }

  const std::vector<Input>& corpus_;
  std::mt19937 random_;
};

void Run(const Input& input, const std::filesystem::path& last) {
  std::ofstream(last, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " CORPUS-DIR RUNS [SEED]\n";
    return 2;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  const std::vector<Input> corpus = ReadCorpus(argv[1]);
  const long runs = std::stol(argv[2]);
  const auto seed = static_cast<uint32_t>(argc > 3 ? std::stoul(argv[3]) : 1);
  const std::filesystem::path last = std::string(argv[0]) + ".last";
  size_t longest = 0;
  for (const Input& input : corpus) Run(input, last);
  Mutator mutator(corpus, seed);
  for (long i = 0; i < runs; ++i) {
    const Input input = mutator.Next();
    longest = std::max(longest, input.size());
    Run(input, last);
  }
  std::filesystem::remove(last);
  std::cout << argv[0] << ": " << corpus.size() << " corpus inputs and " << runs << " mutated ones (the longest "
            << longest << " bytes) passed\n";
  return 0;
}

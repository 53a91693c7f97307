// Runs a fuzz target without libFuzzer: replays every file given (directories are read
// one level deep), then feeds it -runs=N random inputs made from -seed=S. The random
// inputs mutate the replayed ones, so a small corpus still reaches deep into the parser.
// Exit status 0 means every input returned; a crash ends the process as it would under
// libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

using Bytes = std::vector<uint8_t>;

bool ReadFile(const std::filesystem::path &path, Bytes &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void Run(const Bytes &input)
{
    // A copy of exactly the input's size, so that reading past the end is caught by the
    // sanitizers instead of landing in spare capacity.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[input.size() ? input.size() : 1]);
    if (!input.empty())
        std::memcpy(copy.get(), input.data(), input.size());
    LLVMFuzzerTestOneInput(copy.get(), input.size());
}

// Bytes that matter to text formats: structure characters and escapes.
const char *const kTokens[] = {"{",     "}",   "\\",         "\\'",   "\\u",       "\\uc",
                               "\\bin", "\\*", "\\par",      "\\'e9", "\\fonttbl", "\\colortbl",
                               "\\f",   "-",   "9999999999", " ",     "\r\n",      ";"};

Bytes Mutate(const Bytes &base, std::mt19937_64 &rng)
{
    Bytes out = base;
    const int steps = 1 + int(rng() % 8);
    for (int i = 0; i < steps; ++i) {
        const size_t pos = out.empty() ? 0 : size_t(rng() % (out.size() + 1));
        switch (rng() % 5) {
        case 0: // flip a byte
            if (!out.empty() && pos < out.size())
                out[pos] = uint8_t(rng());
            break;
        case 1: { // insert a token
            const char *t = kTokens[rng() % std::size(kTokens)];
            out.insert(out.begin() + long(pos), t, t + std::strlen(t));
            break;
        }
        case 2: // cut a stretch
            if (pos < out.size())
                out.erase(out.begin() + long(pos),
                          out.begin() + long(std::min(out.size(), pos + 1 + size_t(rng() % 16))));
            break;
        case 3: // repeat a stretch
            if (pos < out.size() && out.size() < (1u << 16)) {
                const size_t len = std::min(out.size() - pos, size_t(1 + rng() % 32));
                const Bytes piece(out.begin() + long(pos), out.begin() + long(pos + len));
                for (int r = int(rng() % 8); r >= 0; --r)
                    out.insert(out.begin() + long(pos), piece.begin(), piece.end());
            }
            break;
        default: // random bytes
            for (int r = int(rng() % 8); r >= 0; --r)
                out.insert(out.begin() + long(pos), uint8_t(rng()));
            break;
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    long runs = 0;
    unsigned long long seed = 1;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0) {
            runs = std::strtol(arg.c_str() + 6, nullptr, 10);
            continue;
        }
        if (arg.rfind("-seed=", 0) == 0) {
            seed = std::strtoull(arg.c_str() + 6, nullptr, 10);
            continue;
        }
        if (arg.rfind('-', 0) == 0)
            continue; // other libFuzzer flags mean nothing here
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto &entry : std::filesystem::directory_iterator(arg, ec))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.emplace_back(arg);
        }
        for (const auto &file : files) {
            Bytes data;
            if (!ReadFile(file, data)) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 2;
            }
            Run(data);
            corpus.push_back(std::move(data));
        }
    }
    std::fprintf(stderr, "replayed %zu inputs\n", corpus.size());
    if (corpus.empty())
        corpus.emplace_back();
    std::mt19937_64 rng(seed);
    for (long i = 0; i < runs; ++i)
        Run(Mutate(corpus[size_t(rng() % corpus.size())], rng));
    std::fprintf(stderr, "ran %ld random inputs (seed %llu)\n", runs, seed);
    return 0;
}

// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Md5Digest.h"
#include "core/PasswordAlgorithm.h"
#include "core/PictureStrength.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string message(std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

void ourMd5(benchmark::State& state)
{
    const std::string bytes = message(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string hex = Md5Hex(bytes);
        benchmark::DoNotOptimize(hex);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// The same work as Md5Hex, including the hexadecimal rendering, so that the two compare fairly.
void opensslMd5(benchmark::State& state)
{
    const std::string bytes = message(static_cast<std::size_t>(state.range(0)));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    static const char hexDigits[] = "0123456789abcdef";
    for (auto _ : state) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size());
        EVP_DigestFinal_ex(context.get(), digest, &length);
        std::string hex(2 * length, '0');
        for (unsigned i = 0; i < length; ++i) {
            hex[2 * i] = hexDigits[digest[i] >> 4];
            hex[2 * i + 1] = hexDigits[digest[i] & 0xf];
        }
        benchmark::DoNotOptimize(hex);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// One OK press on the largest usual picture: 80 columns by 43 rows, every cell on icon a.
void generateOnePassword(benchmark::State& state)
{
    const std::vector<std::string> rows(43, std::string(80, 'a'));
    for (auto _ : state) {
        std::u32string password = generatePassword(rows, U"");
        benchmark::DoNotOptimize(password);
    }
}

// The strength shown after every step, on a grid of random icons: no description is cheap, so
// every kind is counted out. 80 x 43 is the largest usual picture, a maximised window on a 4K
// screen.
void estimateStrength(benchmark::State& state)
{
    std::vector<std::string> rows(static_cast<std::size_t>(state.range(1)),
                                  std::string(static_cast<std::size_t>(state.range(0)), 'a'));
    std::uint32_t x = 12345;
    for (std::string& row : rows) {
        for (char& cell : row) {
            x = x * 1103515245u + 12345u;
            cell = static_cast<char>('a' + (x >> 16) % 6);
        }
    }
    for (auto _ : state) {
        PictureStrength strength = estimatePictureStrength(rows);
        benchmark::DoNotOptimize(strength);
    }
}

} // namespace

BENCHMARK(ourMd5)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(opensslMd5)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(generateOnePassword);
BENCHMARK(estimateStrength)->Args({8, 7})->Args({80, 43})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// make-sounds: writes the program's two short sounds, "Click.wav" and "UhOh.wav", into a
// folder (16-bit mono PCM WAV files made from a few tones).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Tone {
    double hertz;
    double seconds;
    double volume;
    double decay;  // per second; 0 keeps the volume
};

std::vector<std::int16_t> render(const std::vector<Tone> &tones)
{
    std::vector<std::int16_t> samples;
    for (const Tone &t : tones) {
        const int n = static_cast<int>(t.seconds * kRate);
        for (int i = 0; i < n; ++i) {
            const double time = static_cast<double>(i) / kRate;
            // Short fades at both ends keep the speaker from clicking by accident.
            const double fade = std::min({1.0, i / 110.0, (n - i) / 110.0});
            const double envelope = t.volume * fade * std::exp(-t.decay * time);
            const double value = envelope * std::sin(2 * kPi * t.hertz * time);
            samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
        }
    }
    return samples;
}

void put16(std::string &out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool writeWav(const std::string &path, const std::vector<std::int16_t> &samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();  // a write that fails only when the buffer is flushed shows here
    return !file.fail();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const auto click = render({{1800, 0.035, 0.6, 90}});
    const auto uhOh = render({{660, 0.16, 0.5, 2}, {0, 0.04, 0, 0}, {440, 0.26, 0.5, 3}});
    if (!writeWav(folder + "/Click.wav", click) || !writeWav(folder + "/UhOh.wav", uhOh)) {
        std::fprintf(stderr, "make-sounds: cannot write the sounds into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}

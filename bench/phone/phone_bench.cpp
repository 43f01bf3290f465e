// Converting a phone's repository text of 10,000 and 100,000 settings (every type, policies,
// metadata, comments) to the binary form and back, and iconv decoding the same file: the cost
// of reading UTF-16 at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/cpu_time.h"
#include "cli/file_text.h"
#include "phone/binary_repository_reader.h"
#include "phone/binary_repository_writer.h"
#include "phone/text_repository_reader.h"
#include "phone/text_repository_writer.h"

namespace pw {
namespace {

// Passed as the repository UID because a text file does not hold its own; it is written with the
// same eight hexadecimal digits as the sample's file name.
constexpr uint32_t kRepositoryUid = 0x10202BE9;

// One setting of each type in turn, every third with policies of its own, every fifth with a
// comment above it.
std::u16string SettingLines(int64_t key) {
  std::u16string lines;
  // Each decimal digit is ASCII, so widening it char by char to char16_t gives the same digits in
  // UTF-16.
  const std::string digits = std::to_string(key);
  const std::u16string number(digits.begin(), digits.end());
  // Every fifth key gets a comment line, e.g. keys 5, 10 and 15.
  if (key % 5 == 0)
    lines += u"# Setting " + number + u": what it does and which values it takes\r\n";
  lines += number;
  // The types cycle with the key, e.g. key 7 gives 7 % 5 = 2, a string, and key 9 gives the binary
  // case.
  switch (key % 5) {
    case 0:
      lines += u" int -" + number;
      break;
    case 1:
      lines += u" real 2." + number;
      break;
    case 2:
      lines += u" string \"Text of setting " + number + u", \\\"quoted\\\"\"";
      break;
    case 3:
      lines += u" string8 'eight " + number + u"'";
      break;
    default:
      // Pads the hexadecimal digits to an even count: key 9 gives "0a0b0c0d9" plus "0", ten
      // digits, while key 14 gives "0a0b0c0d14", already ten.
      lines += u" binary 0a0b0c0d" + number + (number.size() % 2 ? u"0" : u"");
      break;
  }
  lines += u" 0x10";
  // Every third key carries its own capabilities, on top of the ranges given under [platsec].
  if (key % 3 == 0)
    lines += u" cap_rd=ReadDeviceData cap_wr=WriteDeviceData,NetworkControl";
  return lines + u"\r\n";
}

std::string SampleText(int64_t settings) {
  std::u16string text =
      u"cenrep\r\nversion 1\r\n[owner]\r\n0x101F876E\r\n[defaultmeta]\r\n0x1\r\n"
      u"0x100 0x1FF 0x20\r\n0x1000 mask = 0xF000 0x30\r\n[platsec]\r\n"
      u"cap_rd=alwayspass cap_wr=WriteDeviceData\r\n0x100 0x1FF sid_rd=10 cap_rd=CommDD "
      u"cap_wr=alwaysfail\r\n[main]\r\n";
  // Keys run from 1 to settings inclusive, so the argument 10000 gives exactly 10000 settings
  // after the header sections.
  for (int64_t key = 1; key <= settings; ++key)
    text += SettingLines(key);
  // A byte-order mark, then each UTF-16 unit little-endian: low byte first, so u'A' (0x0041)
  // becomes 0x41, 0x00.
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// folder is declared before text, so it exists when text's initializer asks for its path; removing
// the folder when the Sample ends takes the file with it.
struct Sample {
  PrivateFolder folder;
  std::filesystem::path text = folder.Path() / "10202BE9.txt";
  std::string bytes;
  explicit Sample(int64_t settings) : bytes(SampleText(settings)) { WriteWholeFile(text, bytes); }
};

// Reads the file from disk on every call, so the timing covers the read and the parse as well as
// the binary writing.
std::vector<uint8_t> TextToBinary(const std::filesystem::path& path) {
  const std::string text = ReadWholeFile(path);
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  return WriteBinaryRepository(ParseTextRepository({data, text.size()}, kRepositoryUid,
                                                   std::nullopt, "10202BE9.txt", SettingNotes::Skip)
                                   .repository);
}

void BM_TextToBinary(benchmark::State& state) {
  const Sample sample(state.range(0));
  // Only the lambda is timed, from the process's own resource usage, and recorded as the manual
  // time the registration below asks for.
  for (auto _ : state)
    bench::Record(state, bench::Time(RUSAGE_SELF,
                                     [&] { benchmark::DoNotOptimize(TextToBinary(sample.text)); }));
  // The file's size in MiB, e.g. 4194304 bytes / 1048576 = 4.
  state.counters["file_mib"] = static_cast<double>(sample.bytes.size()) / (1 << 20);
}

void BM_BinaryToText(benchmark::State& state) {
  const Sample sample(state.range(0));
  // Converted once, outside the loop, so the iterations time only the binary parse and the text
  // writing.
  const std::vector<uint8_t> binary = TextToBinary(sample.text);
  for (auto _ : state)
    bench::Record(state, bench::Time(RUSAGE_SELF, [&] {
                    benchmark::DoNotOptimize(WriteTextRepository(ParseBinaryRepository(binary)));
                  }));
}

// The whole `plugwright-cli convert` of the text, as a user runs it, and its peak memory (the
// largest resident size of the process, its start-up included, as GNU time reports it) against
// the text's size.
void BM_ConvertProcess(benchmark::State& state) {
  const Sample sample(state.range(0));
  const std::filesystem::path output = sample.folder.Path() / "out.cre";
  const std::filesystem::path peak = sample.folder.Path() / "peak_kib";
  // GNU time's %M writes the process's peak resident size in KiB to the peak file; the CLI's own
  // standard output is discarded.
  const std::string command = "/usr/bin/time -f %M -o '" + peak.string() + "' " PLUGWRIGHT_CLI +
                              std::string(" convert '") + sample.text.string() + "' -o '" +
                              output.string() + "' > /dev/null";
  double peakKiB = 0;
  for (auto _ : state) {
    bench::Record(state, bench::TimeCommand(command));
    // The largest peak over all iterations is kept, not the last one.
    peakKiB = std::max(peakKiB, std::stod(ReadWholeFile(peak)));
  }
  // Peak bytes per file byte, e.g. a 40960 KiB peak on a 4 MiB file gives 40960 * 1024 / 4194304 =
  // 10.
  state.counters["peak_vs_file"] = peakKiB * 1024 / static_cast<double>(sample.bytes.size());
}

void BM_Iconv(benchmark::State& state) {
  const Sample sample(state.range(0));
  // Decodes the same UTF-16 file and discards the result, as a baseline for the conversion's cost.
  const std::string command =
      "iconv -f UTF-16LE -t UTF-8 '" + sample.text.string() + "' > /dev/null";
  for (auto _ : state)
    bench::Record(state, bench::TimeCommand(command));
}

// Each Arg becomes state.range(0), the number of settings; UseManualTime makes the recorded times
// the ones reported.
BENCHMARK(BM_TextToBinary)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BinaryToText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ConvertProcess)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_Iconv)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();

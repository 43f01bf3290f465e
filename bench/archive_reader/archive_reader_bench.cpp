// Extracting deflated entries of 64 MiB to 1 GiB against ISA-L's igzip, libdeflate, zlib in
// memory (C and Python) and Info-ZIP unzip, loading a 65,535-entry directory against unzip -l,
// and the recovery scan over 1 GiB of text and of random bytes against cat. Wall and CPU time for
// each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/archiver.h"
#include "archive/ezf_exception.h"
#include "bench/cpu_time.h"
#include "bench/peak_memory.h"
#include "platform/byte_cursor.h"

namespace {

using pw::bench::Record;
using pw::bench::ResetPeakRss;
using pw::bench::Run;
using pw::bench::StatusKiB;
using pw::bench::Time;
using pw::bench::TimeCommand;

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / "pw_archive_reader_bench";
  return folder;
}

// Inputs of 64 MiB, 256 MiB and 1 GiB, so growth with size shows.
constexpr int64_t kSizesMiB[] = {64, 256, 1024};
constexpr int64_t kLargestMiB = 1024;

fs::path Plain(int64_t mib) {
  return Folder() / ("plain_" + std::to_string(mib) + ".bin");
}
fs::path Deflated(int64_t mib) {
  return Folder() / ("deflated_" + std::to_string(mib) + ".zip");
}
// The same deflate stream as the archive's entry, in a gzip wrapper for the gzip tools.
fs::path Gzipped(int64_t mib) {
  return Folder() / ("deflated_" + std::to_string(mib) + ".gz");
}
// Random bytes without a local header signature, as compressed data looks to the recovery scan:
// a signature's first byte every 256 bytes, where the text above has none.
fs::path Noise() {
  return Folder() / "noise_1024.bin";
}
fs::path ManyEntries() {
  return Folder() / "many.zip";
}

// Writes back what earlier runs left dirty, so that no extraction pays for another's output.
void Settle() {
  Run("sync");
}

// Random lowercase letters (no signature byte in them, about 2:1 under deflate) and their
// deflated archives, each entry's stream also wrapped as gzip, 1 GiB of random bytes, and an
// archive of 65,535 empty entries, all made by Python's zipfile; and the Python peer inflating an
// entry in memory.
void MakeInputs() {
  fs::create_directories(Folder());
  const std::string script =
      "import random, zipfile, sys\n"
      "d = sys.argv[1]\n"
      "r = random.Random(7)\n"
      "block = bytes(r.choice(b'abcdefghijklmnop') for _ in range(1 << 20))\n"
      "for mib in (64, 256, 1024):\n"
      "    with open('%s/plain_%d.bin' % (d, mib), 'wb') as f:\n"
      "        for i in range(mib):\n"
      "            f.write(block[i:] + block[:i])\n"
      "    with zipfile.ZipFile('%s/deflated_%d.zip' % (d, mib), 'w', zipfile.ZIP_DEFLATED,\n"
      "                         compresslevel=1) as z:\n"
      "        z.write('%s/plain_%d.bin' % (d, mib), 'big.bin')\n"
      "    with zipfile.ZipFile('%s/deflated_%d.zip' % (d, mib)) as z:\n"
      "        info = z.getinfo('big.bin')\n"
      "    with open('%s/deflated_%d.zip' % (d, mib), 'rb') as f:\n"
      "        f.seek(info.header_offset)\n"
      "        head = f.read(30)\n"
      "        f.seek(info.header_offset + 30 + int.from_bytes(head[26:28], 'little')\n"
      "               + int.from_bytes(head[28:30], 'little'))\n"
      "        stream = f.read(info.compress_size)\n"
      "    with open('%s/deflated_%d.gz' % (d, mib), 'wb') as g:\n"
      "        g.write(b'\\x1f\\x8b\\x08\\x00\\x00\\x00\\x00\\x00\\x00\\xff' + stream)\n"
      "        g.write(info.CRC.to_bytes(4, 'little'))\n"
      "        g.write((info.file_size % (1 << 32)).to_bytes(4, 'little'))\n"
      "with open(d + '/noise_1024.bin', 'wb') as f:\n"
      "    for i in range(1024):\n"
      "        f.write(r.randbytes(1 << 20).replace(b'PK\\x03\\x04', b'PK\\x03\\x05'))\n"
      "with zipfile.ZipFile(d + '/many.zip', 'w') as z:\n"
      "    for i in range(65535):\n"
      "        z.writestr('f%05d.txt' % i, b'')\n";
  std::ofstream(Folder() / "make.py") << script;
  // Reads the entry's raw stream from the gzip file, inflates it 1 MiB of input at a time and
  // checks the CRC-32, as we do, but into memory.
  std::ofstream(Folder() / "inflate.py")
      << "import sys, zlib\n"
         "data = memoryview(open(sys.argv[1], 'rb').read())\n"
         "inflater = zlib.decompressobj(-15)\n"
         "crc, size = 0, 0\n"
         "for at in range(10, len(data) - 8, 1 << 20):\n"
         "    piece = inflater.decompress(data[at:at + (1 << 20)])\n"
         "    crc, size = zlib.crc32(piece, crc), size + len(piece)\n"
         "assert inflater.eof\n"
         "assert crc == int.from_bytes(data[-8:-4], 'little'), 'CRC'\n"
         "assert size % (1 << 32) == int.from_bytes(data[-4:], 'little'), 'size'\n";
  Run(std::string(PW_PYTHON) + " '" + (Folder() / "make.py").string() + "' '" + Folder().string() +
      "'");
}

// The raw deflate stream of the archive's only entry, inflated from the mapped file into a
// 1 MiB buffer with its CRC-32 by the C zlib: the ceiling of an extraction on zlib.
void BM_ZlibInMemory(benchmark::State& state) {
  const fs::path archive = Deflated(state.range(0));
  const int fd = open(archive.c_str(), O_RDONLY);
  const size_t size = fs::file_size(archive);
  auto* data = static_cast<unsigned char*>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
  pw::ByteCursor header(std::span<const uint8_t>(data, 30));
  header.Skip(26);  // up to the name and extra field lengths
  const size_t nameLength = header.U16();
  const size_t start = 30 + nameLength + header.U16();
  std::vector<unsigned char> out(1 << 20);
  for (auto _ : state) {
    Record(state, Time(RUSAGE_SELF, [&] {
             z_stream stream{};
             inflateInit2(&stream, -MAX_WBITS);
             stream.next_in = data + start;
             stream.avail_in = static_cast<uInt>(std::min<size_t>(size - start, 1u << 30));
             uLong crc = crc32(0, Z_NULL, 0);
             int status = Z_OK;
             while (status == Z_OK) {
               if (stream.avail_in == 0) {
                 const size_t consumed = stream.next_in - data;
                 stream.avail_in = static_cast<uInt>(std::min<size_t>(size - consumed, 1u << 30));
               }
               stream.next_out = out.data();
               stream.avail_out = static_cast<uInt>(out.size());
               status = inflate(&stream, Z_NO_FLUSH);
               crc = crc32(crc, out.data(), static_cast<uInt>(out.size() - stream.avail_out));
             }
             inflateEnd(&stream);
             benchmark::DoNotOptimize(crc);
           }));
  }
  munmap(data, size);
  close(fd);
}

// A peer's command over the entry of the given size, timed alone, after a sync.
void TimePeer(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    Settle();
    Record(state, TimeCommand(command));
  }
}

void BM_PythonZlibInMemory(benchmark::State& state) {
  TimePeer(state, std::string(PW_PYTHON) + " '" + (Folder() / "inflate.py").string() + "' '" +
                      Gzipped(state.range(0)).string() + "'");
}

// ISA-L's and libdeflate's gzip tools, decompressing and checking the CRC into /dev/null.
void BM_IgzipToNull(benchmark::State& state) {
  TimePeer(state, "igzip -dc '" + Gzipped(state.range(0)).string() + "' > /dev/null");
}

void BM_LibdeflateToNull(benchmark::State& state) {
  TimePeer(state, "libdeflate-gunzip -c '" + Gzipped(state.range(0)).string() + "' > /dev/null");
}

// Info-ZIP's unzip, writing the file as we do.
void BM_UnzipToDisk(benchmark::State& state) {
  const fs::path out = Folder() / "unzip";
  const fs::path archive = Deflated(state.range(0));
  for (auto _ : state) {
    fs::remove_all(out);
    Settle();
    Record(state, TimeCommand("unzip -o -qq '" + archive.string() + "' -d '" + out.string() + "'"));
  }
  fs::remove_all(out);
}

// Info-ZIP's unzip to a pipe: inflating and checking without writing a file.
void BM_UnzipToPipe(benchmark::State& state) {
  TimePeer(state, "unzip -p '" + Deflated(state.range(0)).string() + "' > /dev/null");
}

void BM_ExtractFiles(benchmark::State& state) {
  const fs::path out = Folder() / "extract";
  const fs::path archive = Deflated(state.range(0));
  int64_t peakKiB = 0;
  for (auto _ : state) {
    fs::remove_all(out);
    fs::create_directories(out);
    Settle();
    ResetPeakRss();
    const int64_t baseline = StatusKiB("VmRSS");
    Record(state, Time(RUSAGE_SELF, [&] {
             pw::TZFBaseArchiver archiver;
             archiver.FileName = archive;
             archiver.OpenArchive();
             archiver.BaseDir = out;
             archiver.ExtractFiles(u"*", pw::zf::kDefaultSearchAttr, u"");
             archiver.CloseArchive();
           }));
    peakKiB = std::max(peakKiB, StatusKiB("VmHWM") - baseline);
    if (fs::file_size(out / "big.bin") != fs::file_size(Plain(state.range(0)))) {
      state.SkipWithError("wrong output size");
      break;
    }
  }
  fs::remove_all(out);
  state.counters["peak_MiB_above_baseline"] = static_cast<double>(peakKiB) / 1024;
}

// Info-ZIP's listing of the same directory.
void BM_UnzipList65535(benchmark::State& state) {
  for (auto _ : state)
    Record(state, TimeCommand("unzip -l '" + ManyEntries().string() + "' > /dev/null"));
}

void BM_LoadDirectory65535(benchmark::State& state) {
  for (auto _ : state) {
    pw::TZFBaseArchiver archiver;
    archiver.FileName = ManyEntries();
    archiver.OpenArchive();
    archiver.CloseArchive();
  }
}

// The recovery scan's inputs: 0 the text, 1 the random bytes.
fs::path ScanInput(const benchmark::State& state) {
  return state.range(0) == 0 ? Plain(kLargestMiB) : Noise();
}

void BM_Cat(benchmark::State& state) {
  for (auto _ : state)
    Record(state, TimeCommand("cat '" + ScanInput(state).string() + "' > /dev/null"));
}

// The reads the scan makes, without the search: blocks of 65,535 bytes, the most the archive
// layout lets a signature search read at a time.
void BM_Dd65535(benchmark::State& state) {
  for (auto _ : state)
    Record(state, TimeCommand("dd if='" + ScanInput(state).string() +
                              "' of=/dev/null bs=65535 status=none"));
}

// A file without any signature: the scan reads it all, then the open fails.
void BM_RecoveryScan(benchmark::State& state) {
  for (auto _ : state) {
    Record(state, Time(RUSAGE_SELF, [&] {
             pw::TZFBaseArchiver archiver;
             archiver.FileName = ScanInput(state);
             try {
               archiver.OpenArchive();
             } catch (const pw::EZFException&) {
             }
           }));
  }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (int64_t mib : kSizesMiB)
    benchmark->Arg(mib);
  benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}

// Argument "random": 0 the text, 1 the random bytes (ScanInput).
void ScanInputs(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("random")->DenseRange(0, 1);
  benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}

BENCHMARK(BM_ZlibInMemory)->Apply(Sizes);
BENCHMARK(BM_PythonZlibInMemory)->Apply(Sizes);
BENCHMARK(BM_IgzipToNull)->Apply(Sizes);
BENCHMARK(BM_LibdeflateToNull)->Apply(Sizes);
BENCHMARK(BM_ExtractFiles)->Apply(Sizes);
BENCHMARK(BM_UnzipToPipe)->Apply(Sizes);
BENCHMARK(BM_UnzipToDisk)->Apply(Sizes);
BENCHMARK(BM_UnzipList65535)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LoadDirectory65535)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cat)->Apply(ScanInputs);
BENCHMARK(BM_Dd65535)->Apply(ScanInputs);
BENCHMARK(BM_RecoveryScan)->Apply(ScanInputs);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MakeInputs();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(Folder());
  return 0;
}

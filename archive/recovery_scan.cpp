// The recovery scan: one entry per local header, data descriptors where the flag says so.
#include "archive/recovery_scan.h"

#include <algorithm>
#include <optional>
#include <string>

#include "archive/dir_manager.h"
#include "archive/entry_read.h"
#include "archive/ezf_exception.h"
#include "archive/file_window.h"
#include "archive/name_decoding.h"

namespace pw {
namespace {

constexpr size_t kScanBlock = 65535;
constexpr int64_t kDescriptorSize = 16;

std::optional<int64_t> FindLocalHeader(FileWindow& file, int64_t start) {
  const std::optional<int64_t> hit = file.FindSignature(start, zf::kLocalHeaderSignature);
  if (!hit || file.Size() - *hit < static_cast<int64_t>(zf::kLocalHeaderSize))
    return std::nullopt;
  return hit;
}

TZFZipCentralDir CentralFromLocal(const TZFZipLocalHeader& header, int64_t position) {
  TZFZipCentralDir central;
  central.signature = header.signature;
  central.versionMadeBy = header.extractVersion;
  static_cast<TZFSharedHeaderFields&>(central) = header;
  central.extraLength = header.extraLength;
  central.externalAttr = zf::kAttrArchive;
  central.relOffsetLH = static_cast<uint32_t>(position);
  return central;
}

// A local header has no attributes: an entry without data is a folder only when its name
// ends with a separator; any other is an empty file and must not be dropped on extraction.
// The sizes are final here, taken from the data descriptor where there is one.
bool IsFolder(const TDirItem& item) {
  return item.CentralDir.unCompSize == 0 &&
         (item.Name.ends_with(u'/') || item.Name.ends_with(u'\\'));
}

// The CRC and sizes that follow the first data descriptor signature from position on; returns
// where that descriptor ends, or nothing when there is none.
std::optional<int64_t> ReadDataDescriptor(FileWindow& file, int64_t position,
                                          TZFZipCentralDir& central) {
  const std::optional<int64_t> hit = file.FindSignature(position, zf::kDataDescriptorSignature);
  if (!hit || file.Size() - *hit < kDescriptorSize)
    return std::nullopt;
  ByteCursor in(file.Read(*hit, kDescriptorSize));
  in.Skip(4);
  central.crc32 = in.U32();
  central.compSize = in.U32();
  central.unCompSize = in.U32();
  return *hit + kDescriptorSize;
}

// Adds the entry whose local header stands at position and returns where it ends (after its
// data, or after its data descriptor where it has one); nothing when the header is passed over.
std::optional<int64_t> AddEntry(TZFDirArray& dir, FileWindow& file, int64_t position,
                                bool oemFileNames) {
  ByteCursor in(file.Read(position, zf::kLocalHeaderSize));
  const TZFZipLocalHeader header = TZFZipLocalHeader::Read(in);
  // Any extra-field length a header can hold is taken (a long name's Unicode name field needs
  // more than 260 bytes); only an extra field running past the file's end marks a header as
  // not real.
  const int64_t nameStart = position + static_cast<int64_t>(zf::kLocalHeaderSize);
  const bool extraPastEnd =
      header.extraLength > 0 && nameStart + header.nameLength + header.extraLength > file.Size();
  if (header.compSize >= static_cast<uint64_t>(file.Size()) || extraPastEnd)
    return std::nullopt;
  const size_t index = dir.Count();
  TDirItem& item = dir.Add();
  item.CentralDir = CentralFromLocal(header, position);
  item.CompressionMethod = header.compMethod;

  std::u16string name;
  if (file.Size() - nameStart >= header.nameLength) {
    name = DecodeEntryName(file.Read(nameStart, header.nameLength), header.genPurposeFlag,
                           oemFileNames, false);
  }
  dir.SetItemName(index, std::move(name));
  if (header.extraLength > 0) {
    const std::string extra(file.Read(nameStart + header.nameLength, header.extraLength));
    ReadExtraFields(dir, index, extra);
  }
  std::optional<int64_t> descriptorEnd;
  if ((header.genPurposeFlag & zf::kFlagDataDescriptor) != 0)
    descriptorEnd = ReadDataDescriptor(file, position, dir[index].CentralDir);
  if (IsFolder(dir[index]))
    dir[index].CentralDir.externalAttr = zf::kAttrDirectory;
  const int64_t dataEnd = nameStart + header.nameLength + header.extraLength +
                          static_cast<int64_t>(dir[index].CentralDir.compSize);
  return descriptorEnd.value_or(dataEnd);
}

// Stands in for the end record the scan did not find or did not trust: a commit that appends
// writes from its directory offset on, so that offset must be where the entries end, not
// where a damaged record points or zero, which would put new data over the first entry.
TZFZipCentralDirEnd EndRecordAfter(int64_t entriesEnd) {
  TZFZipCentralDirEnd end;
  end.signature = zf::kCentralDirEndSignature;
  end.offsetStartDir = static_cast<uint32_t>(entriesEnd);
  return end;
}

}  // namespace

void RecoverDirectory(TZFDirManager& manager, bool oemFileNames) {
  manager.CDir.Clear();
  manager.StubSize = 0;
  FileWindow file(manager.FCompressedStream, kScanBlock);
  std::optional<int64_t> header = FindLocalHeader(file, 0);
  if (!header)
    throw EZFException(zf_native::kInvalidArchive);
  // The latest end of all, not the last entry's: entries of an archive stored in another
  // entry end inside it.
  int64_t entriesEnd = 0;
  for (; header; header = FindLocalHeader(file, *header + 4)) {
    if (const std::optional<int64_t> end = AddEntry(manager.CDir, file, *header, oemFileNames))
      entriesEnd = std::max(entriesEnd, *end);
  }
  manager.CentralDirEnd = EndRecordAfter(std::min(entriesEnd, file.Size()));
  manager.CentralDirOffset = file.Size();
}

}  // namespace pw

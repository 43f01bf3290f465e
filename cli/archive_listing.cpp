// Listing an archive's directory as a table like `unzip -v`, or as JSON.
#include "cli/archive_listing.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "archive/archiver.h"
#include "package/package_archiver.h"
#include "platform/dos_time.h"
#include "platform/file_stream.h"
#include "platform/text.h"

namespace pw {
namespace {

std::string DosStamp(uint32_t dosDateTime) {
  // Fields are printed zero-padded, with a four-digit year and two digits for every other field.
  const LocalDateTime stamp = UnpackDosDateTime(dosDateTime);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", stamp.year, stamp.month,
                stamp.day, stamp.hour, stamp.minute, stamp.second);
  return text;
}

// Only the three AES algorithms get a name; PkzipClassic, or any other value, yields an empty
// string, which the table and the JSON treat as no encryption mark.
std::string EncryptionName(TZFCryptoAlgorithm algorithm) {
  switch (algorithm) {
    case TZFCryptoAlgorithm::Aes128:
      return "AES-128";
    case TZFCryptoAlgorithm::Aes192:
      return "AES-192";
    case TZFCryptoAlgorithm::Aes256:
      return "AES-256";
    case TZFCryptoAlgorithm::PkzipClassic:
      break;
  }
  return "";
}

// Any method other than stored or deflate shows as "Other" in the table; the JSON keeps the
// number.
const char* MethodName(uint16_t method) {
  switch (method) {
    case zf::kMethodStored:
      return "Stored";
    case zf::kMethodDeflate:
      return "Deflated";
    default:
      return "Other";
  }
}

std::string Hex8(uint32_t value) {
  char text[16];
  // Eight lowercase digits, zero-padded, e.g. 0x1A2B gives "00001a2b".
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

}  // namespace

// FileName must be set before OpenArchive; entries come back in the order of the central
// directory.
std::vector<ListedEntry> ListArchive(const std::filesystem::path& archive) {
  const auto archiver = MakePackageArchiver();
  archiver->FileName = archive;
  archiver->OpenArchive(file_mode::kReadShareAll);
  std::vector<ListedEntry> entries;
  for (const TDirItem& item : archiver->DMHandle()->CDir) {
    const TZFZipCentralDir& central = item.CentralDir;
    ListedEntry entry;
    entry.name = Utf16ToUtf8(item.Name);
    // As the extraction reads them: an AES entry's real method is in its AES field.
    entry.method = item.CompressionMethod;
    entry.encryption = EncryptionName(item.ZFEncryptionAlgorithm);
    // Sizes come from the item's accessors, while the CRC, stamp and attributes are read from its
    // central directory record.
    entry.compressedSize = item.CompressedSize();
    entry.uncompressedSize = item.UncompressedSize();
    entry.crc32 = central.crc32;
    entry.modified = DosStamp(central.DosDateTime());
    entry.attributes = central.externalAttr;
    entries.push_back(std::move(entry));
  }
  archiver->CloseArchive();
  return entries;
}

std::string ListingTable(const std::vector<ListedEntry>& entries) {
  // The header's column widths match the snprintf widths below: an 8-wide left-aligned method,
  // then 12-wide sizes.
  std::string table =
      " Method     Compressed   Uncompressed  CRC-32    Modified             Attr  Name\n";
  for (const ListedEntry& entry : entries) {
    // snprintf truncates anything beyond 160 bytes; the name is appended outside this buffer, so
    // its length is not limited.
    char line[160];
    std::snprintf(line, sizeof line, " %-8s %12llu   %12llu  %s  %s  %04x  ",
                  MethodName(entry.method), static_cast<unsigned long long>(entry.compressedSize),
                  static_cast<unsigned long long>(entry.uncompressedSize),
                  Hex8(entry.crc32).c_str(), entry.modified.c_str(), entry.attributes);
    // After the name, so that the columns stay where they are for every entry.
    const std::string mark =
        entry.encryption.empty() ? "" : "  [encrypted: " + entry.encryption + "]";
    table += line + entry.name + mark + "\n";
  }
  return table;
}

std::string ListingJson(const std::vector<ListedEntry>& entries) {
  // ordered_json keeps keys in insertion order, so every item lists name and method first,
  // whatever keys follow.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ListedEntry& entry : entries) {
    nlohmann::ordered_json item = {{"name", entry.name}, {"method", entry.method}};
    // Only where there is something to say: other entries keep the keys they always had.
    if (!entry.encryption.empty())
      item["encryption"] = entry.encryption;
    item["compressed_size"] = entry.compressedSize;
    item["uncompressed_size"] = entry.uncompressedSize;
    // The CRC is written as an eight-digit hexadecimal string, while the sizes stay numbers.
    item["crc32"] = Hex8(entry.crc32);
    item["modified"] = entry.modified;
    item["attributes"] = entry.attributes;
    list.push_back(std::move(item));
  }
  // Indented by two spaces, with a final newline.
  return list.dump(2) + "\n";
}

}  // namespace pw

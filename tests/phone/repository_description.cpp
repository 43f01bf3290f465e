// The text of a model that the phone tests compare.
#include "tests/phone/repository_description.h"

#include <charconv>
#include <sstream>

#include "phone/hex_text.h"

namespace pw::test {
namespace {

// std::to_chars without a format writes the shortest digits that read back as the same double, so
// equal reals print alike and unequal ones always differ.
std::string RealText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

template <typename Value>
std::string Optional(const std::optional<Value>& value) {
  // An absent value prints as "-", so an unset field never prints like one set to zero.
  return value ? std::to_string(*value) : std::string("-");
}

// An absent list prints "-" and an empty one "0", so the two stay apart; otherwise the count comes
// first, then each key in hexadecimal.
std::string DeletedKeys(const std::optional<std::vector<uint32_t>>& keys) {
  if (!keys)
    return "-";
  std::string text = std::to_string(keys->size());
  for (uint32_t key : *keys)
    text += " " + HexWord(key);
  return text;
}

}  // namespace

std::string Shown(const StoredPolicy& policy) {
  return HexBytes(policy.bytes);
}

std::string Describe(const PhoneRepository& r) {
  std::ostringstream out;
  // The unary plus promotes the 8-bit version to int, so it prints as a number rather than as a
  // character.
  out << "version " << +r.version << " uid " << HexWord(r.repositoryUid) << " keyspace "
      << Optional(r.keyspaceType) << " owner " << HexWord(r.owner) << " time " << r.timeStamp
      << "\ndefault " << Shown(r.defaultRead) << ' ' << Shown(r.defaultWrite) << " given "
      << Optional(r.defaultReadGiven) << '/' << Optional(r.defaultWriteGiven) << " meta "
      << HexWord(r.defaultMetadata);
  for (const SettingPolicy& p : r.singlePolicies)
    out << "\npolicy " << HexWord(p.key) << ' ' << p.readGiven << '/' << p.writeGiven << ' '
        << Shown(p.read) << ' ' << Shown(p.write);
  for (const RangePolicy& p : r.rangePolicies)
    out << "\nrange policy " << HexWord(p.lowKey) << ' ' << HexWord(p.highKey) << ' '
        << HexWord(p.keyMask) << ' ' << Shown(p.read) << ' ' << Shown(p.write);
  for (const RangeMetadata& m : r.rangeMetadata)
    out << "\nrange meta " << HexWord(m.lowKey) << ' ' << HexWord(m.highKey) << ' '
        << HexWord(m.keyMask) << ' ' << HexWord(m.metadata);
  // Each setting prints its type word before its value; the last branch assumes StoredText, and
  // std::get throws if the variant holds anything else.
  for (const PhoneSetting& s : r.settings) {
    out << "\nsetting " << HexWord(s.key) << ' ' << HexWord(s.metadata) << ' ';
    if (const auto* number = std::get_if<int32_t>(&s.value))
      out << "int " << *number;
    else if (const auto* real = std::get_if<double>(&s.value))
      out << "real " << RealText(*real);
    else
      out << "bytes " << HexBytes(std::get<StoredText>(s.value).bytes);
  }
  out << "\ndeleted " << DeletedKeys(r.deletedKeys);
  return out.str();
}

}  // namespace pw::test

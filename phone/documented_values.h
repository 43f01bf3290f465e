// The choices and bounds a key header states for a setting, given to its imported item.
#pragma once

#include <string>
#include <vector>

#include "model/repo_item.h"
#include "phone/key_header.h"
#include "phone/phone_repository.h"

namespace pw {

// An integer item takes the documented choices as its selection list (bounds: their smallest
// and largest value) or the documented range as its bounds; a string item takes a documented
// maximum length as its upper bound. The phone's current value wins where the documentation
// disagrees: the list and the bounds are widened to hold it, and a warning names the key, so
// that the item always checks clean against the file it came from.
void ApplyDocumentedValues(TRepo& item, const HeaderKey& key, const PhoneSetting& setting,
                           std::vector<std::string>& warnings);

}  // namespace pw

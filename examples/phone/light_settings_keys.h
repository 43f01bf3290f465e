// Keys of the light settings repository: an example key header for `import --names`.
#ifndef LIGHT_SETTINGS_KEYS_H
#define LIGHT_SETTINGS_KEYS_H

#include <e32std.h>

const TUid KCRUidLightSettings = {0x10200C8C};

/**
 * Whether the ambient light sensor adjusts the display.
 *
 * Possible values:
 *
 * 0 - Sensor is not in use
 * 1 - Sensor is in use
 *
 * @publishedPartner
 * @released
 */
const TUint32 KLightSensorInUse = 0x00000003;

/**
 * Seconds of inactivity before the display lights go out.
 * Possible value range: 5-60
 */
const TUint32 KLightsTimeout = 0x00000004;

/**
 * Brightness of the display lights.
 */
const TUint32 KLightIntensity = 0x00000005;
enum TLightIntensity {
  ELightIntensityLow = 20,     ///< Low
  ELightIntensityMedium = 50,  ///< Medium
  ELightIntensityHigh = 100    ///< High
};

#endif  // LIGHT_SETTINGS_KEYS_H

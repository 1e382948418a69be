/*
 * Registers both components; their behaviour is inline in the header.
 */
#include "platform/ads/AdPump.h"

WH_REGISTER_COMPONENT(AdPump) {}
WH_REGISTER_COMPONENT(AdInputShield) {}

/*
 * Ties string names to the wrap modes and to the members of the two timeline types during static
 * initialisation. The wrap mode numbers repeat those of the enum, so a change to one has to be
 * made in both places.
 */
#include "engine/anim/TimelineAsset.h"

#include "engine/core/MethodArgCodec.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const EnumRegistration<DirectorWrapMode> wrapModeNames({{"Hold", 0}, {"Loop", 1}, {"None", 2}});

const TypeRegistration<SignalMarker> signalRegistration("SignalMarker", [](auto& t) {
    t.Field("time", &SignalMarker::time)
        .Field("method", &SignalMarker::method)
        .Field("argument", &SignalMarker::argument)
        .Field("receiver", &SignalMarker::receiver);
});

const TypeRegistration<TimelineAsset> timelineRegistration("TimelineAsset", [](auto& t) {
    t.Field("duration", &TimelineAsset::duration)
        .Field("wrapMode", &TimelineAsset::wrapMode)
        .Field("signals", &TimelineAsset::signals);
});
}  // namespace

}  // namespace engine

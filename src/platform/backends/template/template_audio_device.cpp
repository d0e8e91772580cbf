/*
 * Reports each request under "audio" and ignores its arguments, so clips and voice ids are neither
 * read nor checked.
 */
#include "platform/backends/template/template_audio_device.h"

namespace vantoro {

VoiceId TemplateAudioDevice::play(const AudioClip&, float, bool) {
    notAvailable_.report("audio", "play");
    return 0;
}

void TemplateAudioDevice::setVolume(VoiceId, float) { notAvailable_.report("audio", "set volume"); }

void TemplateAudioDevice::stop(VoiceId) { notAvailable_.report("audio", "stop"); }

}  // namespace vantoro

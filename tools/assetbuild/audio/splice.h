#pragma once

#include <vector>

// Cuts a rendered track (stereo frames, interleaved) into the file the game loops. Positions are
// frame counts.
//
// The rendering plays the intro, then `lead` frames taken from the end of the body, then the whole
// body. The file keeps the intro and that second, whole body, whose opening already carries what
// the end of the body left ringing (release, reverb), so the jump from the file's end back to the
// loop point joins like the real continuation. Two short crossfades between copies of the same
// music finish the seam: the file's last `fade` frames turn into the frames just before the whole
// body, so its final sample is exactly the one that precedes the loop point; and the intro's last
// frames turn the same way, so the first pass reaches the loop point as every later pass does.
// With no intro the file is the body alone.
std::vector<float> cutLoop(const std::vector<float>& rendered, long long intro, long long lead, long long body,
                           long long fade);

// A track played once: the body, then whatever rings on until it falls silent (at most `tail`
// frames), faded over its last `fade` frames.
std::vector<float> cutOnce(const std::vector<float>& rendered, long long body, long long tail, long long fade);

// Scales the track so its RMS level reaches `loudnessDb`, unless that would lift its peak above
// `ceilingDb` (both dBFS).
void normalise(std::vector<float>& frames, double loudnessDb, double ceilingDb);

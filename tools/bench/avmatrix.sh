#!/usr/bin/env bash
# Picture against sound over the kinds of media a course holds: 8 s clips made with FFmpeg's
# lavfi sources at every AAC sample rate from 8 to 48 kHz (mono and stereo, 25 fps), at 24, 25,
# 30 and 60 fps, one with a variable frame rate and one MPEG-2 file with MP2 audio, each packed
# by kaverlon-qiro and played by kaverlon-bench at 1.0x and 2.0x on both surfaces. Prints one
# line per run: the row, then the bench's figures (av_median_ms, av_p95_ms, late, dropped, ...);
# a run that has not ended after a minute is reported as hung.
# Usage: avmatrix.sh BENCH QIRO_TOOL WORK_DIR
set -euo pipefail
bench=$1 tool=$2 work=$3
mkdir -p "$work"

# clip NAME FPS SAMPLE_RATE CHANNELS [VIDEO_FILTER [CODEC_ARGS...]]
clip() {
  local name=$1 fps=$2 rate=$3 channels=$4 filter=${5:-null}
  shift 5 2>/dev/null || shift $#
  local codecs=("$@")
  [ ${#codecs[@]} -gt 0 ] || codecs=(-c:v libx264 -preset ultrafast -g "$fps" -pix_fmt yuv420p -c:a aac)
  local ext=mp4
  [ "${codecs[1]:-}" = mpeg2video ] && ext=mpg
  [ -f "$work/$name.qiro" ] && return
  ffmpeg -v error -nostdin -y -f lavfi -i "testsrc2=size=640x360:rate=$fps" \
    -f lavfi -i "sine=frequency=440:sample_rate=$rate" -t 8 -vf "$filter" -fps_mode vfr \
    "${codecs[@]}" -ac "$channels" -ar "$rate" "$work/$name.$ext"
  "$tool" pack "$work/$name.$ext" "$work/$name.qiro" > /dev/null
}

rows=()
for rate in 8000 16000 22050 32000 44100 48000; do
  for channels in 1 2; do
    clip "a${rate}_c${channels}_25fps" 25 "$rate" "$channels"
    rows+=("a${rate}_c${channels}_25fps")
  done
done
for fps in 24 30 60; do
  clip "a48000_c2_${fps}fps" "$fps" 48000 2
  rows+=("a48000_c2_${fps}fps")
done
# Variable frame rate: two frames of every seven dropped, so that gaps of 80 and 120 ms appear.
clip vfr_a44100_c2 25 44100 2 "select='not(between(mod(n\,7)\,2\,3))'"
rows+=(vfr_a44100_c2)
clip mpeg2_mp2_a48000_c1 25 48000 1 null -c:v mpeg2video -q:v 4 -c:a mp2
rows+=(mpeg2_mp2_a48000_c1)

for row in "${rows[@]}"; do
  for shape in --gpu --painter; do
    for speed in 1.0 2.0; do
      echo "row=$row graph=${shape#--} rate=$speed $(timeout 60 "$bench" "$work/$row.qiro" --rate "$speed" "$shape" 2>/dev/null || echo "failed or hung")"
    done
  done
done

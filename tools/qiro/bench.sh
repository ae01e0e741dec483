#!/usr/bin/env bash
# Prints the packer's and the reader's figures: packing a 60 s 1080p30 clip (against FFmpeg's
# own remux to MP4 of the same input) and opening a one-hour file with its index.
#
# usage: bench.sh TOOL MEDIA_DIR [RUNS]   (the media is made by make-fixtures.sh when missing)
set -euo pipefail
tool=$1
media=$2
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$media/clip1080.mp4" ] || "$here/make-fixtures.sh" "$tool" "$media" --large
[ -f "$media/hour.qiro" ] || "$here/make-fixtures.sh" "$tool" "$media" --hour
[ -f "$media/tiny.qiro" ] || printf 'mp4s\x00\x00\x00\x00\x00\x01\x00\x00\x00\x01\x00\x08\x00\x00\x00\x01\xbb\x80\x10\x02\x00\xaa' > "$media/tiny.qiro"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Mean wall time in milliseconds of running the given command $runs times.
mean_ms() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" > /dev/null; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}

pack=$(mean_ms "$tool" pack "$media/clip1080.mp4" "$work/out.qiro")
copy=$(mean_ms ffmpeg -v error -nostdin -y -i "$media/clip1080.mp4" -c copy "$work/out.mp4")
hour=$(mean_ms "$tool" info "$media/hour.qiro")
tiny=$(mean_ms "$tool" info "$media/tiny.qiro")
echo "pack 60 s 1080p30: ${pack} ms (ffmpeg -c copy to MP4: ${copy} ms), $(stat -c %s "$work/out.qiro") bytes"
echo "open one-hour file and read its index: $((hour - tiny)) ms ($(sed -n 's/^nb_packets\t//p' <("$tool" info "$media/hour.qiro")) packets; info ${hour} ms, process start-up ${tiny} ms)"

#!/usr/bin/env bash
# Builds the test media of the ".qiro" reader from FFmpeg's own test sources (lavfi patterns
# and tones) and packs it with kaverlon-qiro. Nothing is downloaded.
#
# usage: make-fixtures.sh TOOL OUT_DIR           the tiny committed fixtures (tests/data/qiro)
#        make-fixtures.sh TOOL OUT_DIR --large   a 10 s 640x360 clip and a 60 s 1080p30 clip
#        make-fixtures.sh TOOL OUT_DIR --hour    a one-hour file (small picture, full index)
set -euo pipefail
tool=$1
out=$2
mode=${3:-}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ff() { ffmpeg -v error -nostdin -y "$@"; }

# A clip of $1 seconds at size $2 and rate $3, H.264 with B-frames and a key frame every $4
# frames, and a stereo 48 kHz AAC tone.
clip() {
  ff -f lavfi -i "testsrc2=size=$2:rate=$3" -f lavfi -i "sine=frequency=440:sample_rate=48000" \
     -t "$1" -c:v libx264 -preset "${5:-veryfast}" -g "$4" -pix_fmt yuv420p \
     -c:a aac -b:a 96k -ac 2 "$6"
}

case "$mode" in
--large)
  clip 10 640x360 30 60 veryfast "$work/clip360.mp4"
  "$tool" pack "$work/clip360.mp4" "$out/clip360.qiro"
  clip 60 1920x1080 30 60 veryfast "$out/clip1080.mp4"
  "$tool" pack "$out/clip1080.mp4" "$out/clip1080.qiro"
  ;;
--hour)
  clip 3600 160x90 30 150 ultrafast "$work/hour.mp4"
  "$tool" pack "$work/hour.mp4" "$out/hour.qiro"
  ;;
*)
  clip 2 160x90 30 15 veryfast "$work/clip.mp4"
  "$tool" pack "$work/clip.mp4" "$out/clip.qiro"
  "$tool" pack "$work/clip.mp4" "$out/clipL.qiro" --low
  ff -f lavfi -i "sine=frequency=660:sample_rate=22050" -t 2 -c:a aac -b:a 32k -ac 1 "$work/tone.m4a"
  "$tool" pack "$work/tone.m4a" "$out/audio.qiro"
  mkdir -p "$out/malformed"
  m="$out/malformed"
  # An audio-only file of two 3-byte packets: magic, header byte, video flag, duration 1 s,
  # 2 audio packets, sample format 8, no extradata, 1 channel, 48000 Hz; index; payload.
  head='mp4s\x00\x00\x00\x00\x00\x01'
  tail='\x00\x08\x00\x00\x00\x01\xbb\x80'
  printf "${head}\x00\x00\x00\x02${tail}\x10\x03\x10\x03\x00\xaa\xbb\x00\xcc\xdd" > "$m/valid.qiro"
  printf "mp4x\x00\x00\x00\x00\x00\x01\x00\x00\x00\x02${tail}\x10\x03\x10\x03\x00\xaa\xbb\x00\xcc\xdd" > "$m/bad-magic.qiro"
  printf "mp4s\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02${tail}\x10\x03\x10\x03\x00\xaa\xbb\x00\xcc\xdd" > "$m/duration-zero.qiro"
  printf "${head}\x00\x00\x00\x00${tail}\x10\x03\x00\xaa\xbb" > "$m/audio-count-zero.qiro"
  printf "${head}\x00\x00\x00\x02\x00\x08\x01\x00\x00\x01\xbb\x80" > "$m/extradata-past-end.qiro"
  printf "${head}\x00\x00\x03\xe8${tail}\x10\x03\x10\x03" > "$m/index-truncated.qiro"
  # Video flag set, one audio and one video packet announced, two audio entries in the index.
  printf "mp4s\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01${tail}\x00\x00\x00\x01\x00\x00\x00\x00\x00\x10\x00\x10\x10\x03\x10\x03\x00\xaa\xbb\x00\xcc\xdd" > "$m/index-surplus.qiro"
  # Nine packets of 2^29 - 1 bytes each: their positions pass 4 GiB.
  printf "${head}\x00\x00\x00\x09${tail}" > "$m/position-overflow.qiro"
  for _ in 1 2 3 4 5 6 7 8 9; do printf '\x40\x1f\xff\xff\xff' >> "$m/position-overflow.qiro"; done
  printf "${head}\x00\x00\x00\x02${tail}\x13\x03\x10\x03\x00\xaa\xbb\x00\xcc\xdd" > "$m/bad-kind.qiro"
  ;;
esac

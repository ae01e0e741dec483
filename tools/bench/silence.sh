#!/usr/bin/env bash
# Makes the skip-silence clip: espeak-ng speech with pauses of 0.3 to 3 s over a 720p test
# picture, packed, then runs kaverlon-bench on it without and with --skip-silence.
# Usage: silence.sh BENCH QIRO-TOOL FOLDER
set -euo pipefail
bench=$1 qiro=$2 folder=$3
mkdir -p "$folder"
ssml='<speak>'
for pause in 2000 300 1500 3000 800 2500 400 1200 3000 600; do
  ssml+="The lecture goes on with one more sentence about the topic at hand. <break time=\"${pause}ms\"/>"
done
ssml+='And that is the end.</speak>'
espeak-ng -m -w "$folder/speech.wav" "$ssml"
ffmpeg -y -v error -f lavfi -i testsrc2=size=1280x720:rate=30 -i "$folder/speech.wav" -shortest \
  -c:v libx264 -preset veryfast -g 60 -pix_fmt yuv420p -c:a aac -ac 2 -ar 44100 "$folder/speech.mp4"
"$qiro" pack "$folder/speech.mp4" "$folder/speech.qiro"
# Pauses longer than half a second, less that half-second, at 4x save three quarters of the rest.
awk 'BEGIN { n = split("2000 300 1500 3000 800 2500 400 1200 3000 600", p, " ");
  for (i = 1; i <= n; i++) if (p[i] > 500) s += (p[i] - 500) / 1000 * 0.75;
  printf "expected_saved_s=%.2f (pauses only; the speech has gaps of its own)\n", s }'
echo "off $("$bench" "$folder/speech.qiro" 2>/dev/null)"
echo "on  $("$bench" "$folder/speech.qiro" --skip-silence 2>/dev/null)"

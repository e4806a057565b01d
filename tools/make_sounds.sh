#!/usr/bin/env bash
# Makes the sound files that live beside the program: the spoken numbers
# (espeak-ng) and the counter effects and jingle (sox). The output is the
# same from one run to the next: espeak-ng is deterministic, sox runs with a
# fixed seed (-R) and without dither (-D).
#
# Usage: make_sounds.sh <folder beside the program>
set -euo pipefail

out="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

SOX=(sox -R -D -q)
FORMAT=(-r 22050 -c 1 -b 16 -e signed-integer)

mkdir -p "$out/Sons/Masculins" "$out/Sons/Feminins" "$out/SonsEng"

# One espeak-ng call says every number of a list, with a long pause between
# them; sox normalises the whole, then cuts it at the pauses (which also trims
# each number's silence). A number said with a pause of its own would shift
# the cut, so the count is checked and, when it differs, each number is made
# by its own call (slower, same voice).
# speak_numbers <voice> <destination folder> <number>...
speak_numbers() {
  local voice="$1" dest="$2"
  shift 2
  local numbers=("$@")
  local ssml="<speak>"
  for n in "${numbers[@]}"; do
    ssml+="<s>$n</s><break time=\"800ms\"/>"
  done
  ssml+="</speak>"
  local tag
  tag="$(basename "$dest")-$voice"
  tag="${tag//+/_}"
  espeak-ng -m -v "$voice" -w "$work/$tag.wav" "$ssml"
  "${SOX[@]}" "$work/$tag.wav" "${FORMAT[@]}" "$work/$tag-n.wav" norm -1
  mkdir -p "$work/$tag"
  "${SOX[@]}" "$work/$tag-n.wav" "$work/$tag/p.wav" \
    silence 1 0.02 0.5% 1 0.4 0.5% : newfile : restart
  # sox ends with an empty piece after the last pause. One perl call checks
  # and names every piece: a process per file costs seconds on a busy machine.
  if perl -e 'my ($dir, $dest, @nums) = @ARGV;
      my @p = grep { -s $_ > 100 } sort glob("$dir/p*.wav");
      exit 3 if @p != @nums;
      rename $p[$_], sprintf("%s/%02d.wav", $dest, $nums[$_]) or die "$!\n" for 0 .. $#nums;' \
      "$work/$tag" "$dest" "${numbers[@]}"; then
    return
  fi
  echo "make_sounds: the $voice pauses did not give ${#numbers[@]} numbers; one call each" >&2
  for n in "${numbers[@]}"; do
    espeak-ng -v "$voice" -w "$work/one.wav" "$n"
    "${SOX[@]}" "$work/one.wav" "${FORMAT[@]}" "$dest/$(printf '%02d' "$n").wav" \
      silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse norm -1
  done
}

speak_numbers fr+m3 "$out/Sons/Masculins" $(seq 1 90)
speak_numbers fr+f3 "$out/Sons/Feminins" $(seq 1 90)
# The English composed numbers: 1 to 20, then the tens.
speak_numbers en "$out/Sons" $(seq 1 20) 30 40 50 60 70 80 90

# Effects. Each starts and ends on silence so that it loops without a click.
# note <file> <seconds> <frequency> [sine|square|triangle]
note() {
  "${SOX[@]}" -n "${FORMAT[@]}" "$1" synth "$2" "${4:-sine}" "$3" \
    fade q 0.004 "$2" 0.03 vol 0.8
}
rest() {
  "${SOX[@]}" -n "${FORMAT[@]}" "$1" trim 0 "$2"
}

# A tick and a tock: the default counter sound.
note "$work/tick.wav" 0.04 1900 square
note "$work/tock.wav" 0.04 1300 square
rest "$work/gap.wav" 0.21
"${SOX[@]}" "$work/tick.wav" "$work/gap.wav" "$work/tock.wav" "$work/gap.wav" \
  "$work/tick_tock.wav" norm -3

# A drum roll: short bursts of low noise.
"${SOX[@]}" -n "${FORMAT[@]}" "$work/hit.wav" synth 0.06 brownnoise \
  fade q 0.003 0.06 0.05 lowpass 900
rest "$work/hgap.wav" 0.015
hits=()
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do hits+=("$work/hit.wav" "$work/hgap.wav"); done
"${SOX[@]}" "${hits[@]}" "$work/drum_roll.wav" norm -3

# A rising run of short notes.
run=()
for f in 880 988 1109 1319; do
  note "$work/run$f.wav" 0.07 "$f" triangle
  run+=("$work/run$f.wav")
done
rest "$work/rgap.wav" 0.12
"${SOX[@]}" "${run[@]}" "$work/rgap.wav" "$work/fast_chime.wav" norm -3

cp "$work/tick_tock.wav" "$out/Sons/par defaut.wav"
cp "$work/drum_roll.wav" "$out/Sons/Roulement.wav"
cp "$work/fast_chime.wav" "$out/Sons/Carillon.wav"
cp "$work/tick_tock.wav" "$out/SonsEng/by default.wav"
cp "$work/drum_roll.wav" "$out/SonsEng/Drum roll.wav"
cp "$work/fast_chime.wav" "$out/SonsEng/Chimes.wav"

# The winner jingle: three rising notes, the last one held.
note "$work/j1.wav" 0.14 523.25 triangle
note "$work/j2.wav" 0.14 659.25 triangle
note "$work/j3.wav" 0.45 783.99 triangle
"${SOX[@]}" "$work/j1.wav" "$work/j2.wav" "$work/j3.wav" "$out/Sons/Pup.wav" norm -1

cat >"$out/Sons/README" <<'EOF'
These sounds are made when the program is built (tools/make_sounds.sh).

Masculins/01.wav to 90.wav, Feminins/01.wav to 90.wav
    espeak-ng, voices fr+m3 and fr+f3, saying the number ("7", not "07");
    sox normalises them to -1 dB, trims the silence around each number and
    writes 22.05 kHz mono 16-bit WAV.
01.wav to 20.wav, 30.wav to 90.wav
    the same with the English voice (en): the words joined for numbers said
    in English (21 is "20.wav" then "01.wav").
par defaut.wav, Roulement.wav, Carillon.wav (and SonsEng/)
    counter sounds synthesised by sox; each begins and ends on silence so
    that it loops cleanly.
Pup.wav
    the winner jingle: three notes synthesised by sox.

Any file ending in ".wav" with a name longer than 6 characters that is put
in this folder is offered as a counter sound.
EOF

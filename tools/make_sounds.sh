#!/usr/bin/env bash
# Makes the short sound files of the "Food_Game" bank (assets/Sound/*.ogg) with sox.
# The files are committed; run this again only to change them. Needs: sox.
set -euo pipefail

out="$(cd "$(dirname "$0")/.." && pwd)/assets/Sound"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rate=22050
# Vorbis at its lowest quality keeps each file at a few KB.
enc=(-r "$rate" -c 1 -C -1)

# tone NAME SECONDS SYNTH... : one synthesised sound with a short fade out.
tone() {
    local name=$1 seconds=$2
    shift 2
    sox -n "${enc[@]}" "$out/$name.ogg" synth "$seconds" "$@" fade 0.005 "$seconds" 0.05 vol 0.6
}

# chain NAME NOTE_SECONDS WAVE NOTE... : notes one after another (music loops, jingles).
chain() {
    local name=$1 seconds=$2 wave=$3
    shift 3
    local parts=() i=0
    for note in "$@"; do
        sox -n -r "$rate" -c 1 "$tmp/$name-$i.wav" synth "$seconds" "$wave" "$note" fade 0.01 "$seconds" 0.08 vol 0.5
        parts+=("$tmp/$name-$i.wav")
        i=$((i + 1))
    done
    sox "${parts[@]}" "${enc[@]}" "$out/$name.ogg"
}

# noise NAME SECONDS COLOUR EFFECTS... : noise beds (ambience, fire, pouring).
noise() {
    local name=$1 seconds=$2 colour=$3
    shift 3
    sox -n "${enc[@]}" "$out/$name.ogg" synth "$seconds" "$colour" vol 0.5 "$@"
}

# Music: the menu and each region, and each region's quieter menu variant.
chain Music_Menu 0.25 pluck C4 E4 G4 C5 G4 E4 D4 G4
chain Music_Ottoman 0.25 pluck D4 Eb4 F#4 G4 A4 G4 F#4 Eb4
chain Music_OttomanMenu 0.4 sine D4 F#4 A4 F#4
chain Music_Aegean 0.25 pluck E4 G4 A4 B4 D5 B4 A4 G4
chain Music_AegeanMenu 0.4 sine E4 A4 B4 A4
chain Music_BlackSea 0.2 pluck A4 C5 E5 C5 A4 E4 A4 B4 C5 B4
chain Music_BlackSeaMenu 0.4 sine A4 C5 E5 C5
chain Music_Extra 0.25 pluck F4 A4 C5 F5 C5 A4 G4 A4
chain Music_ExtraMenu 0.4 sine F4 A4 C5 A4
chain Music_Urfa 0.25 pluck G3 Ab3 B3 C4 D4 C4 B3 Ab3
chain Music_UrfaMenu 0.4 sine G3 B3 D4 B3
chain Music_Firin 0.25 pluck C4 D4 E4 G4 A4 G4 E4 D4
chain Music_FirinMenu 0.4 sine C4 E4 G4 E4
chain Music_Manti 0.25 pluck B3 D4 F#4 B4 F#4 D4 C#4 D4
chain Music_MantiMenu 0.4 sine B3 D4 F#4 D4

# Beds that loop.
noise Amb_Kitchen 2 brownnoise vol 0.12
noise Amb_Fire 1.5 brownnoise tremolo 9 60 vol 0.25
noise Amb_Rain 1.5 pinknoise vol 0.15
noise Amb_MiniGame 2 pinknoise lowpass 400 vol 0.3
noise Fx_Sizzle 1 whitenoise highpass 2500 tremolo 13 40 vol 0.15
noise Fx_Burn 1 whitenoise highpass 1500 tremolo 5 70 vol 0.2
noise Fx_Fry 1 whitenoise highpass 3000 tremolo 17 50 vol 0.15
noise Fx_Pour 1 pinknoise bandpass 900 300h vol 0.3
noise Fx_Oven 1 brownnoise lowpass 300 vol 0.3
chain Ui_Counting 0.08 square 1200 0 1200 0

# Kitchen effects.
tone Fx_Footstep 0.08 brownnoise
tone Fx_BinOpen 0.15 square 220-330
tone Fx_BinClose 0.15 square 330-160
tone Fx_Put 0.1 sine 440-300
tone Fx_Take 0.1 sine 300-520
tone Fx_Plate 0.2 triangle 1500 sine 2200
tone Fx_Ready 0.4 sine 1320
tone Fx_Shovel 0.25 brownnoise lowpass 800
tone Fx_Pickle 0.15 pinknoise bandpass 1500 500h
tone Fx_Roll 0.3 pinknoise lowpass 1200
tone Fx_Sauce 0.3 sine 200-120
tone Fx_Cut 0.07 whitenoise bandpass 2500 800h
tone Fx_Tomato 0.12 sine 180-90
tone Fx_Lettuce 0.12 pinknoise highpass 3000
tone Fx_Veggie 0.1 whitenoise bandpass 1800 600h
tone Fx_BoxOpen 0.15 triangle 500-700
tone Fx_BoxClose 0.15 triangle 700-450
tone Fx_Lavash 0.2 brownnoise lowpass 600
tone Fx_Coin 0.15 square 1568 sine 2093
tone Fx_Order 0.25 sine 660-880
chain Fx_CoinFlight 0.07 sine 1318 1568 2093

# Interface.
tone Ui_Back 0.08 sine 600-400
tone Ui_Confirm 0.12 sine 700-1050
tone Ui_Error 0.2 square 180
tone Ui_Pressed 0.05 sine 900
tone Ui_Slide 0.2 pinknoise highpass 2000
noise Ui_Applause 1.2 pinknoise tremolo 23 80 vol 0.35
chain Ui_LevelUp 0.12 triangle C5 E5 G5 C6
chain Ui_CoinIn 0.06 square 1568 2093
chain Ui_CoinOut 0.06 square 2093 1568
tone Ui_CountEnd 0.3 sine 1760
chain Ui_DiamondIn 0.07 sine 2637 3136 3951
chain Ui_DiamondOut 0.07 sine 3951 3136 2637
chain Ui_TicketIn 0.09 triangle G5 B5 D6
tone Ui_TicketOut 0.15 triangle 1568-1046
tone Ui_Star1 0.3 sine 1046
tone Ui_Star2 0.3 sine 1318
tone Ui_Star3 0.3 sine 1568

# Customer voices: high and low, by mood.
tone Voice_HighHappy 0.25 sine 500-700
tone Voice_HighAnnoyed 0.25 sine 500-420
tone Voice_HighAngry 0.3 square 420-300
tone Voice_LowHappy 0.25 sine 220-330
tone Voice_LowAnnoyed 0.25 sine 220-180
tone Voice_LowAngry 0.3 square 180-120

# Mini-game.
chain Mini_Achievement 0.1 triangle E5 G5 C6
tone Mini_FlyAngry 0.4 sawtooth 240 tremolo 30 60
tone Mini_FlyNormal 0.4 sawtooth 200 tremolo 20 40
tone Mini_Spoon 0.12 sine 300-900
tone Mini_HitFly 0.1 square 700-300
tone Mini_HitGlass 0.2 sine 2500
tone Mini_HitTable 0.1 brownnoise
tone Mini_InTea 0.25 sine 400-150

du -ch "$out"/*.ogg | tail -1

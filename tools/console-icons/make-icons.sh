#!/bin/sh
# Draws the console menu's 16 x 16 icons into res/icons/ with ImageMagick.
# Each icon is a few plain shapes; run again after changing one.
set -eu
out="$(dirname "$0")/../../res/icons"
mkdir -p "$out"

icon() {  # name, then ImageMagick drawing options
    name="$1"
    shift
    convert -size 16x16 xc:none "$@" -transparent none "$out/$name"
}

icon save.gif -fill '#3465a4' -stroke '#204a87' -draw 'rectangle 1,1 14,14' \
    -fill white -stroke none -draw 'rectangle 4,2 11,7' -fill '#babdb6' -draw 'rectangle 5,10 10,14'
icon save_as.gif -fill '#3465a4' -stroke '#204a87' -draw 'rectangle 1,1 12,12' \
    -fill white -stroke none -draw 'rectangle 3,2 9,6' \
    -stroke '#ce5c00' -strokewidth 2 -draw 'line 9,15 15,9'
icon print.gif -fill '#d3d7cf' -stroke '#555753' -draw 'rectangle 1,6 14,12' \
    -fill white -draw 'rectangle 4,1 11,6' -draw 'rectangle 4,10 11,15'
icon script.gif -fill white -stroke '#555753' -draw 'rectangle 2,1 13,14' \
    -stroke '#3465a4' -draw 'line 4,4 11,4' -draw 'line 4,7 11,7' -draw 'line 4,10 9,10'
icon compare_output.gif -fill white -stroke '#555753' -draw 'rectangle 0,2 7,14' \
    -draw 'rectangle 8,2 15,14' -stroke '#4e9a06' -draw 'line 2,5 5,5' \
    -stroke '#cc0000' -draw 'line 10,5 13,5' -stroke '#555753' -draw 'line 2,8 5,8' -draw 'line 10,8 13,8'
icon quit.gif -fill '#cc0000' -stroke '#a40000' -draw 'circle 8,8 8,1' \
    -stroke white -strokewidth 2 -draw 'line 5,5 11,11' -draw 'line 11,5 5,11'
icon cut.gif -fill none -stroke '#2e3436' -draw 'circle 4,12 4,14' -draw 'circle 12,12 12,14' \
    -draw 'line 5,10 11,2' -draw 'line 11,10 5,2'
icon copy.gif -fill white -stroke '#555753' -draw 'rectangle 1,1 9,11' -draw 'rectangle 6,4 14,14'
icon paste.gif -fill '#c17d11' -stroke '#8f5902' -draw 'rectangle 2,2 13,15' \
    -fill white -stroke '#555753' -draw 'rectangle 5,5 14,14' -fill '#babdb6' -draw 'rectangle 5,0 10,3'
icon select_all.gif -fill '#729fcf' -stroke '#204a87' -draw 'rectangle 1,1 14,14' \
    -stroke white -draw 'line 4,5 11,5' -draw 'line 4,8 11,8' -draw 'line 4,11 11,11'
icon clear_console.gif -fill white -stroke '#555753' -draw 'rectangle 1,1 14,14' \
    -stroke '#cc0000' -strokewidth 2 -draw 'line 3,13 13,3'
icon font.gif -fill '#2e3436' -stroke none -draw 'polygon 2,14 7,1 9,1 14,14 11,14 8,5 5,14' \
    -draw 'rectangle 5,9 11,10'
icon background_color.gif -fill '#fce94f' -stroke '#555753' -draw 'rectangle 1,1 14,14' \
    -fill '#73d216' -stroke none -draw 'rectangle 3,3 12,12'
icon text_color.gif -fill '#2e3436' -stroke none -draw 'polygon 3,11 7,1 9,1 13,11 11,11 8,4 5,11' \
    -fill '#cc0000' -draw 'rectangle 1,13 14,15'
icon about.gif -fill '#3465a4' -stroke '#204a87' -draw 'circle 8,8 8,1' \
    -fill white -stroke none -draw 'rectangle 7,7 9,12' -draw 'rectangle 7,4 9,5'
icon check_for_updates.gif -fill none -stroke '#4e9a06' -strokewidth 2 -draw 'arc 2,2 14,14 30,330' \
    -fill '#4e9a06' -stroke none -draw 'polygon 11,1 15,5 10,6'

# Reading a window's text off a screenshot, as a person would: OCR
# (tesseract) with a language's data. Sourced by the scenario scripts, which
# define fail().

# Succeeds when the picture $1, or its W H X Y area ($4..$7) when given, read
# with tesseract's language data $2 (deu, eng), holds the text $3; the words
# are compared without their case and the spaces between them. "light" as $8
# says the text is light on a dark ground (the buttons): it is inverted first.
# The picture is scaled up and made grey, which OCR reads best.
expect_text_in() {
  local picture=$1 data=$2 wanted=$3 area=() invert=()
  [[ $# -ge 7 ]] && area=(-crop "${4}x${5}+${6}+${7}" +repage)
  [[ ${8:-} == light ]] && invert=(-negate)
  local scaled="${picture%.png}_ocr_${6:-all}_${7:-all}.png"
  convert "$picture" "${area[@]}" -colorspace Gray "${invert[@]}" -resize 300% "$scaled" ||
    fail "cannot prepare $picture for OCR"
  local read
  read=$(tesseract "$scaled" - -l "$data" --psm 6 2>/dev/null) || fail "tesseract could not read $scaled"
  local squeeze='s/[[:space:]]//g'
  if [[ $(sed "$squeeze" <<<"${read,,}" | tr -d '\n') != *"$(sed "$squeeze" <<<"${wanted,,}")"* ]]; then
    fail "OCR ($data) of $picture${4:+ at ${4}x${5}+${6}+${7}} reads '$(tr '\n' ' ' <<<"$read")', not '$wanted'"
  fi
}

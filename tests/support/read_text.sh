# Reading a window's text off a screenshot, as a person would: OCR
# (tesseract) with a language's data. Sourced by the scenario scripts, which
# define fail().

# Succeeds when the picture $1, read with tesseract's language data $2 (deu,
# eng), holds the text $3; the words are compared without their case and the
# spaces between them. $4, when given, reads only part of the picture: an
# area WxH+X+Y, or "buttons" for the lower part of a message box. "light" as
# $5 says the text is light on a dark ground (the buttons): it is inverted
# first. The picture is scaled up and made grey, which OCR reads best.
expect_text_in() {
  local picture=$1 data=$2 wanted=$3 part=${4:-} area=() invert=()
  case $part in
  "") ;;
  buttons) area=(-gravity South -crop 100%x40%+0+0 +repage) ;;
  *) area=(-crop "$part" +repage) ;;
  esac
  [[ ${5:-} == light ]] && invert=(-negate)
  local scaled="${picture%.png}_ocr_${part//[^0-9a-z]/_}.png"
  convert "$picture" "${area[@]}" -colorspace Gray "${invert[@]}" -resize 300% "$scaled" ||
    fail "cannot prepare $picture for OCR"
  local read
  read=$(tesseract "$scaled" - -l "$data" --psm 11 2>/dev/null) || fail "tesseract could not read $scaled"
  local squeeze='s/[[:space:]]//g'
  if [[ $(sed "$squeeze" <<<"${read,,}" | tr -d '\n') != *"$(sed "$squeeze" <<<"${wanted,,}")"* ]]; then
    fail "OCR ($data) of $picture${part:+ ($part)} reads '$(tr '\n' ' ' <<<"$read")', not '$wanted'"
  fi
}

#!/usr/bin/env bash
# Drives the real Varnic Codes program in a real X server, as a person would:
# keys typed into the window, clicks on its controls, answers to its dialogs.
# Then checks, byte for byte, the files the program wrote.
#
#   run_e2e.sh <VarnicCodes executable> <scenario>
#
# Scenarios:
#   edit_save_open   type a program, fix, insert, modify, delete and renumber
#                    steps, save it as a listing and as a code file, open both
#                    back, replace a file, switch to English, quit answering No
#   cancel_then_yes  French question on quitting: Cancel keeps the window, Yes
#                    saves (the default .lst added) and quits
#   english_txt      English question on quitting: Yes then cancelling the Save
#                    dialog keeps the window; Yes again saves a code file
#   print            Ctrl+P offers printers only, and writes no file; Export
#                    as PDF writes the listing to a PDF file
#   accessible       what a screen reader finds: the role and the name of
#                    every control, in French, in English, and on the About
#                    panel
#   keyboard_only    no mouse at all: a program typed, a step inserted,
#                    changed and deleted through the Menu key, renumbered,
#                    saved, opened, the language switched, the About panel
#                    opened and closed, and the question answered on quitting
#
# What the listing shows is read from the desktop's accessibility tree
# (listing_rows.py) and compared with each file saved; typed codes are
# confirmed there before the next action.
#
# Needs bash, coreutils, xdotool, Python with the AT-SPI bindings and a D-Bus
# session. Without a DISPLAY it runs itself under xvfb-run, without a session
# bus under dbus-run-session. Each run works in a fresh temporary folder (HOME and the
# program's working folder), kept only when the run fails.

set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 <VarnicCodes executable> <scenario>" >&2
    exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi

PROGRAM=$1
SCENARIO=$2
HERE=$(cd "$(dirname "$0")" && pwd)
LAYOUT=$HERE/../../shared/layout.h
START=$(date +%s%N)

APP_PID=
MAIN=
T=
FAILED=1

# ---------------------------------------------------------------- reporting

log() {
    local now
    now=$(date +%s%N)
    printf '[%s %6.2fs] %s\n' "$SCENARIO" "$(((now - START) / 1000000))e-3" "$*"
}

# Stops the run with a message and what is on the screen.
fail() {
    log "FAIL: $*"
    if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
        log "windows of the program:"
        local w
        for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
            echo "    $w '$(xdotool getwindowname "$w" 2>/dev/null)'" \
                "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | tr '\n' ' ')"
        done
    fi
    if [ -n "$T" ] && [ -s "$T/app.log" ]; then
        log "program output:"
        sed 's/^/    /' "$T/app.log"
    fi
    exit 1
}

cleanup() {
    if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
        kill -TERM "$APP_PID" 2>/dev/null
        local i
        for i in $(seq 50); do
            kill -0 "$APP_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$APP_PID" 2>/dev/null
        wait "$APP_PID" 2>/dev/null
    fi
    if [ -n "$T" ]; then
        if [ "$FAILED" = 0 ]; then
            rm -rf "$T"
        else
            log "files of the run kept in $T"
        fi
    fi
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM

# ------------------------------------------------------------------ layout

# Positions come from the program's own layout table, in twips.
[ -f "$LAYOUT" ] || fail "no layout table at $LAYOUT"
TWIPS_PER_PIXEL=$(sed -n 's/.*constexpr int TwipsPerPixel = \([0-9]*\);.*/\1/p' "$LAYOUT")
[ -n "$TWIPS_PER_PIXEL" ] || fail "cannot read TwipsPerPixel from $LAYOUT"

# The window's rounding: twips to the nearest pixel.
px() {
    echo $((($1 + TWIPS_PER_PIXEL / 2) / TWIPS_PER_PIXEL))
}

layout_int() {
    sed -n "s/.*constexpr int $1 = \([0-9]*\);.*/\1/p" "$LAYOUT"
}

# "left top width height" of a control.
layout_twips() {
    sed -n "s/.*constexpr Twips $1{\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)}.*/\1 \2 \3 \4/p" "$LAYOUT"
}

# Reads "left top width height" of a control into L_LEFT L_TOP L_WIDTH
# L_HEIGHT.
control_twips() {
    read -r L_LEFT L_TOP L_WIDTH L_HEIGHT <<<"$(layout_twips "$1")"
    [ -n "$L_HEIGHT" ] || fail "cannot read $1 from $LAYOUT"
}

for name in NarrowWidth WideWidth WindowHeight; do
    [ -n "$(layout_int "$name")" ] || fail "cannot read $name from $LAYOUT"
done
for name in ChxLang Picture1 Picture3 List1 Picture2 Cde_Valid Cde_Annul; do
    control_twips "$name"
done
NARROW=$(px "$(layout_int NarrowWidth)")
WIDE=$(px "$(layout_int WideWidth)")
HEIGHT=$(px "$(layout_int WindowHeight)")

# A click on the listing's first line: a few pixels under the listing's top
# edge, past its frame, is within the first line whatever the font.
FIRST_LINE_DEPTH=6

# ----------------------------------------------------------------- waiting

# poll SECONDS WHAT COMMAND...: runs COMMAND until it succeeds.
poll() {
    local seconds=$1 what=$2
    shift 2
    local tries=$((seconds * 10))
    while [ "$tries" -gt 0 ]; do
        "$@" >/dev/null && return 0
        [ -z "$APP_PID" ] || kill -0 "$APP_PID" 2>/dev/null ||
            fail "the program ended while waiting for $what"
        sleep 0.1
        tries=$((tries - 1))
    done
    fail "waited ${seconds}s for $what"
}

xdo() {
    timeout 10 xdotool "$@"
}

visible_windows() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null
}

# Visible windows of the program with the given title.
titled() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null
}

is_visible() {
    visible_windows | grep -qx "$1"
}

is_gone() {
    ! is_visible "$1"
}

# Sets GX GY GW GH for a window.
geometry() {
    local key value
    GX='' GY='' GW='' GH=''
    while IFS='=' read -r key value; do
        case $key in
            X) GX=$value ;;
            Y) GY=$value ;;
            WIDTH) GW=$value ;;
            HEIGHT) GH=$value ;;
        esac
    done < <(xdo getwindowgeometry --shell "$1")
    [ -n "$GW" ] || fail "no geometry for window $1"
}

main_width_is() {
    geometry "$MAIN"
    [ "$GW" = "$1" ]
}

# The one visible window of the program besides those named: a popup menu, a
# dialog. Sets FOUND.
other_window() {
    local w known skip
    local -a found=()
    for w in $(visible_windows); do
        skip=0
        for known in "$@"; do
            [ "$w" = "$known" ] && skip=1
        done
        [ "$skip" = 1 ] || found+=("$w")
    done
    [ "${#found[@]}" = 1 ] || return 1
    FOUND=${found[0]}
}

# A window titled like the main window that is not the main window: the
# question asked on quitting. Sets FOUND.
question_box() {
    local w
    for w in $(titled "Varnic Codes"); do
        [ "$w" != "$MAIN" ] && FOUND=$w && return 0
    done
    return 1
}

file_is() {
    [ -f "$1" ] && cmp -s "$1" "$2"
}

# Waits until PATH holds exactly the bytes of EXPECTED.
expect_file() {
    local path=$1 expected=$2 tries=100
    while [ "$tries" -gt 0 ]; do
        file_is "$path" "$expected" && {
            log "ok: $(basename "$path") holds the expected $(wc -c <"$expected") bytes"
            return 0
        }
        sleep 0.1
        tries=$((tries - 1))
    done
    echo "expected $path:"
    od -c "$expected" | sed 's/^/    /'
    if [ -f "$path" ]; then
        echo "found:"
        od -c "$path" | sed 's/^/    /'
    else
        echo "found: no file"
    fi
    fail "$(basename "$path") is not as expected"
}

# The files of the working folder, one a line, sorted.
work_files() {
    find "$WORK" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort
}

expect_work_files() {
    local found want="" name
    found=$(work_files | tr '\n' ' ')
    for name in "$@"; do
        want+="$name "
    done
    [ "$found" = "$want" ] || fail "the working folder holds '$found', expected '$want'"
}

# ------------------------------------------------------------------ acting

# Moves the pointer and waits until it is there. (xdotool's own wait never
# ends when the pointer is there already.)
move_pointer() {
    local x=$1 y=$2 key value px_now='' py_now=''
    while IFS='=' read -r key value; do
        case $key in
            X) px_now=$value ;;
            Y) py_now=$value ;;
        esac
    done < <(xdo getmouselocation --shell)
    [ "$px_now" = "$x" ] && [ "$py_now" = "$y" ] && return 0
    xdo mousemove --sync "$x" "$y"
}

focus_main() {
    xdo windowfocus --sync "$MAIN" || fail "cannot give the main window the focus"
}

# Clicks the middle of a control of the main window.
click_control() {
    control_twips "$1"
    geometry "$MAIN"
    local x=$((GX + $(px "$L_LEFT") + $(px "$L_WIDTH") / 2))
    local y=$((GY + $(px "$L_TOP") + $(px "$L_HEIGHT") / 2))
    move_pointer "$x" "$y" || fail "cannot move the pointer to $1"
    sleep 0.1
    xdo click 1 || fail "cannot click $1"
}

type_text() {
    xdo type --delay 60 "$1" || fail "cannot type '$1'"
}

# Digits into the focused entry box of a side panel.
type_codes() {
    xdo type --delay 120 "$1" || fail "cannot type '$1'"
}

# ------------------------------------------------------ what the listing shows

# The rows of the listing, one a line, as the accessibility tree has them.
shown_rows() {
    /usr/bin/python3 "$HERE/listing_rows.py" "$APP_PID" 2>/dev/null
}

rows_are() {
    [ "$(shown_rows | wc -l)" = "$1" ] && [ "$(shown_rows | tail -n 1 | cut -c5-6)" = "$2" ]
}

# Codes typed into the code box, confirmed: the listing gains one row a code,
# the last showing the last code.
type_steps() {
    local codes=$1 before
    before=$(shown_rows | wc -l)
    xdo type --delay 120 "$codes" || fail "cannot type '$codes'"
    poll 10 "the listing to show the codes $codes" \
        rows_are $((before + ${#codes} / 2)) "${codes: -2}"
}

# The listing shows what was just saved: each row as a listing file holds it,
# or each row's code for a code file.
expect_listing_is_file() {
    local path=$1 shown=$T/shown-$(basename "$1") rows row
    mapfile -t rows < <(shown_rows)
    : >"$shown"
    for row in "${rows[@]}"; do
        case ${path,,} in
            *txt) printf '%s\r\n' "${row:4:2}" >>"$shown" ;;
            *) printf '%s\r\n' "$row" >>"$shown" ;;
        esac
    done
    file_is "$path" "$shown" || {
        echo "the listing shows:"
        printf '    %s\n' "${rows[@]}"
        fail "the listing does not show what $(basename "$path") holds"
    }
    log "ok: the listing shows what $(basename "$path") holds, ${#rows[@]} rows"
}

keys() {
    local key
    for key in "$@"; do
        xdo key "$key" || fail "cannot press $key"
        sleep 0.15
    done
}

# Gives the focus to a dialog once it is up, the way a window manager would.
focus_window() {
    xdo windowfocus --sync "$1" || fail "cannot give window $1 the focus"
    sleep 0.2
}

# A left click on the listing's first line: it selects the line and opens
# the menu. Sets MENU.
click_first_line() {
    control_twips List1
    geometry "$MAIN"
    local x=$((GX + $(px "$L_LEFT") + $(px "$L_WIDTH") / 2))
    local y=$((GY + $(px "$L_TOP") + FIRST_LINE_DEPTH))
    focus_main
    move_pointer "$x" "$y" || fail "cannot move the pointer to the listing"
    sleep 0.1
    xdo click 1 || fail "cannot click the listing"
    wait_menu
}

wait_menu() {
    poll 10 "the listing's menu to open" other_window "$MAIN"
    MENU=$FOUND
    sleep 0.2
}

wait_menu_closed() {
    poll 10 "the menu to close" is_gone "$MENU"
    sleep 0.1
}

# Selects listing line N (0 = first) with the keyboard and opens the menu
# with Shift+F10, the way a keyboard user does.
menu_on_line() {
    local line=$1
    click_first_line
    keys Escape
    wait_menu_closed
    if [ "$line" = last ]; then
        keys End
    else
        local i
        for ((i = 0; i < line; i++)); do
            keys Down
        done
    fi
    keys shift+F10
    wait_menu
}

# The menu reads Insert, Change, a rule, Delete. Down from no active item
# lands on the first entry, Up on the last.
choose_insert() { keys Down Return; wait_menu_closed; }
choose_change() { keys Down Down Return; wait_menu_closed; }
choose_delete() { keys Down Down Down Return; wait_menu_closed; }

# A side panel open: the window is wide. Two digits replace the code shown
# and close it.
enter_in_panel() {
    poll 10 "the side panel to open" main_width_is "$WIDE"
    sleep 0.2
    type_codes "$1"
    poll 10 "the side panel to close" main_width_is "$NARROW"
}

# The toolkit's dialogs speak the interface's language: the Save dialog's
# title, and the key of Yes in its question about replacing a file.
SAVE_TITLE="Enregistrer sous"
YES_KEY=alt+o
speak_english() {
    SAVE_TITLE="Save As"
    YES_KEY=alt+y
}

# Save: the Save dialog, a name typed into its file-name field, Return.
# With "replace" the dialog's question about an existing file is answered
# Yes.
save_as() {
    local path=$1 replace=${2:-}
    focus_main
    click_control Cde_Valid
    fill_save_dialog "$path" "$replace"
}

fill_save_dialog() {
    local path=$1 replace=$2
    poll 10 "the Save dialog" titled "$SAVE_TITLE"
    local dialog
    dialog=$(titled "$SAVE_TITLE")
    focus_window "$dialog"
    type_text "$path"
    sleep 0.3
    keys Return
    if [ -n "$replace" ]; then
        poll 10 "the question about replacing $path" other_window "$MAIN" "$dialog"
        focus_window "$FOUND"
        keys "$YES_KEY"
    fi
    poll 10 "the Save dialog to close" is_gone "$dialog"
}

open_file() {
    local path=$1
    focus_main
    click_control Picture1
    poll 10 "the Open dialog" titled "Orb Codes"
    local dialog
    dialog=$(titled "Orb Codes")
    focus_window "$dialog"
    type_text "$path"
    sleep 0.3
    keys Return
    poll 10 "the Open dialog to close" is_gone "$dialog"
    sleep 0.3
}

# Quit with unsaved changes: the question comes up. Sets QUESTION.
quit_to_question() {
    focus_main
    click_control Cde_Annul
    poll 10 "the question whether to save" question_box
    QUESTION=$FOUND
    focus_window "$QUESTION"
}

program_gone() {
    ! kill -0 "$APP_PID" 2>/dev/null
}

expect_exit() {
    poll 15 "the program to end" program_gone
    wait "$APP_PID"
    local status=$?
    APP_PID=
    [ "$status" = 0 ] || fail "the program ended with status $status"
    log "ok: the program ended, status 0"
}

expect_still_open() {
    sleep 0.5
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
    is_visible "$MAIN" || fail "the main window is gone"
    other_window "$MAIN" && fail "a window besides the main window is still up"
    log "ok: the window stays"
}

# ------------------------------------------------------------------ set-up

start_program() {
    command -v xdotool >/dev/null || fail "xdotool is missing"
    [ -x "$PROGRAM" ] || fail "no program at $PROGRAM"

    T=$(mktemp -d "${TMPDIR:-/tmp}/varnic-e2e.XXXXXX") || fail "no temporary folder"
    WORK=$T/work
    mkdir -p "$T/home" "$T/run" "$T/bin" "$WORK"
    chmod 700 "$T/run"
    # The program reads a settings file beside itself; a copy of its own
    # starts with none, so the default mnemonics apply.
    cp "$PROGRAM" "$T/bin/VarnicCodes" || fail "cannot copy $PROGRAM"
    # Its modules, the window's and printing's, lie beside it.
    for module in libvarnic-window.so libvarnic-print.so; do
        cp "$(dirname "$PROGRAM")/$module" "$T/bin/" || fail "no $module beside $PROGRAM"
    done

    # The accessibility bus starts when first asked for; it must run before
    # the program does, which looks for it once.
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")
from gi.repository import Atspi; Atspi.get_desktop(0)' 2>/dev/null ||
        fail "the accessibility tree cannot be read (python3-gi, gir1.2-atspi-2.0)"

    log "starting the program in $WORK"
    (
        cd "$WORK" || exit 1
        export HOME=$T/home XDG_RUNTIME_DIR=$T/run XDG_CONFIG_HOME=$T/home/.config
        export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8
        # Qt puts the window on the accessibility tree even where no
        # screen reader has asked for it.
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        unset LANGUAGE SESSION_MANAGER
        exec "$T/bin/VarnicCodes"
    ) >"$T/app.log" 2>&1 &
    APP_PID=$!

    poll 30 "the main window" titled "Varnic Codes"
    MAIN=$(titled "Varnic Codes" | head -n 1)
    geometry "$MAIN"
    if [ "$GW" != "$NARROW" ] || [ "$GH" != "$HEIGHT" ]; then
        fail "the window is ${GW}x${GH}, expected ${NARROW}x${HEIGHT}"
    fi
    log "window $MAIN at $GX,$GY, ${GW}x${GH}"
    sleep 0.3
    focus_main
}

# Writes the lines given, each ended with CR LF, to a file of expected bytes.
expected() {
    local name=$1
    shift
    printf '%s\r\n' "$@" >"$T/expected-$name"
    echo "$T/expected-$name"
}

# ---------------------------------------------------- what a screen reader finds

# The controls on the screen, "role: name [description] (states)", one a
# line, as accessible_tree.py reads them.
controls() {
    /usr/bin/python3 "$HERE/accessible_tree.py" "$APP_PID" --controls 2>/dev/null
}

# The controls are those given, in that order, and each has a name.
controls_are() {
    local want found
    want=$(printf '%s\n' "$@")
    found=$(controls)
    [ "$found" = "$want" ]
}

expect_controls() {
    local what=$1
    shift
    if ! poll_quietly 10 controls_are "$@"; then
        echo "expected:"
        printf '    %s\n' "$@"
        echo "found:"
        controls | sed 's/^/    /'
        fail "a screen reader does not find the controls of $what"
    fi
    if controls | grep -q ': \( \|$\)'; then
        fail "a control of $what has no name"
    fi
    log "ok: a screen reader finds every control of $what, named"
}

# poll_quietly SECONDS COMMAND...: as poll, but says nothing when it gives up.
poll_quietly() {
    local tries=$(($1 * 10))
    shift
    while [ "$tries" -gt 0 ]; do
        "$@" >/dev/null && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# --------------------------------------------------------------- scenarios

scenario_edit_save_open() {
    start_program

    log "typing 75 11 42 01 43 01 91"
    type_steps 75114201430191

    log "fixing the first step: 75 becomes 76 (click, Modifier)"
    click_first_line
    choose_change
    enter_in_panel 76

    log "inserting 32 before the last step (End, Shift+F10, Inserer)"
    menu_on_line last
    choose_insert
    enter_in_panel 32

    log "changing step 001 to 12 (Down, Shift+F10, Modifier)"
    menu_on_line 1
    choose_change
    enter_in_panel 12

    log "deleting step 004 (Supprimer)"
    menu_on_line 4
    choose_delete

    log "renumbering from 010 with the first-step panel"
    focus_main
    click_control Picture2
    poll 10 "the first-step panel to open" main_width_is "$WIDE"
    sleep 0.2
    type_codes 010
    poll 10 "the first-step panel to close" main_width_is "$NARROW"

    local listing
    listing=$(expected prog.lst \
        "010 76 LBL" "011 12 B  " "012 42 STO" "013 01 01 " "014 01 01 " "015 32 X/T" "016 91 R/S")
    log "saving prog.lst"
    save_as "$WORK/prog.lst"
    expect_file "$WORK/prog.lst" "$listing"
    expect_listing_is_file "$WORK/prog.lst"

    log "saving prog.txt"
    save_as "$WORK/prog.txt"
    expect_file "$WORK/prog.txt" "$(expected prog.txt 76 12 42 01 01 32 91)"
    expect_listing_is_file "$WORK/prog.txt"

    log "clearing, opening prog.lst, saving copy.lst"
    focus_main
    click_control Picture3
    open_file "$WORK/prog.lst"
    save_as "$WORK/copy.lst"
    expect_file "$WORK/copy.lst" "$listing"
    expect_listing_is_file "$WORK/copy.lst"

    # The codes are typed in again from step 010: the fifth step, 01 after an
    # operand, now shows its mnemonic.
    log "clearing, opening prog.txt, saving over prog.lst"
    focus_main
    click_control Picture3
    open_file "$WORK/prog.txt"
    save_as "$WORK/prog.lst" replace
    listing=$(expected retyped.lst \
        "010 76 LBL" "011 12 B  " "012 42 STO" "013 01 01 " "014 01 1  " "015 32 X/T" "016 91 R/S")
    expect_file "$WORK/prog.lst" "$listing"
    expect_listing_is_file "$WORK/prog.lst"
    expect_work_files copy.lst prog.lst prog.txt

    log "switching to English, typing 99, quitting, answering No"
    focus_main
    click_control ChxLang
    speak_english
    sleep 0.3
    focus_main
    type_steps 99
    quit_to_question
    keys alt+n
    expect_exit
    expect_work_files copy.lst prog.lst prog.txt
    expect_file "$WORK/prog.lst" "$listing"
    expect_file "$WORK/copy.lst" "$T/expected-prog.lst"
    expect_file "$WORK/prog.txt" "$T/expected-prog.txt"
}

scenario_cancel_then_yes() {
    start_program

    log "typing 76 11 91"
    type_steps 761191

    log "quitting, answering Annuler with Escape"
    quit_to_question
    keys Escape
    poll 10 "the question to close" is_gone "$QUESTION"
    expect_still_open
    expect_work_files

    # Alt+O is the French Oui.
    log "quitting, answering Oui, saving as prog (no extension)"
    quit_to_question
    keys alt+o
    fill_save_dialog "$WORK/prog" ""
    expect_file "$WORK/prog.lst" "$(expected prog.lst "000 76 LBL" "001 11 A  " "002 91 R/S")"
    expect_exit
    expect_work_files prog.lst
}

scenario_english_txt() {
    start_program

    log "switching to English, typing 42 05 91"
    click_control ChxLang
    speak_english
    sleep 0.3
    focus_main
    type_steps 420591

    # Alt+Y is the English Yes; the French question has no such button.
    log "quitting, answering Yes, cancelling the Save dialog"
    quit_to_question
    keys alt+y
    poll 10 "the Save dialog" titled "$SAVE_TITLE"
    local dialog
    dialog=$(titled "$SAVE_TITLE")
    focus_window "$dialog"
    keys Escape
    poll 10 "the Save dialog to close" is_gone "$dialog"
    expect_still_open
    expect_work_files

    log "quitting, answering Yes, saving as codes.TXT"
    quit_to_question
    keys alt+y
    fill_save_dialog "$WORK/codes.TXT" ""
    expect_file "$WORK/codes.TXT" "$(expected codes.TXT 42 05 91)"
    expect_exit
    expect_work_files codes.TXT
}

# Printing loads its module the first time: Ctrl+P shows the print dialog,
# which offers printers only (none here), never a file: Return there is
# answered with a message and writes nothing. A PDF file comes from the
# listing's menu, Export as PDF, and holds the lines.
scenario_accessible() {
    start_program
    expect_controls "the window, in French" \
        "panel: Langue [Français / English (Ctrl+Shift+L)]" \
        "radio button: Français (checked)" \
        "radio button: English" \
        "push button: A propos [A propos (F1)]" \
        "push button: Ouvrir [Ouvrir (Ctrl+O)]" \
        "push button: Effacer le listing [Effacer le listing (Ctrl+L)]" \
        "push button: Pas départ [Pas départ (Ctrl+R)]" \
        "push button: Enregistrer [Enregistrer (Ctrl+S)]" \
        "push button: Quitter [Quitter (Ctrl+Q, Ctrl+W)]" \
        "label: Code :" \
        "text: Code (focused)" \
        "list: Listing"
    keys ctrl+shift+l
    expect_controls "the window, in English" \
        "panel: Language [Français / English (Ctrl+Shift+L)]" \
        "radio button: Français" \
        "radio button: English (checked)" \
        "push button: About [About (F1)]" \
        "push button: Open [Open (Ctrl+O)]" \
        "push button: Clear the listing [Clear the listing (Ctrl+L)]" \
        "push button: First step [First step (Ctrl+R)]" \
        "push button: Save [Save (Ctrl+S)]" \
        "push button: Quit [Quit (Ctrl+Q, Ctrl+W)]" \
        "label: Code :" \
        "text: Code (focused)" \
        "list: Listing"
    keys F1
    expect_controls "the About panel" \
        "label: Code :" \
        "text: Code (focused)" \
        "list: Listing" \
        "panel: About Varnic Codes" \
        "push button: Close [Close (Esc, F1)]" \
        "label: $(sed -n 's/^project(VarnicCodes VERSION \([0-9.]*\).*/\1/p' "$HERE/../../CMakeLists.txt")" \
        "label: About Varnic Codes" \
        "label: Varnic Codes" \
        "label: Delvo / Varnic / Tessor Emulator" \
        "label: Programmes de calcul, pas à pas" \
        "label: Settings: no OrbConv.ini file [Settings: no OrbConv.ini file]"
    keys Escape
    # The side panels' fields read their captions.
    keys ctrl+r
    poll 10 "the First-step panel" main_width_is "$WIDE"
    controls | grep -qx "text: First step (focused)" ||
        fail "the first step's field does not read its caption: $(controls | tr '\n' '|')"
    keys Escape
    log "ok: the first step's field reads its caption"
    keys ctrl+q
    expect_exit
}

# Nothing but keys: the listing reached by Tab, its menu by the Menu key,
# every button by its key, every dialog answered from the keyboard.
scenario_keyboard_only() {
    start_program
    type_steps 7611420143 # LBL A STO 01 RCL
    # Tab to the listing (Save, Quit, then the listing), up to line 002.
    keys Tab Tab Tab Home Down Down
    keys Menu
    wait_menu
    choose_insert # before STO: the placeholder, and the Modify panel
    enter_in_panel 85
    poll 10 "the inserted step" rows_are 6 43
    [ "$(shown_rows | sed -n 3p)" = "002 85 +  " ] || fail "the step inserted is not 002 85"
    keys Tab Tab Tab Home
    keys Menu
    wait_menu
    choose_change # LBL becomes R/S
    enter_in_panel 91
    [ "$(shown_rows | sed -n 1p)" = "000 91 R/S" ] || fail "the first step did not change"
    keys Tab Tab Tab End
    keys Menu
    wait_menu
    choose_delete # RCL goes
    poll 10 "the step deleted" rows_are 5 01
    keys ctrl+r
    poll 10 "the First-step panel" main_width_is "$WIDE"
    type_codes 100
    poll 10 "the First-step panel to close" main_width_is "$NARROW"
    [ "$(shown_rows | sed -n 1p)" = "100 91 R/S" ] || fail "the listing was not renumbered"
    keys ctrl+s
    fill_save_dialog keys.lst ""
    expect_file "$WORK/keys.lst" "$(expected keys.lst "100 91 R/S" "101 11 A  " "102 85 +  " \
        "103 42 STO" "104 01 01 ")"
    keys ctrl+l
    poll 10 "the listing to empty" rows_are 0 ""
    keys ctrl+o
    poll 10 "the Open dialog" titled "Orb Codes"
    local dialog
    dialog=$(titled "Orb Codes")
    focus_window "$dialog"
    type_text keys.lst
    keys Return
    poll 10 "the Open dialog to close" is_gone "$dialog"
    poll 10 "the listing opened" rows_are 5 01
    expect_listing_is_file "$WORK/keys.lst"
    keys ctrl+shift+l
    poll 10 "English on the flag" sh -c "'$HERE/accessible_tree.py' $APP_PID --controls | grep -qx 'radio button: English (checked)'"
    keys F1
    poll 10 "the About panel" sh -c "'$HERE/accessible_tree.py' $APP_PID --controls | grep -qx 'panel: About Varnic Codes'"
    keys Escape
    poll 10 "the About panel to close" sh -c "! '$HERE/accessible_tree.py' $APP_PID --controls | grep -q 'panel: About'"
    type_steps 91
    keys ctrl+q
    poll 10 "the question whether to save" question_box
    focus_window "$FOUND"
    keys alt+n # No: the program ends without saving
    expect_exit
    expect_work_files keys.lst
}

scenario_print() {
    start_program

    log "typing 42 05 85, printing with Ctrl+P"
    type_steps 420585
    keys ctrl+p
    poll 10 "the print dialog" other_window "$MAIN"
    focus_window "$FOUND"
    local dialog=$FOUND
    keys Return
    poll 10 "the print dialog to close" is_gone "$dialog"
    poll 10 "the message that no printer was chosen" other_window "$MAIN"
    focus_window "$FOUND"
    local message=$FOUND
    keys Return
    poll 10 "the message to close" is_gone "$message"
    if find "$T" -name '*.pdf' | grep -q .; then
        fail "printing wrote a file: $(find "$T" -name '*.pdf')"
    fi
    log "ok: the print dialog offers printers only, and nothing was written"

    log "exporting as PDF from the listing's menu"
    menu_on_line last
    keys Up Return # the last entry
    wait_menu_closed
    fill_save_dialog "$WORK/prog.pdf" ""
    local printed="$WORK/prog.pdf"
    poll 10 "the PDF file" test -s "$printed"
    local text
    text=$(pdftotext -layout "$printed" - 2>/dev/null) || fail "the exported file is no PDF"
    for line in "000 42 STO" "001 05 05" "002 85 +" "Varnic Codes" "page 1 / 1"; do
        grep -qF "$line" <<<"$text" || fail "the exported page lacks '$line'"
    done
    log "ok: the exported page holds the lines, the title and the page number"
    quit_to_question
    keys alt+n
    expect_exit
}

case $SCENARIO in
    edit_save_open | cancel_then_yes | english_txt | print | accessible | keyboard_only)
        "scenario_$SCENARIO" ;;
    *) echo "unknown scenario $SCENARIO" >&2; exit 2 ;;
esac

FAILED=0
log "PASS"

#!/usr/bin/env bash
# Alarms and the desktop's notifications, on a private session bus. A recording notification
# service that answers only after 4 seconds runs while the dated alarm falls due: the alarm's
# box must still come in its second, and the service must get one Notify with the suite's
# name, the message and urgency 2. With the main window minimised, activating the
# notification brings the suite forward; dismissing the box withdraws the notification.
# Then the service goes away, and the weekly alarm's box comes as ever, with nothing said
# about the missing service. Ends with the exit and checks its status.
# Usage: alarm_notification.sh path/to/horalune path/to/notification_recorder
set -euo pipefail
binary="$1"
recorder="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
make_work_folder "$binary"

# A bus of this run's own, with no service that it could start.
cat >"$work/bus.conf" <<XML
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
XML
dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=5 5>"$work/bus-address" &
stop_at_exit $!
wait_until 20 test -s "$work/bus-address" || fail "the private session bus did not start"
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus-address")"
export DBUS_SESSION_BUS_ADDRESS

first=$(($(date +%s) + 25))
second=$((first + 25))
message="Stand up & <stretch>"
weekly="Water the plants"
lines=("$(date -d "@$first" +%H:%M:%S)" "$(date -d "@$first" +%m-%d-%Y)" "$message" "e2e"
    "$(date -d "@$second" +%H:%M:%S)" "$(LC_ALL=C date -d "@$second" +%A)" "$weekly" "e2e" "" ""
    00000
    120 120 4245 4470 120 4800 1200 1200 1200 2400 3300 5400 600 1500 9000 12000 "")
printf '%s\r\n' "${lines[@]}" >"$work/data.hrl"

start_virtual_display
start_openbox || fail "openbox did not start"

calls="$work/calls"
"$recorder" "$calls" --reply-after 4000 >"$work/recorder.out" 2>&1 &
recorder_pid=$!
stop_at_exit "$recorder_pid"
wait_until 20 grep -q '^ready$' "$work/recorder.out" ||
    fail "the notification recorder did not start: $(cat "$work/recorder.out")"

start_suite "$work"
window="$(wait_for_main_window)" || fail "main window did not appear"
viewable() { xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }
minimised() { ! viewable; }

box="$(wait_for_window '^Horalune$')" || fail "the dated alarm's box did not appear"
shown=$(date +%s)
((shown >= first && shown <= first + 1)) ||
    fail "the box appeared at $shown, the alarm was due at $first: held up by the service?"

wait_until 10 grep -q '^Notify ' "$calls" || fail "no notification was sent: $(cat "$calls")"
notify="$(grep '^Notify ' "$calls")"
[ "$(wc -l <<<"$notify")" -eq 1 ] || fail "more than one notification: $notify"
expected="Notify id=1 app=Horalune replaces=0 icon=horalune summary=Horalune body=$message"
expected+=" actions=default,Show Horalune urgency=2 urgency-type=uchar timeout=0"
[ "$notify" = "$expected" ] || fail "the notification was \"$notify\", not \"$expected\""

# Activating it, once the service has answered, brings the minimised suite forward.
wait_until 10 grep -q '^answered 1$' "$calls" || fail "the recorder did not answer"
xdotool windowminimize "$window"
wait_until 10 minimised || fail "the main window could not be minimised"
dbus-send --session --type=method_call --dest=org.freedesktop.Notifications /recorder \
    org.horalune.NotificationRecorder.Invoke uint32:1 string:default
wait_until 10 viewable || fail "activating the notification did not bring the suite forward"

focus_window "$box" || fail "the alarm's box did not get the keyboard"
xdotool key Return
wait_for_window_gone '^Horalune$' || fail "Enter did not close the alarm's box"
wait_until 10 grep -q '^CloseNotification 1$' "$calls" ||
    fail "dismissing the box did not withdraw the notification: $(cat "$calls")"

# Without the service the weekly alarm comes as ever.
kill "$recorder_pid"
wait "$recorder_pid" 2>/dev/null || true
box="$(wait_for_window '^Horalune$')" || fail "the weekly alarm's box did not appear"
shown=$(date +%s)
((shown >= second && shown <= second + 1)) ||
    fail "the weekly box appeared at $shown, the alarm was due at $second"
focus_window "$box" || fail "the weekly alarm's box did not get the keyboard"
xdotool key Return
wait_for_window_gone '^Horalune$' || fail "Enter did not close the weekly alarm's box"

confirm_exit "$window"
expect_clean_exit
if grep -iq 'dbus\|notif' "$work/log"; then
    fail "the suite reported on the notifications: $(cat "$work/log")"
fi
mapfile -t written < <(tr -d '\r' <"$work/data.hrl")
[ "${written[0]}|${written[4]}" = "Undefined|Undefined" ] ||
    fail "the alarms were not emptied: ${written[*]:0:8}"
echo "1 passed, 0 failed"

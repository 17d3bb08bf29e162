# A stop (SIGTSTP, as a shell's job control sends it) gives the terminal
# back to the shell, and fg (SIGCONT) takes it over again with the whole
# screen drawn, the step kept where it was. The program runs as a job of a
# shell with job control, as a player's shell runs it: only there does the
# system stop a process on SIGTSTP (in an orphaned process group it does not).
set -u
source "$(dirname "$0")/lib.sh"
require_tmux
new_game "$@"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: no python3 for a job-control shell"; exit $TEST_SKIPPED; }

# The job's shell, as small as a shell's job control: the program in a
# process group of its own in the foreground; after each stop the shell
# takes the terminal back, waits for the test's word, then does what fg
# does (the program's group in the foreground again, SIGCONT).
cat >"$WORK_DIR/job.py" <<'SCRIPT'
import os, signal, sys, time
job_dir, argv = sys.argv[1], sys.argv[2:]
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
tty = os.open("/dev/tty", os.O_RDWR)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(tty, os.getpgrp())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    os.execv(argv[0], argv)
os.setpgid(pid, pid)
while True:
    _, status = os.waitpid(pid, os.WUNTRACED)
    if not os.WIFSTOPPED(status):
        break
    os.tcsetpgrp(tty, os.getpgrp())
    open(os.path.join(job_dir, "stopped"), "w").close()
    go = os.path.join(job_dir, "go")
    while not os.path.exists(go):
        time.sleep(0.1)
    os.remove(go)
    os.remove(os.path.join(job_dir, "stopped"))
    os.tcsetpgrp(tty, pid)
    os.killpg(pid, signal.SIGCONT)
sys.exit(os.WEXITSTATUS(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))
SCRIPT

printf '%s' "$SAVED_AT_STEP_ONE" >"$GAME/save.txt"
start_program "$GAME" python3 "$WORK_DIR/job.py" "$WORK_DIR" "$BINARY" save.txt
wait_for_text "F1 = help"
wait_until "the replay does not show steps 0 and 1" row_is 2 "=0  =1"
send_keys Enter
wait_until "step 1 was not recorded" row_is 2 "=0  =1  =2"
screen_before=$(capture)

job_shell=$(program_pid) || fail "no job shell"
pid=$(pgrep -P "$job_shell" | head -n 1)
[ -n "$pid" ] || fail "no program process"
for round in 1 2; do
  kill -TSTP "$pid"
  wait_until "round $round: the program did not stop" test -f "$WORK_DIR/stopped"
  [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] || fail "round $round: the program runs on"
  # The shell's screen is back: none of the program's rows are on it.
  wait_until "round $round: the screen was not given back" eval '! capture | grep -qF "F1 = help"'
  : >"$WORK_DIR/go"
  wait_until "round $round: the screen was not drawn again" eval '[ "$(capture)" = "$screen_before" ]'
done

# The keys work as before, and the step goes on where it was.
send_keys Enter
wait_until "the step after the stops was not recorded" row_is 2 "=0  =1  =2  =3"
quit_with_f10_y
lines=$(tr -d '\r' <"$GAME/save.txt" | tr '\n' ' ')
[ "$(printf '%s' "$lines" | wc -w)" = 4 ] || fail "the save file holds: $lines"
echo "PASS: stop and continue"

// The stop signals SIGINT, SIGTERM and SIGHUP, handled in the safe form: the handler only records
// which one arrived first, and the programs act on it where a stop keeps every record whole:
// between two grains, rows or directions, at a prompt, and in a write that the signal broke off.
// check_interrupt() is the one place that turns the record into the exception Interrupted.
#pragma once

#include <signal.h>

namespace runtime {

// Installs the stop-signal handler (without SA_RESTART, so that a blocked read or write returns
// EINTR) and ignores SIGPIPE and SIGXFSZ, so that a failed write is reported rather than killing
// the process. A stop signal that was ignored when the program started (nohup, a background job
// of a script) stays ignored.
void install_signal_handlers();

// The first stop signal that has arrived, or 0. Lock-free, so safe from any thread.
int stop_signal();

// Throws Interrupted{stop_signal()} once a stop signal has arrived. The main thread calls it
// between two units of work (a grain, a row, a direction) and before every read; a thread of a
// pool should rather look at stop_signal() between its chunks and leave the throw to the main
// thread, which is the one that unwinds and closes the files.
void check_interrupt();

// Waits until fd has input to read (or its end, or an error), or throws Interrupted once a stop
// signal has arrived. The stop signals are let in only during the wait itself (ppoll), so one
// that arrives just before it is seen too: none slips in between the check and the wait.
void wait_for_input(int fd);

// Forgets the stop signal (for in-process drivers that run several dialogues).
void clear_interrupt();

// Ends the process by signal (SIGTERM or SIGHUP) with the signal's default action, so that the
// shell or the batch system sees the usual status 128 + signal. Returns only if the signal
// cannot end the process.
void end_by_signal(int signal);

}  // namespace runtime

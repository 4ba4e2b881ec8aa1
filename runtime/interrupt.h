// SIGINT handling in the safe form: the handler only sets a flag, and the input loop and the
// long loops of the programs call check_interrupt(), which throws Interrupted.
#pragma once

namespace runtime {

// Installs the SIGINT handler (without SA_RESTART, so a blocked read returns) and ignores
// SIGPIPE and SIGXFSZ, so that a failed write is reported rather than killing the process.
void install_signal_handlers();
bool interrupt_requested();
// Throws Interrupted when SIGINT has arrived.
void check_interrupt();
// Clears the flag (for in-process drivers that run several dialogues).
void clear_interrupt();

}  // namespace runtime

// Every way out of a program goes through here: status 0, 1 after an interrupt, 2 after a
// fatal error, the signal itself after SIGTERM or SIGHUP, with every output file flushed and
// closed first.
#include "runtime/program.h"

#include <unistd.h>

#include <csignal>

#include "runtime/fatal_error.h"
#include "runtime/interrupt.h"

namespace runtime {

namespace {

// The notes of an in-process console, each after the program's name.
void append_notes(std::string_view program, Console& console, std::string* err) {
  const std::string notes = console.take_notes();
  for (std::size_t at = 0; at < notes.size();) {
    const std::size_t end = notes.find('\n', at) + 1;
    err->append(program);
    err->append(": ");
    err->append(notes, at, end - at);
    at = end;
  }
}

}  // namespace

int run_in_process(std::string_view program, Console& console,
                   const std::function<void(Console&)>& body, std::string* err) {
  note_direction(Direction::writing);
  // The body owns its output files: they are flushed and closed as the error unwinds out of
  // it, and it closes them itself (reporting any failure) when it ends normally.
  try {
    body(console);
    console.out().close();
    append_notes(program, console, err);
    return 0;
  } catch (const FatalError& error) {
    console.out().close_quietly();
    append_notes(program, console, err);
    err->append(error.message());
    err->append("\napparent state: ");
    err->append(error.where);
    err->append(lately() == Direction::reading ? "\nlately reading\n" : "\nlately writing\n");
    if (error.answer) err->append(answer_line(program, error) + "\n");
    return 2;
  } catch (const Interrupted& stop) {
    console.out().close_quietly();
    append_notes(program, console, err);
    // SIGINT is the program's own interrupt; the others end it as they end any Unix tool,
    // which the shell reports ("Terminated", "Hangup").
    if (stop.signal != SIGTERM && stop.signal != SIGHUP) {
      err->append("Interrupt\n");
      return 1;
    }
    return 128 + stop.signal;
  }
}

namespace {

void write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

int run_program(const ProgramInfo& info, int argc, const char* const* argv,
                const std::function<void(Console&, const Arguments&)>& body) {
  const std::string name(info.name);
  try {
    const Arguments arguments = parse_arguments(
        info, std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    if (arguments.help || arguments.version) {
      write_all(STDOUT_FILENO, arguments.help ? help_text(info) : version_text(info));
      return 0;
    }
    install_signal_handlers();
    Console console(name);
    std::string err;
    const int status = run_in_process(
        name, console, [&](Console& c) { body(c, arguments); }, &err);
    write_all(STDERR_FILENO, err);
    if (status > 128) end_by_signal(status - 128);
    return status;
  } catch (const UsageError& error) {
    write_all(STDERR_FILENO, name + ": " + error.message() + " (see " + name + " --help)\n");
    return 2;
  } catch (const InputFileError& error) {
    write_all(STDERR_FILENO, name + ": " + error.message() + "\n");
    return 2;
  }
}

}  // namespace runtime

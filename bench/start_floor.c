/* zvsw_start_floor: the least a typical run of the tool can cost, to compare
 * its start-up and whole run with: a small C program, linked the ordinary way
 * (against the shared C library), that makes the system calls the tool makes
 * on a small configuration with no terminal, in the same order, and nothing
 * else.
 *
 * Usage: zvsw_start_floor HEADER SCREEN RESTORE
 *   run in the directory holding ZORVIK.CFG, standard input at its end
 *   HEADER   the header the tool writes for this configuration
 *   SCREEN   what the tool writes to standard output before its key wait
 *   RESTORE  what it writes after the wait
 * The texts come ready-made from a run of the tool and are passed as
 * arguments, so that taking them costs no system call. The benchmark driver
 * compares the header and the output of the floor with the tool's.
 *
 * The calls, as the tool makes them (strace): the break handler; the terminal
 * queries of standard input and output, which fail; the handlers of SIGTERM,
 * SIGHUP and SIGQUIT, each looked at and set, and SIGPIPE looked at and
 * ignored; one listing of the current directory for
 * the file names; the configuration opened and looked at, the header created
 * or emptied; the configuration read in 64 KiB requests to its end; every
 * statement written as two requests, the text and CR LF; both files closed;
 * the screen written in one request; standard input polled and read for one
 * key; the attribute reset written; the four handlers put back.
 * The tool reads, then writes, then reads the end; the floor reads to the end
 * and then writes, which costs the same.
 *
 * Keep this in step with the tool: when its calls on such a run change, so
 * must these. */
#define _XOPEN_SOURCE 700

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

enum { kReadSize = 64 * 1024 };

static char buffer[kReadSize];
static volatile sig_atomic_t break_requested;
static volatile sig_atomic_t ending_signal;

static void OnBreak(int signal_number) {
  (void)signal_number;
  break_requested = 1;
}

static void OnEnd(int signal_number) {
  ending_signal = signal_number;
}

static void Fail(const char* what) {
  perror(what);
  exit(2);
}

static void WriteAll(int fd, const char* bytes, size_t length) {
  if (write(fd, bytes, length) != (ssize_t)length) Fail("write");
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: zvsw_start_floor HEADER SCREEN RESTORE\n");
    return 2;
  }
  const char* header_text = argv[1];

  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = OnBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, NULL);

  struct termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) == 0 || tcgetattr(STDOUT_FILENO, &modes) == 0) {
    fprintf(stderr, "zvsw_start_floor: standard input and output must not be a terminal\n");
    return 2;
  }

  static const int kEndSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
  struct sigaction previous[4];
  memset(&action, 0, sizeof action);
  action.sa_handler = OnEnd;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaddset(&action.sa_mask, kEndSignals[i]);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) {
    sigaction(kEndSignals[i], NULL, &previous[i]);
    sigaction(kEndSignals[i], &action, NULL);
  }
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, NULL, &previous[3]);
  sigaction(SIGPIPE, &action, NULL);

  DIR* directory = opendir(".");
  if (directory == NULL) Fail(".");
  while (readdir(directory) != NULL) {
  }
  closedir(directory);

  int config = open("ZORVIK.CFG", O_RDONLY | O_CLOEXEC);
  if (config < 0) Fail("ZORVIK.CFG");
  struct stat status;
  if (fstat(config, &status) != 0) Fail("fstat");
  int header = open("ZVDAT.MH", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (header < 0) Fail("ZVDAT.MH");
  ssize_t got;
  while ((got = read(config, buffer, sizeof buffer)) > 0) {
  }
  if (got < 0) Fail("read");
  for (const char* line = header_text; *line != '\0';) {
    const char* end = strstr(line, "\r\n");
    if (end == NULL) {
      fprintf(stderr, "zvsw_start_floor: the header does not end in CR LF\n");
      return 2;
    }
    WriteAll(header, line, (size_t)(end - line));
    WriteAll(header, "\r\n", 2);
    line = end + 2;
  }
  if (close(header) != 0) Fail("close");
  close(config);

  WriteAll(STDOUT_FILENO, argv[2], strlen(argv[2]));
  struct pollfd key = {STDIN_FILENO, POLLIN, 0};
  if (poll(&key, 1, 0) < 0) Fail("poll");
  char byte;
  if (read(STDIN_FILENO, &byte, 1) != 0) {
    fprintf(stderr, "zvsw_start_floor: standard input must be at its end\n");
    return 2;
  }
  WriteAll(STDOUT_FILENO, argv[3], strlen(argv[3]));

  for (int i = 0; i < 3; ++i) sigaction(kEndSignals[i], &previous[i], NULL);
  sigaction(SIGPIPE, &previous[3], NULL);
  return break_requested || ending_signal ? 1 : 0;
}

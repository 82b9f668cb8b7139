/*
 * Runs the program as a child process on a script file and collects its exit status and both
 * output streams through files in the test's folder. RunScript is TryScript with a check of the
 * status. Everything that limits the child, in time or file size, is set between fork and exec, so
 * the test process itself is not affected. JourneyResult then picks lines out of the output by how
 * they start.
 */
#include "support/host_journey.h"

#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned kSecondsAllowed = 150;
constexpr int kKilledBySignal = 128;
constexpr int kNotStarted = 127;

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start, size_t skipped)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(start))
            found.push_back(line.substr(skipped));
    }
    return found;
}

void Redirect(int stream, const char* file)
{
    dup2(open(file, O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR), stream);
}

// The program asks to be spared this signal; the request is made to do nothing.
void KeepSignalFatal(unsigned signal)
{
    // The default action has to be restored first, as the filter would swallow this request too.
    std::signal(static_cast<int>(signal), SIG_DFL);
    // Any system call but rt_sigaction jumps to the last rule and is allowed, and so is
    // rt_sigaction for another signal. For this signal the filter returns error number 0, so the
    // program sees success though no handler was set. The filter stays in force across exec.
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rt_sigaction, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, signal, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter = {std::size(rules), rules};
    // Without this an unprivileged process may not install a filter.
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter);
}

void DieAtFileSize(size_t bytes)
{
    const rlimit size = {bytes, bytes};
    // The signal's default action dumps core, and a limit of 0 keeps that file from being written.
    const rlimit noCore = {};
    setrlimit(RLIMIT_FSIZE, &size);
    setrlimit(RLIMIT_CORE, &noCore);
    KeepSignalFatal(SIGXFSZ);
}

} // namespace

std::vector<std::string> JourneyResult::Values(const std::string& name) const
{
    // The " = " is part of the match, so asking for "A" does not find "AB = 2".
    const std::string start = name + " = ";
    return LinesStartingWith(output, start, start.size());
}

std::vector<std::string> JourneyResult::Objects() const
{
    return LinesStartingWith(output, "object ", 0);
}

JourneyResult Journey::RunScript(const std::string& script, const std::string& drawing) const
{
    JourneyResult result = TryScript(script, drawing);
    EXPECT_EQ(result.exitStatus, 0) << result.output << result.errors;
    return result;
}

JourneyResult Journey::TryScript(const std::string& script, const std::string& drawing) const
{
    folder.Write("journey.txt", script);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.Path().c_str()) == 0) {
            Redirect(STDOUT_FILENO, "journey.out");
            Redirect(STDERR_FILENO, "journey.err");
            if (killAtFileSize)
                DieAtFileSize(*killAtFileSize);
            // The alarm outlives exec, so a hanging run is ended by SIGALRM, number 14, and
            // reported as 128 + 14 = 142.
            alarm(kSecondsAllowed);
            // With no drawing, the first null already ends the argument list.
            execl(program.c_str(), program.c_str(), "--profile", "profile", "--script", "journey.txt",
                  drawing.empty() ? nullptr : drawing.c_str(), nullptr);
        }
        // Reached only when chdir or execl failed. _exit skips the exit handlers and stream
        // buffers copied from the test process.
        _exit(kNotStarted);
    }
    int status = 0;
    // The files are complete only once the child has ended, so the wait comes before reading them.
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : kKilledBySignal + WTERMSIG(status), folder.Read("journey.out"),
            folder.Read("journey.err")};
}

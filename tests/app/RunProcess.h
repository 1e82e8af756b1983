#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A program started with its output going to files, not yet waited for.
struct StartedProcess {
  pid_t pid = -1;  // -1: it could not be started
  std::string outFile;
  std::string errFile;
};

// Starts `program` with `arguments` (no shell in between); its output goes
// through files in `scratch`.
inline StartedProcess StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::filesystem::path& scratch) {
  StartedProcess started{-1, (scratch / "stdout.txt").string(), (scratch / "stderr.txt").string()};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, started.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, started.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) started.pid = pid;
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

// Waits for a started program to end and reads what it wrote.
inline ProcessResult WaitForProcess(const StartedProcess& started) {
  ProcessResult result;
  if (started.pid > 0) {
    int status = 0;
    waitpid(started.pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  auto read = [](const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  result.out = read(started.outFile);
  result.err = read(started.errFile);
  return result;
}

// Runs `program` with `arguments` and waits for it.
inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& scratch) {
  return WaitForProcess(StartProcess(program, arguments, scratch));
}

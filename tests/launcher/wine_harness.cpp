// Test harness, run under Wine: starts the launcher with an exact environment
// block and working folder (Wine would otherwise replace the profile
// variables), waits for it and for every process it started, and records the
// outcome. Usage: harness LAUNCHER WORKDIR OUTDIR [NAME=VALUE]...
// Writes OUTDIR\stdout.txt and OUTDIR\stderr.txt (the launcher's streams) and
// OUTDIR\result.txt ("exit=<code>" and "processes=<count started in all>").
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

HANDLE inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Sorted without regard to case, as Windows expects of an environment block.
std::wstring environmentBlock(std::vector<std::wstring> vars) {
  std::sort(vars.begin(), vars.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  std::wstring block;
  for (const std::wstring& var : vars) block += var + L'\0';
  block += L'\0';
  if (vars.empty()) block += L'\0';
  return block;
}

bool writeText(const std::wstring& path, const std::string& text) {
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD done = 0;
  return file.valid() && WriteFile(file.get(), text.data(), DWORD(text.size()), &done, nullptr);
}

int fail(const char* what) {
  std::string message = std::string("harness: ") + what + " failed, error " + std::to_string(GetLastError()) + "\n";
  DWORD done = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), message.data(), DWORD(message.size()), &done, nullptr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return fail("usage: harness LAUNCHER WORKDIR OUTDIR [NAME=VALUE]...;");
  std::wstring launcher = argv[1], workDir = argv[2], outDir = argv[3];
  std::wstring env = environmentBlock(std::vector<std::wstring>(argv + 4, argv + argc));

  Handle input(inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING));
  Handle output(inheritable(outDir + L"\\stdout.txt", GENERIC_WRITE, CREATE_ALWAYS));
  Handle error(inheritable(outDir + L"\\stderr.txt", GENERIC_WRITE, CREATE_ALWAYS));
  if (!input.valid() || !output.valid() || !error.valid()) return fail("opening the launcher's streams");

  // Every process the launcher starts joins its job, so the harness can wait
  // for all of them and count them.
  Handle job(CreateJobObjectW(nullptr, nullptr));
  Handle port(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT link{job.get(), port.get()};
  if (!job.valid() || !port.valid() ||
      !SetInformationJobObject(job.get(), JobObjectAssociateCompletionPortInformation, &link, sizeof link))
    return fail("creating the job");

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output.get();
  startup.hStdError = error.get();
  std::wstring line = L"\"" + launcher + L"\"";
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(launcher.c_str(), line.data(), nullptr, nullptr, TRUE,
                      CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED, env.data(), workDir.c_str(), &startup, &child))
    return fail("starting the launcher");
  Handle process(child.hProcess), thread(child.hThread);
  if (!AssignProcessToJobObject(job.get(), process.get())) {
    TerminateProcess(process.get(), 1);
    return fail("putting the launcher into the job");
  }
  ResumeThread(thread.get());
  WaitForSingleObject(process.get(), INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.get(), &exitCode);

  DWORD message = 0;
  ULONG_PTR key = 0;
  LPOVERLAPPED overlapped = nullptr;
  while (GetQueuedCompletionStatus(port.get(), &message, &key, &overlapped, INFINITE) &&
         message != JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) {
  }
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
  if (!QueryInformationJobObject(job.get(), JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                 nullptr))
    return fail("reading the job's accounting");

  std::string result = "exit=" + std::to_string(exitCode) + "\nprocesses=" +
                       std::to_string(accounting.TotalProcesses) + "\n";
  return writeText(outDir + L"\\result.txt", result) ? 0 : fail("writing result.txt");
}

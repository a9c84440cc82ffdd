// Setup-file rewrite against GNU sed and cp on generated files, one run:
//   vsflip_bench PATCH_TOOL [FOLDER]
// Each command runs as a child process on a fresh copy of the same input;
// the best wall time of a few runs counts, and the peak resident memory is
// the child's own (getrusage through wait4). FOLDER defaults to /dev/shm, so
// the figures are about the programs and not the disk; the patcher's flush
// to disk is included all the same.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

struct Measure {
  double seconds = 1e30;
  long peakKib = 0;
};

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "vsflip_bench: %s\n", message.c_str());
  std::exit(1);
}

// One child run: wall time and the child's peak resident set.
Measure RunOnce(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child < 0) Die("fork failed");
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) Die("wait4 failed");
  auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Die("command failed: " + command[0]);
  return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

struct Contender {
  std::function<void()> prepare;  // untimed, before each run
  std::vector<std::string> command;
  Measure best;
};

// Takes turns between the commands, so a change in the machine's load falls
// on all of them alike, and keeps each one's best time and highest peak.
void RunInTurns(int runs, std::vector<Contender*> contenders) {
  for (int i = 0; i < runs; ++i) {
    for (Contender* contender : contenders) {
      contender->prepare();
      Measure one = RunOnce(contender->command);
      contender->best.seconds = std::min(contender->best.seconds, one.seconds);
      contender->best.peakKib = std::max(contender->best.peakKib, one.peakKib);
    }
  }
}

void CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << in.rdbuf();
  if (!out.flush()) Die("cannot copy to " + to);
}

void WriteGenerated(const std::string& path, std::size_t size, const std::function<std::string(long)>& piece) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string block;
  std::size_t written = 0;
  for (long n = 0; written < size; ++n) {
    block += piece(n);
    if (block.size() >= (1 << 20) || written + block.size() >= size) {
      std::size_t take = std::min(block.size(), size - written);
      out.write(block.data(), static_cast<std::streamsize>(take));
      written += take;
      block.clear();
    }
  }
  if (!out.flush()) Die("cannot write " + path);
}

// A driver's setup file as such files look: sections, quoted strings, the
// token a few times on some lines and not at all on most, CR LF line ends.
std::string InfLines(long n) {
  std::string id = std::to_string(n);
  return "[Orvane.Section" + id + "]\r\n"
         "Signature=\"$CHICAGO$\"\r\n"
         "DeviceDesc" + id + "=\"Orvane DV recorder " + id + "\"\r\n"
         "HKR,Parameters,VideoStandard,0,\"PAL\"\r\n"
         "HKR,Parameters,Modes,0,\"PAL\",\"PAL\",\"pal\",PAL\r\n"
         "; nothing to change on this line, only words and numbers " + id + "\r\n"
         "CopyFiles=Orvane.Copy" + id + ",Orvane.Driver\r\n";
}

std::string DenseTokens(long) { return "\"PAL\","; }

double FileMiB(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) Die("no file " + path);
  return static_cast<double>(info.st_size) / kMiB;
}

struct Row {
  std::string tool;
  Measure measure;
};

void Print(const std::string& title, double mib, const std::vector<Row>& rows) {
  std::printf("\n%s (%.0f MiB)\n", title.c_str(), mib);
  std::printf("  %-34s %9s %10s %12s\n", "command", "seconds", "MiB/s", "peak memory");
  for (const Row& row : rows) {
    std::printf("  %-34s %9.3f %10.0f %9.1f MiB\n", row.tool.c_str(), row.measure.seconds, mib / row.measure.seconds,
                static_cast<double>(row.measure.peakKib) / 1024.0);
  }
}

struct Summary {
  std::string title;
  double mib;
  Measure sed, cp, patcher, firstSwitch;
};

Summary RunCase(const std::string& title, const std::string& folder, const std::string& patcher, std::size_t size,
                const std::function<std::string(long)>& piece) {
  const std::string original = folder + "/original.inf", work = folder + "/ORVANEDVCR.INF";
  const std::string copy = folder + "/copy.inf";
  WriteGenerated(original, size, piece);
  const int runs = size <= (16u << 20) ? 9 : 5;

  auto fresh = [&] {
    CopyFile(original, work);
    unlink((work + ".tempfile").c_str());
  };
  Contender cp{[&] { unlink(copy.c_str()); }, {"cp", original, copy}, {}};
  Contender sed{fresh, {"sed", "-i", "s/\"PAL\"/\"NTSC\"/g", work}, {}};
  // Every switch after the first finds its backup and only rewrites.
  Contender later{[&] { fresh(), CopyFile(original, work + ".VSTGL-BK"); }, {patcher, work, "ntsc"}, {}};
  Contender first{[&] { fresh(), unlink((work + ".VSTGL-BK").c_str()); }, {patcher, work, "ntsc"}, {}};
  RunInTurns(runs, {&cp, &sed, &later, &first});
  Summary summary{title, FileMiB(original), sed.best, cp.best, later.best, first.best};

  Print(title, summary.mib,
        {{"cp", summary.cp},
         {"sed -i 's/\"PAL\"/\"NTSC\"/g'", summary.sed},
         {"patcher (backup kept)", summary.patcher},
         {"patcher, first switch (+backup)", summary.firstSwitch}});
  for (const std::string& path : {original, work, copy, work + ".VSTGL-BK", work + ".tempfile"}) unlink(path.c_str());
  return summary;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) Die("usage: vsflip_bench PATCH_TOOL [FOLDER]");
  const std::string patcher = argv[1];
  std::string base = argc == 3 ? argv[2] : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  std::string folder = base + "/vsflip-bench-XXXXXX";
  if (!mkdtemp(folder.data())) Die("cannot make a folder in " + base);
  std::printf("Setup-file rewrite against sed and cp, files in %s\n", folder.c_str());

  std::vector<Summary> all = {
      RunCase("INF-like file", folder, patcher, 8u << 20, InfLines),
      RunCase("INF-like file", folder, patcher, 64u << 20, InfLines),
      RunCase("one line dense with tokens", folder, patcher, 64u << 20, DenseTokens),
  };
  rmdir(folder.c_str());

  std::printf("\nRatios (patcher with its backup kept; targets: >= 1 x sed, peak < 8 MiB)\n");
  std::printf("  %-34s %12s %12s %12s\n", "file", "vs sed", "vs cp", "peak");
  bool met = true;
  for (const Summary& s : all) {
    double vsSed = s.sed.seconds / s.patcher.seconds, vsCp = s.cp.seconds / s.patcher.seconds;
    double peak = static_cast<double>(std::max(s.patcher.peakKib, s.firstSwitch.peakKib)) / 1024.0;
    bool ok = vsSed >= 1.0 && peak < 8.0;
    met = met && ok;
    std::string name = s.title + ", " + std::to_string(static_cast<int>(s.mib + 0.5)) + " MiB";
    std::printf("  %-34s %11.2fx %11.2fx %8.1f MiB  %s\n", name.c_str(), vsSed, vsCp, peak, ok ? "met" : "MISSED");
  }
  const Summary& small = all[0];
  const Summary& large = all[1];
  std::printf("\nScaling 8 -> 64 MiB: time x%.1f for size x%.1f\n", large.patcher.seconds / small.patcher.seconds,
              large.mib / small.mib);
  std::printf("%s\n", met ? "All targets met." : "Some targets missed.");
  return 0;
}

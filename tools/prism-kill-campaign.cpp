// Plays two or three games at once on one data folder, round after round, and kills one of them
// in each round: mostly in the middle of one of its saves (while it holds the store's journal),
// otherwise at a random moment. Every game but one plays a level of its own to the end by its
// recorded solution; on a new folder one may instead open the main menu, whose first-run reset
// must not clear what the others saved. After each round the store must still say every level
// completed so far is completed, "Level" must not be below any of them, and no attempt count,
// hint count or time may have gone back. A folder serves a series of rounds, then a new one starts.
//
//   prism-kill-campaign --binary PRISM_RELAY [--rounds N] [--games N] [--series N] [--seed N]
//
// Prints its figures; exits 1 naming every fault found.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLevels = 8; // the first levels: short to play, and enough to keep apart

// The standard fixes this engine's numbers exactly, so a seed gives the same campaign everywhere.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : engine_(seed) {}
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }

private:
    std::mt19937_64 engine_;
};

// Starts a game with its standard error going to `log`.
pid_t Start(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    const pid_t child = fork();
    if (child != 0) return child;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen(log.c_str(), "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Whether `game` has the store's journal open: it is inside a save's transaction.
bool Saving(pid_t game) {
    const std::string folder = "/proc/" + std::to_string(game) + "/fd";
    DIR* fds = opendir(folder.c_str());
    if (!fds) return false;
    bool saving = false;
    char target[4096];
    while (const dirent* entry = readdir(fds)) {
        const ssize_t size = readlinkat(dirfd(fds), entry->d_name, target, sizeof target - 1);
        if (size <= 0) continue;
        target[size] = '\0';
        if (std::string_view(target).ends_with("progress.db-journal")) saving = true;
    }
    closedir(fds);
    return saving;
}

// Waits for `game` to end; true when it exited with 0.
bool Ended(pid_t game, int& status) {
    return waitpid(game, &status, WNOHANG) == game;
}

// The store as `--store-dump` prints it: key -> (kind, value).
std::map<std::string, std::pair<std::string, std::string>> Dump(const std::string& binary,
                                                                const std::filesystem::path& data) {
    std::map<std::string, std::pair<std::string, std::string>> entries;
    const std::string command =
        "'" + binary + "' --data-dir '" + data.string() + "' --store-dump 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return entries;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string key, kind, value;
        fields >> key >> kind;
        std::getline(fields >> std::ws, value);
        entries[key] = {kind, value};
    }
    pclose(pipe);
    return entries;
}

double Number(const std::map<std::string, std::pair<std::string, std::string>>& entries,
              const std::string& key) {
    auto entry = entries.find(key);
    return entry == entries.end() ? 0.0 : std::atof(entry->second.second.c_str());
}

template <class Number> bool ParseNumber(const char* text, Number& value) {
    std::string_view view(text);
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc() && end == view.data() + view.size();
}

struct Figures {
    long rounds = 0, games = 0, completions = 0, menus = 0, kills = 0, killsInSave = 0;
    std::vector<std::string> faults;
};

} // namespace

int main(int argc, char** argv) {
    std::string binary;
    long rounds = 100;
    int games = 3;
    int series = 10;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--binary") {
            binary = argv[i + 1];
        } else if (!(flag == "--rounds"   ? ParseNumber(argv[i + 1], rounds)
                     : flag == "--games"  ? ParseNumber(argv[i + 1], games)
                     : flag == "--series" ? ParseNumber(argv[i + 1], series)
                     : flag == "--seed"   ? ParseNumber(argv[i + 1], seed)
                                          : false)) {
            binary.clear();
            break;
        }
    }
    if (binary.empty() || argc % 2 == 0 || games < 2 || games > kLevels || series < 1 || rounds < 1) {
        std::cerr << "usage: prism-kill-campaign --binary PRISM_RELAY [--rounds N] [--games N] [--series N] "
                     "[--seed N]\n";
        return 2;
    }
    Draws random(seed);
    Figures figures;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("prism-kill-campaign-" + std::to_string(getpid()));
    std::set<int> completed;               // in this folder, by a game that ended well
    std::map<std::string, double> counted; // the last reading of every count and time
    for (long round = 0; round < rounds; ++round) {
        const std::filesystem::path data = root / ("series-" + std::to_string(round / series));
        if (round % series == 0) {
            std::filesystem::remove_all(root);
            std::filesystem::create_directories(data);
            completed.clear();
            counted.clear();
        }
        auto fault = [&](const std::string& what) {
            if (figures.faults.size() < 40)
                figures.faults.push_back("round " + std::to_string(round) + ": " + what);
        };
        std::vector<int> levels; // 0: the main menu
        while (static_cast<int>(levels.size()) < games) {
            const int level = 1 + random.Below(kLevels);
            if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
        }
        if (round % series == 0 && random.Below(2) == 0) levels[0] = 0;
        std::vector<pid_t> running;
        auto log = [&](std::size_t game) { return root / ("game-" + std::to_string(game) + ".txt"); };
        for (int level : levels) {
            const std::filesystem::path told = log(running.size());
            running.push_back(level == 0 ? Start({binary, "--headless", "--scene", "0", "--frames", "60",
                                                  "--data-dir", data.string()},
                                                 told)
                                         : Start({binary, "--headless", "--scene", std::to_string(level),
                                                  "--autoplay", "--data-dir", data.string()},
                                                 told));
        }
        figures.games += games;
        // The victim dies in its n-th save, or at a random moment.
        const std::size_t victim = static_cast<std::size_t>(random.Below(games));
        const bool inSave = random.Below(4) != 0;
        const int nthSave = 1 + random.Below(3);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::microseconds(random.Below(400000));
        std::vector<int> status(running.size(), -1);
        std::vector<bool> ended(running.size(), false);
        int saves = 0;
        bool wasSaving = false;
        bool killed = false;
        while (std::find(ended.begin(), ended.end(), false) != ended.end()) {
            for (std::size_t g = 0; g < running.size(); ++g)
                if (!ended[g]) ended[g] = Ended(running[g], status[g]);
            if (killed || ended[victim]) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            const bool saving = Saving(running[victim]);
            if (saving && !wasSaving) ++saves;
            wasSaving = saving;
            if ((inSave && saving && saves >= nthSave) ||
                (!inSave && std::chrono::steady_clock::now() >= deadline)) {
                kill(running[victim], SIGKILL);
                killed = true;
                ++figures.kills;
                if (saving) ++figures.killsInSave;
            }
        }
        for (std::size_t g = 0; g < running.size(); ++g) {
            const bool well = WIFEXITED(status[g]) && WEXITSTATUS(status[g]) == 0;
            const bool killedHere = killed && g == victim;
            auto failure = [&] {
                std::ifstream in(log(g));
                std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                return " (" +
                       (WIFEXITED(status[g]) ? "exit " + std::to_string(WEXITSTATUS(status[g]))
                                             : "signal " + std::to_string(WTERMSIG(status[g]))) +
                       (said.empty() ? "" : ": " + said.substr(0, said.find_last_not_of('\n') + 1)) + ")";
            };
            if (levels[g] == 0) {
                ++figures.menus;
                if (!well && !killedHere) fault("the main menu game failed" + failure());
                continue;
            }
            if (well) {
                completed.insert(levels[g]);
                ++figures.completions;
            } else if (!killedHere) {
                fault("the game on level " + std::to_string(levels[g]) + " failed without being killed" +
                      failure());
            }
        }
        const auto store = Dump(binary, data);
        const double highest = Number(store, "Level");
        for (int level : completed) {
            const std::string name = "level_" + std::to_string(level);
            auto entry = store.find(name);
            if (entry == store.end() || entry->second.second != "\"yes\"")
                fault("level " + std::to_string(level) + " was completed and is lost");
            if (highest < level)
                fault("\"Level\" is " + std::to_string(highest) + ", below completed level " +
                      std::to_string(level));
        }
        for (const auto& [key, value] : store) {
            if (!key.starts_with("count_") && !key.starts_with("hints_") && !key.starts_with("time_"))
                continue;
            const double now = std::atof(value.second.c_str());
            if (auto before = counted.find(key); before != counted.end() && now < before->second)
                fault("\"" + key + "\" went back from " + std::to_string(before->second) + " to " +
                      value.second);
            counted[key] = now;
        }
        for (const auto& [key, before] : counted)
            if (!store.contains(key)) fault("\"" + key + "\" was " + std::to_string(before) + " and is gone");
        ++figures.rounds;
    }
    std::filesystem::remove_all(root);
    std::printf("%ld rounds of %d games on one folder (%d rounds a folder): %ld games, %ld levels completed, "
                "%ld main menus opened, %ld kills (%ld inside a save), %zu faults\n",
                figures.rounds, games, series, figures.games, figures.completions, figures.menus,
                figures.kills, figures.killsInSave, figures.faults.size());
    for (const std::string& fault : figures.faults)
        std::cerr << "prism-kill-campaign: " << fault << "\n";
    return figures.faults.empty() ? 0 : 1;
}

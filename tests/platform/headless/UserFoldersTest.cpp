/*
 * Checks which data and gallery folders come out of a given set of environment variables. Each
 * table row supplies its own environment through a lookup function, so the real one is neither
 * read nor changed by the test. A user-dirs.dirs file written to a temporary folder serves the row
 * whose XDG_CONFIG_HOME points there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/UserFolders.h"

using platform::headless::UserFolders;

TEST(UserFolders, FollowTheXdgVariablesAndFallBackToTheHome) {
  auto dirs = std::filesystem::temp_directory_path() / "limo-user-folders-test";
  std::filesystem::create_directories(dirs);
  // The stream is a temporary, so it closes and flushes at the end of this statement, before any
  // lookup reads the file. Its $HOME is expanded from the row's environment, giving
  // /home/p/Bilder.
  std::ofstream(dirs / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                            "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                            "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  struct Case {
    std::map<std::string, std::string> env;
    std::string data;     // "" = none
    std::string gallery;  // "" = none
  };
  const std::vector<Case> cases = {
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/limo", "/home/p/Pictures/Vorlanix"},
      {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/data"}, {"XDG_PICTURES_DIR", "/pics"}},
       "/data/limo",
       "/pics/Vorlanix"},
      // Relative values do not count.
      {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel"}, {"XDG_PICTURES_DIR", "pics"}},
       "/home/p/.local/share/limo",
       "/home/p/Pictures/Vorlanix"},
      {{{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", dirs.string()}},
       "/home/p/.local/share/limo",
       "/home/p/Bilder/Vorlanix"},
      {{}, "", ""},
      {{{"XDG_DATA_HOME", "/data"}}, "/data/limo", ""},
  };
  for (const Case& c : cases) {
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      // An unset variable is nullptr, as with getenv. The returned pointer stays valid because the
      // row's map outlives both calls.
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    auto data = UserFolders::dataDir(env);
    auto gallery = UserFolders::galleryDir(env);
    // A folder that cannot be determined comes back empty and is compared as "". With only
    // XDG_DATA_HOME set there is a data folder but no gallery.
    EXPECT_EQ(data ? data->string() : "", c.data);
    EXPECT_EQ(gallery ? gallery->string() : "", c.gallery);
  }
  std::filesystem::remove_all(dirs);
}

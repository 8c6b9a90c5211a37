// The builder's stages: each writes one archive or file under the output folder (the folder
// that holds the built game) and returns false, after a line on stderr, when it cannot.
#pragma once

#include <filesystem>

bool BuildMedia(const std::filesystem::path& out);       // Resources/media.sfp
bool BuildStrings(const std::filesystem::path& out);     // Resources/strings.sbs
bool BuildPublishers(const std::filesystem::path& out);  // Publishers/
bool BuildIcon(const std::filesystem::path& out);        // Icons/orvandel.png (the desktop icon)

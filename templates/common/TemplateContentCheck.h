#pragma once
// Checks the templates' content for the level checker: every level file of a template's
// folder through that template's reader, and its catalogue.json against the levels beside it.
// Each problem is one line naming the file and the field.
#include <string>
#include <vector>

namespace Brisk {

// The template whose levels live in `folder` ("runner", "joystick", "demo"), judged by the
// folder's name; empty when it is no template folder.
std::string TemplateOfFolder(const std::string& folder);
// The problems of the template folder; `files` counts the files read.
std::vector<std::string> CheckTemplateFolder(const std::string& folder, int& files);

}  // namespace Brisk

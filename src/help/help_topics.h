#pragma once

#include <string>
#include <string_view>

namespace kalvora::help {

// The three topics of the help viewer.
enum class Topic { Introduction, Operation, Modules };

// "软件简介", "操作说明", "六大模块简介".
std::string_view topicName(Topic topic);

// The topic's help text: every line ends with CR LF, paragraphs are indented by four blanks.
const std::string& topicText(Topic topic);

} // namespace kalvora::help

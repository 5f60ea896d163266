#pragma once

#include <string_view>

// The about window's three long texts.
namespace varnholt::abouttexts {

// Four lines at most, so that its box leaves air between them.
inline constexpr std::string_view description =
    "Varnholt 计算用水时间集中的建筑（工业企业生活间、公共浴室、洗衣房、公共食堂、"
    "集中给水住宅、实验室、影剧院、游泳池、体育场）给水的设计秒流量，免费提供。"
    "请经您获得本程序的途径告知您的单位和联系方式，以便我们了解用户数量并通知您新版本。";

inline constexpr std::string_view notice =
    "致从网站下载过本作者其他程序的用户：该网站只发布了那个程序的一部分。"
    "请按上面所说的方式与我们联系。";

inline constexpr std::string_view disclaimer =
    "警告：计算结果只是设计的辅助，设计人员必须按现行设计规范核对。"
    "本程序不提供任何形式的担保。";

} // namespace varnholt::abouttexts

/*
 * Settles on one language id and answers text lookups from parsed XML entries cached per group.
 * `loadLanguage` fixes the id, drops the cache and loads the default group; other groups are read
 * when `getString` first asks for them. Until it is called, lookups use "en_us". Files and ids
 * that yield nothing are collected once each, and the caller gets an empty text instead of an
 * error.
 */
#include "common/language.hpp"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "common/log.hpp"
#include "platform/files/files.hpp"
#include "platform/files/xml.hpp"

namespace common {
namespace {

std::string lower(std::string text) {
    // The character functions need an unsigned value; a plain char may be negative for non-ASCII
    // bytes, which is undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// `stoi` accepts trailing characters, so "12px" gives 12; text without a leading number, or a
// number too large for int, throws and gives the fallback.
int StringRecord::number(const std::string& key, int fallback) const {
    auto it = attributes.find(key);
    if (it == attributes.end()) return fallback;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return fallback;
    }
}

Language::Language(platform::Files& files, const Log& log, LanguageConfig config, platform::DeviceInfo device)
    : files_(files), log_(log), config_(std::move(config)), device_(std::move(device)) {}

bool Language::supported(const std::string& id) const {
    return std::find(config_.supported.begin(), config_.supported.end(), id) != config_.supported.end();
}

void Language::noteMissing(std::string what) {
    // The set filters repeats while the vector keeps the order. The insert copies `what`, so
    // moving it afterwards is possible.
    if (missingSeen_.insert(what).second) missing_.push_back(std::move(what));
}

std::string Language::fileOf(const std::string& group, const std::string& id) const {
    // Any group other than "moreApps" maps to the main text file, whatever its name.
    if (group == "moreApps") return "moreApps/texts/x_more_lang_" + id + ".xml";
    return "texts/x_lang_" + id + ".xml";
}

// Builds a specific `candidate` and a bare language `code`, and tries them in that order. On
// Android "de_AT" gives "de_at" and "de", so a build that supports just "de" still gets it.
std::string Language::detect() const {
    const std::string locale = lower(device_.locale);
    std::string code = locale.substr(0, locale.find_first_of("_-"));
    std::string candidate;
    if (config_.platform == "android") {
        candidate = locale;
        if (!candidate.empty()) {
            if (candidate == "es_us" || candidate == "es_419")
                candidate = "es_latin";
            else if (candidate == "en_gb")
                candidate = "en_uk";
            else if (candidate == "zh_cn")
                candidate = "ch_si";
            else if (candidate == "zh_tw")
                candidate = "ch_tr";
            else if (code == "nb" || code == "nn" || code == "no")
                code = candidate = "nb";
        }
    } else {
        if (!device_.preferredLanguages.empty()) candidate = lower(device_.preferredLanguages.front());
        // The code comes from the locale and the candidate from the interface language, so the two
        // can differ; this sends a Traditional Chinese interface into the "zh" case below.
        if (candidate.rfind("zh-hant-", 0) == 0) code = "zh";
        if (code == "id")
            code = "in";
        else if (code == "es" && !candidate.empty()) {
            if (candidate != "es-es") candidate = "es_latin";
        } else if (code == "zh" && !candidate.empty()) {
            // A desktop names the script by its region: mainland China and Singapore write simplified.
            const bool hans = candidate.find("hans") != std::string::npos || candidate == "zh_cn" ||
                              candidate == "zh-cn" || candidate == "zh_sg" || candidate == "zh-sg";
            candidate = hans ? "ch_si" : "ch_tr";
        } else if (candidate == "en-gb" || candidate == "en-ie") {
            candidate = "en_uk";
        } else if (code == "nb" || code == "nn" || code == "no") {
            code = candidate = "nb";
        }
    }
    if (supported(candidate)) return candidate;
    if (supported(code)) return code;
    return "en_us";
}

void Language::loadLanguage(const std::string& id) {
    current_ = supported(id) ? id : detect();
    // Both files must exist for the chosen language, or the whole app falls back, so default and
    // "moreApps" texts do not end up in different languages.
    if (!files_.exists(platform::Folder::resources, fileOf("default", current_)) ||
        !files_.exists(platform::Folder::resources, fileOf("moreApps", current_))) {
        current_ = "en_us";
    }
    if (config_.testMode) log_.out("Final selected language: " + current_);
    // Must precede the load, which returns early for a cached group and would keep the previous
    // language's texts.
    groups_.clear();
    loadStringsOfGroup("default");
}

std::string Language::getLanguageGroup() const {
    if (current_ == "en_us" || current_ == "en_uk") return "en";
    if (current_ == "es" || current_ == "es_latin") return "es";
    if (current_ == "ch_si" || current_ == "ch_tr") return "ch";
    return current_;
}

void Language::loadStringsOfGroup(const std::string& group) {
    if (groups_.contains(group)) return;
    // The entry is created before the file is read, so a failed load leaves an empty group that is
    // not read again until it is unloaded or the language is reloaded.
    auto& entries = groups_[group];
    const std::string name = fileOf(group, current_);
    const platform::FileRead read = files_.read(platform::Folder::resources, name, maxTextFileBytes);
    if (!read.ok()) {
        noteMissing(name);
        std::cerr << "xmlParser:loadFile error=" << name << ": "
                  << (read.status == platform::FileRead::Status::missing ? "No such file" : "cannot be read") << '\n';
        return;
    }
    const auto root = platform::parseXml(read.data);
    if (!root || root->children.empty()) {
        noteMissing(name);
        std::cerr << "xmlParser: no element in " << name << '\n';
        return;
    }
    for (const auto& element : root->children) {
        Entry entry;
        if (!blank(element.text)) entry.text = element.text;
        for (const auto& [key, value] : element.attributes) entry.attributes.emplace(key, value);
        entries.push_back(std::move(entry));
    }
}

void Language::unloadStringsOfGroup(const std::string& group) {
    groups_.erase(group);
}

// The first entry with a matching `name` wins. An entry with blank text still returns its
// attributes but is noted as missing; an empty key returns at once, with nothing loaded or noted.
StringRecord Language::getString(const std::string& key, const std::string& group) {
    StringRecord record;
    if (key.empty()) return record;
    loadStringsOfGroup(group);
    bool found = false;
    for (const auto& entry : groups_[group]) {
        auto name = entry.attributes.find("name");
        if (name == entry.attributes.end() || name->second != key) continue;
        record.text = entry.text;
        record.attributes = entry.attributes;
        found = !entry.text.empty();
        break;
    }
    if (!found) noteMissing(group == "default" ? "text:" + key : "text:" + group + ":" + key);
    if (!found && config_.testMode) log_.out("WARNING: '" + key + "' requested but not found in xml !");
    return record;
}

}  // namespace common

// What messages and the trace quote from outside: names that are not UTF-8
// and tokens of megabytes.
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/trace.h"

namespace {

TEST(JsonQuote, EveryByteThatStartsNoUtf8SequenceBecomesTheReplacementCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain.png", "\"plain.png\""},
        {"\xc3\xa9t\xc3\xa9.png", "\"\xc3\xa9t\xc3\xa9.png\""},              // two-byte letters pass
        {"\xe2\x82\xac \xf0\x9f\x98\x80", "\"\xe2\x82\xac \xf0\x9f\x98\x80\""},  // three and four bytes
        {"a\xff" "b", "\"a\\ufffdb\""},                                        // never in UTF-8
        {"\x80", "\"\\ufffd\""},                                               // a continuation alone
        {"\xc3", "\"\\ufffd\""},                                               // cut at the end
        {"\xc3(", "\"\\ufffd(\""},                                             // cut before a letter
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},                                    // overlong '/'
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},                         // a surrogate
        {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},              // past U+10FFFF
        {"q\"\\\n\x01", "\"q\\\"\\\\\\n\\u0001\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(engine::jsonQuote(text), json) << json;
}

TEST(CutForMessage, AHugeTokenIsCutSayingHowLongItWas) {
    EXPECT_EQ(engine::cutForMessage("short"), "short");
    const std::string edge(engine::kMostQuoted, 'x');
    EXPECT_EQ(engine::cutForMessage(edge), edge);
    EXPECT_EQ(engine::cutForMessage(std::string(10 << 20, 'x')),
              std::string(engine::kMostQuoted, 'x') + "... (cut, 10485760 bytes in all)");
    // Not in the middle of a letter: "é" is two bytes.
    std::string letters;
    while (letters.size() < 300) letters += "\xc3\xa9";
    const std::string cut = engine::cutForMessage(letters, 201);
    EXPECT_EQ(cut.substr(0, cut.find("...")), letters.substr(0, 200));
}

}  // namespace

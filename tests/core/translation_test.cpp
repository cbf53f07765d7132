// Placeholders filled in a translated text: in order, or by number where a
// translation needs the values in another order.
#include "translation.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Filled, PutsEachValueWhereItsPlaceholderStands) {
    const struct {
        const char* text;
        const char* filled;
    } cases[] = {
        {"option %s needs %s", "option '--type' needs KEYS"},
        {"l'opzione %2$s manca a %1$s", "l'opzione KEYS manca a '--type'"},
        {"%1$s, %1$s and %2$s", "'--type', '--type' and KEYS"},
        // A value is put in as it is, whatever it holds.
        {"%s", "'--type'"},
        // Placeholders that name no value, and other percent signs, stay.
        {"%s %s %s", "'--type' KEYS %s"},
        {"%3$s %0$s %1$d 100% %", "%3$s %0$s %1$d 100% %"},
        {"ends in %1$", "ends in %1$"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Filled(c.text, {"'--type'", "KEYS"}), c.filled) << c.text;
    EXPECT_EQ(Filled("%2$s", {"%1$s", "%s"}), "%s");
    EXPECT_EQ(Filled("%s%s", {"%s", "b"}), "%sb");
}

}  // namespace
}  // namespace corvane

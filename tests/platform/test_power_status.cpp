/*
 * Builds small copies of the kernel's power supply tree in temporary folders and checks what
 * TSysfsPowerStatus::IsAcLineOnline concludes from them. Each supply is a folder with one-line
 * files for type, online, status and scope, which Write creates. A table covers mixes of adapters
 * and batteries; the other tests cover values that change between queries and supplies reached
 * through links.
 */
#include "linux/SysfsPowerStatus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {
struct TSupply {
    const char* Name;
    const char* Type;
    const char* Online; // null: no such file
    const char* Status;
    const char* Scope;
};

// An initializer_list only refers to its elements, so a case has to be initialised in place with
// braces, as the table does, for them to live as long as it.
struct TPowerCase {
    const char* What;
    std::initializer_list<TSupply> Supplies;
    bool Online;
};

// A null value makes no file, which is how an absent attribute is set up. A failed open ends only
// this helper, not the test that called it.
void Write(const QString& path, const char* value) {
    if (!value)
        return;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(value) + '\n');
}

TEST(PowerStatusTest, ReadsTheSuppliesTheKernelLists) {
    // An adapter's online value decides where there is one: with "0" the answer is false even if
    // the battery is not discharging. Without it the battery's status decides, so "Discharging"
    // gives false and "Full" true. A battery of scope "Device" does not count.
    const TPowerCase cases[] = {
        {"a desktop without supplies", {}, true},
        {"laptop on its adapter",
         {{"AC", "Mains", "1", nullptr, nullptr},
          {"BAT0", "Battery", nullptr, "Charging", nullptr}},
         true},
        {"laptop unplugged",
         {{"AC", "Mains", "0", nullptr, nullptr},
          {"BAT0", "Battery", nullptr, "Discharging", nullptr}},
         false},
        {"unplugged, battery full and idle",
         {{"AC", "Mains", "0", nullptr, nullptr},
          {"BAT0", "Battery", nullptr, "Not charging", nullptr}},
         false},
        {"charging through USB-C",
         {{"ucsi", "USB", "1", nullptr, nullptr},
          {"BAT0", "Battery", nullptr, "Charging", nullptr}},
         true},
        {"only the mouse has a battery",
         {{"hidpp_battery_0", "Battery", nullptr, "Discharging", "Device"}},
         true},
        {"a battery without an adapter entry, discharging",
         {{"BAT1", "Battery", nullptr, "Discharging", "System"}},
         false},
        {"a battery without an adapter entry, full",
         {{"BAT1", "Battery", nullptr, "Full", nullptr}},
         true},
        {"an adapter that tells nothing", {{"AC", "Mains", nullptr, nullptr, nullptr}}, true},
    };
    for (const TPowerCase& c : cases) {
        // A new root for each case keeps the supplies of one out of the next.
        QTemporaryDir root;
        for (const TSupply& supply : c.Supplies) {
            const QString folder = root.filePath(QLatin1String(supply.Name));
            ASSERT_TRUE(QDir().mkpath(folder));
            Write(folder + QStringLiteral("/type"), supply.Type);
            Write(folder + QStringLiteral("/online"), supply.Online);
            Write(folder + QStringLiteral("/status"), supply.Status);
            Write(folder + QStringLiteral("/scope"), supply.Scope);
        }
        EXPECT_EQ(TSysfsPowerStatus(root.path()).IsAcLineOnline(), c.Online) << c.What;
    }
}

TEST(PowerStatusTest, EveryQueryReadsTheValuesAgain) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("AC"))));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("BAT0"))));
    Write(root.filePath(QStringLiteral("AC/type")), "Mains");
    Write(root.filePath(QStringLiteral("BAT0/type")), "Battery");
    Write(root.filePath(QStringLiteral("BAT0/status")), "Discharging");
    const TSysfsPowerStatus power(root.path());
    // One object answers all three rounds, so a value kept from construction or from the first
    // query would fail at "0". Opening for writing truncates, so each round replaces the last
    // value.
    for (const char* online : {"1", "0", "1"}) {
        Write(root.filePath(QStringLiteral("AC/online")), online);
        EXPECT_EQ(power.IsAcLineOnline(), *online == '1') << online;
    }
    // The last value read was "1"; with the file gone, the discharging battery decides.
    ASSERT_TRUE(QFile::remove(root.filePath(QStringLiteral("AC/online"))));
    EXPECT_FALSE(power.IsAcLineOnline()) << "an adapter that no longer tells";
}

TEST(PowerStatusTest, SuppliesAreLinksToTheirDevices) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("devices/BAT0"))));
    Write(root.filePath(QStringLiteral("devices/BAT0/type")), "Battery");
    Write(root.filePath(QStringLiteral("devices/BAT0/status")), "Discharging");
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("class"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("devices/BAT0")),
                            root.filePath(QStringLiteral("class/BAT0"))));
    // A listing that skipped links would find no supply and answer true, as for a desktop. False
    // shows that the battery was reached through its link, while a missing folder counts as no
    // supplies.
    EXPECT_FALSE(TSysfsPowerStatus(root.filePath(QStringLiteral("class"))).IsAcLineOnline());
    EXPECT_TRUE(TSysfsPowerStatus(root.filePath(QStringLiteral("missing"))).IsAcLineOnline());
}
} // namespace

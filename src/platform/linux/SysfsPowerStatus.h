#pragma once

#include "PowerStatus.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// Reads the power supplies the kernel lists under /sys/class/power_supply.
class TSysfsPowerStatus final : public TPowerStatus {
public:
    // root: the folder of the supplies; tests hand in a tree of their own.
    explicit TSysfsPowerStatus(QString root = QStringLiteral("/sys/class/power_supply"));

    // On line when a mains or USB supply is; off line when a system battery discharges, or
    // when a mains supply reports off line beside a system battery. Without a system battery
    // (a desktop, a battery only in the mouse), or when nothing tells, on line.
    bool IsAcLineOnline() const override;

private:
    struct TSupply {
        bool IsLine = false;  // a mains or USB supply, else a system battery
        QByteArray ValueFile; // its "online" or "status"
    };
    // Asked at every tick: the list of supplies and their kinds are read again only now and
    // then (a USB charger comes and goes), their values every time, without allocating.
    void ListSupplies() const;

    QString m_root;
    mutable QList<TSupply> m_supplies;
    mutable std::optional<std::chrono::steady_clock::time_point> m_listed;
};

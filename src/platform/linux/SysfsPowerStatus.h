#pragma once

#include "PowerStatus.h"

#include <QString>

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
    QString m_root;
};

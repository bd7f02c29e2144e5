/*
 * Declares a bus adaptor whose single method hands a widget's object name to a stored function.
 */
#pragma once

#include "TestProbe.h"

#include <QDBusAbstractAdaptor>

class TTestProbeAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tapestrymix.TestProbe")
public:
    TTestProbeAdaptor(QObject* object, TWidgetDescriber describe);

public slots:
    QString Widget(const QString& objectName);

private:
    TWidgetDescriber m_describe;
};

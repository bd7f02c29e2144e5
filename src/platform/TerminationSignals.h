#pragma once

#include <QObject>

// Turns SIGTERM, SIGHUP and SIGINT into a Qt signal on the user-interface thread.
class TTerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    ~TTerminationSignals() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void OnReadable();
    class QSocketNotifier* m_notifier = nullptr;
};

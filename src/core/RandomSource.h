#pragma once

#include <QtGlobal>

// Where random picture choices come from; tests give a scripted one.
class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    virtual qint32 GetRandom() = 0;
};

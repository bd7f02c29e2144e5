#pragma once

#include "RandomSource.h"

#include <deque>
#include <initializer_list>

// Hands out the scripted numbers, then zeros, and counts the draws.
class TScriptedRandom final : public TRandomSource {
public:
    explicit TScriptedRandom(std::initializer_list<qint32> values) : m_values(values) {}
    qint32 GetRandom() override {
        ++draws;
        if (m_values.empty())
            return 0;
        const qint32 value = m_values.front();
        m_values.pop_front();
        return value;
    }
    int draws = 0;

private:
    std::deque<qint32> m_values;
};

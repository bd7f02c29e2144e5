#pragma once

#include "LargeMemory.h"

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// An array of plain values in fixed chunks that never move: growing it copies nothing and
// touches each page once, and an element is found with a shift and a mask. Chunks after the
// first are huge pages (2 MiB of values by default); the first is filled page by page, so a
// short array stays small.
template <class T, int ChunkBits = 21 - std::bit_width(sizeof(T) - 1)> class TChunkedArray {
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr qsizetype ChunkSize = qsizetype(1) << ChunkBits;

public:
    TChunkedArray() = default;
    TChunkedArray(const TChunkedArray& other) { *this = other; }
    TChunkedArray& operator=(const TChunkedArray& other) {
        if (this == &other)
            return *this;
        Clear();
        for (qsizetype i = 0; i < other.m_size; i += ChunkSize) {
            AddChunk();
            std::copy_n(other.m_chunks[Chunk(i)].get(), std::min(ChunkSize, other.m_size - i),
                        m_chunks.back().get());
        }
        m_size = other.m_size;
        return *this;
    }
    TChunkedArray(TChunkedArray&& other) noexcept
        : m_chunks(std::move(other.m_chunks)), m_size(std::exchange(other.m_size, 0)) {}
    TChunkedArray& operator=(TChunkedArray&& other) noexcept {
        m_chunks = std::move(other.m_chunks);
        m_size = std::exchange(other.m_size, 0);
        return *this;
    }

    qsizetype Size() const { return m_size; }
    const T& operator[](qsizetype i) const { return m_chunks[Chunk(i)][Offset(i)]; }
    T& operator[](qsizetype i) { return m_chunks[Chunk(i)][Offset(i)]; }

    void Append(const T& value) {
        if (Chunk(m_size) == m_chunks.size())
            AddChunk();
        (*this)[m_size++] = value;
    }
    void RemoveAt(qsizetype i) {
        for (; i + 1 < m_size; ++i)
            (*this)[i] = (*this)[i + 1];
        Truncate(m_size - 1);
    }
    // Keeps the first n values.
    void Truncate(qsizetype n) {
        m_size = std::min(m_size, n);
        m_chunks.resize(Chunk(m_size + ChunkSize - 1));
    }
    void Clear() {
        m_chunks.clear();
        m_size = 0;
    }
    void Squeeze() { m_chunks.shrink_to_fit(); }

private:
    static std::size_t Chunk(qsizetype i) { return static_cast<std::size_t>(i >> ChunkBits); }
    static std::size_t Offset(qsizetype i) { return static_cast<std::size_t>(i & (ChunkSize - 1)); }
    void AddChunk() {
        m_chunks.push_back(
            std::make_unique_for_overwrite<T[]>(static_cast<std::size_t>(ChunkSize)));
    }

    std::vector<std::unique_ptr<T[]>> m_chunks;
    qsizetype m_size = 0;
};

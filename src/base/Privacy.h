// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

class QByteArray;
class QString;

// Keeps the password out of core dumps and away from other processes of the same user
// (ptrace, /proc/<pid>/mem). Does nothing where the platform offers no such switch.
void markProcessPrivate();

// Runs `call` with the process open to other processes of the same user, as it is before
// markProcessPrivate, and makes it private again as soon as the call returns. For a caller
// that must identify us through /proc/<pid> (the desktop's portal) and only at start, before
// any secret exists: the second and every later call runs private. True when it was open.
bool runOnceOpenToUser(const std::function<void()>& call);

// Overwrites the text's whole buffer, the unused capacity included, and leaves it empty. A
// buffer still shared with other copies cannot be wiped from here: it is only released.
void secureClear(QString& text);
void secureClear(QByteArray& bytes);

// Overwrites size bytes from data in a way the compiler may not leave out.
void secureWipe(void* data, std::size_t size);

// Overwrites the whole buffer, the unused capacity included, and leaves it empty. Only what the
// buffer holds now is reached: a copy that growing it left behind is not. So a buffer for a
// secret is reserved to its final size before it is filled.
template <typename T> void secureClear(std::vector<T>& values)
{
    static_assert(std::is_trivially_destructible_v<T>, "only plain values can be overwritten");
    secureWipe(values.data(), values.capacity() * sizeof(T));
    values.clear();
}

template <typename Char> void secureClear(std::basic_string<Char>& text)
{
    secureWipe(text.data(), (text.capacity() + 1) * sizeof(Char)); // and the terminating zero
    text.clear();
}

// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/KeySender.h"

#include <QTest>

#include <vector>

namespace {

// Records every key and remap; the target holds the focus for the first `focusedAsks` times it
// is asked, then another window has it.
class FakeOutput : public KeyOutput
{
public:
    bool targetHoldsFocus() override { return asks++ < focusedAsks; }
    void remap(unsigned keycode, Keysym keysym) override { remaps.push_back({keycode, keysym}); }
    void press(const PlannedKey& key) override { keys.push_back(key.keycode); }

    int focusedAsks = 0;
    int asks = 0;
    std::vector<std::pair<unsigned, Keysym>> remaps;
    std::vector<unsigned> keys;
};

// "aébüc" with one spare key (200): é and ü need it in turn, so three batches go out.
KeyPlan threeBatches()
{
    KeyPlan plan;
    plan.typeable = true;
    plan.batches = {{{{200, 0xe9}}, {{38, false}, {200, false}}},
                    {{{200, 0xfc}}, {{56, false}, {200, false}}},
                    {{}, {{54, false}}}};
    return plan;
}

} // namespace

class TestKeySender : public QObject
{
    Q_OBJECT

private slots:
    // Whenever the focus goes, the rest of the password stays with us: no key, no remap of a
    // spare key for a batch that did not go out, and the count says how far it came.
    void sendsOnlyWhileTheTargetHoldsTheFocus_data()
    {
        QTest::addColumn<int>("focusedAsks");
        QTest::addColumn<std::vector<unsigned>>("keys");
        QTest::addColumn<int>("remaps");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("finished");
        QTest::addRow("gone before the first key")
            << 0 << std::vector<unsigned>{} << 0 << 1 << false;
        QTest::addRow("gone after the first batch")
            << 1 << std::vector<unsigned>{38, 200} << 1 << 2 << false;
        QTest::addRow("gone before the last batch")
            << 2 << std::vector<unsigned>{38, 200, 56, 200} << 2 << 3 << false;
        QTest::addRow("held throughout")
            << 3 << std::vector<unsigned>{38, 200, 56, 200, 54} << 2 << 3 << true;
    }

    void sendsOnlyWhileTheTargetHoldsTheFocus()
    {
        QFETCH(int, focusedAsks);
        QFETCH(std::vector<unsigned>, keys);
        QFETCH(int, remaps);
        QFETCH(int, steps);
        QFETCH(bool, finished);
        const KeyPlan plan = threeBatches();
        FakeOutput output;
        output.focusedAsks = focusedAsks;
        KeySender sender(output);
        sender.begin(plan);

        KeySender::Step step = KeySender::Step::Sent;
        int taken = 0;
        while (step == KeySender::Step::Sent) {
            step = sender.sendNextBatch();
            ++taken;
        }
        QCOMPARE(step, finished ? KeySender::Step::Finished : KeySender::Step::FocusLost);
        QCOMPARE(taken, steps);
        // Asked before every batch, never once for all.
        QCOMPARE(output.asks, steps);
        QCOMPARE(output.keys, keys);
        QCOMPARE(int(output.remaps.size()), remaps);
        QCOMPARE(sender.charactersSent(), keys.size());
    }

    // Once reset (the delivery ended or was given up), nothing more goes out.
    void sendsNothingAfterReset()
    {
        const KeyPlan plan = threeBatches();
        FakeOutput output;
        output.focusedAsks = 3;
        KeySender sender(output);
        sender.begin(plan);
        QCOMPARE(sender.sendNextBatch(), KeySender::Step::Sent);
        sender.reset();
        QCOMPARE(sender.sendNextBatch(), KeySender::Step::Finished);
        QCOMPARE(output.keys.size(), std::size_t(2));
        QCOMPARE(sender.charactersSent(), std::size_t(0));
    }
};

QTEST_APPLESS_MAIN(TestKeySender)
#include "TestKeySender.moc"

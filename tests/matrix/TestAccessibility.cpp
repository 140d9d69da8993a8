// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "delivery/PasswordDialog.h"
#include "matrix/AboutDialog.h"
#include "matrix/MatrixDialog.h"
#include "password/SymbolSetDialog.h"
#include "support/IsolatedTest.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Every interface below root, root first.
QList<QAccessibleInterface*> treeOf(QAccessibleInterface* root)
{
    // Walks the tree breadth-first: the list grows as children are appended, and the index loop
    // re-reads its size each pass, so every level is visited; children that come back null are
    // skipped.
    QList<QAccessibleInterface*> all{root};
    for (int i = 0; i < all.size(); ++i) {
        for (int c = 0; c < all[i]->childCount(); ++c) {
            if (QAccessibleInterface* child = all[i]->child(c))
                all << child;
        }
    }
    return all;
}

// Returns the first match in breadth-first order, so the shallowest interface with that role, or
// nullptr when none has it.
QAccessibleInterface* firstWithRole(QWidget& window, QAccessible::Role role)
{
    for (QAccessibleInterface* each : treeOf(QAccessible::queryAccessibleInterface(&window))) {
        if (each->role() == role)
            return each;
    }
    return nullptr;
}

// Each key goes to whatever holds the focus at that moment, so a key that moves the focus changes
// where the next one lands.
void pressKeys(std::initializer_list<Qt::Key> keys)
{
    for (Qt::Key key : keys)
        QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // The strength meter reads as a text: the score and its word, the guesses and the times
    // to find the picture in its description.
    void strengthMeterIsReadAsText()
    {
        MatrixDialog dialog;
        dialog.show();
        dialog.resize(400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Keeps the last interface whose name starts with the prefix; QVERIFY fails if there is
        // none.
        QAccessibleInterface* meter = nullptr;
        for (QAccessibleInterface* each : treeOf(QAccessible::queryAccessibleInterface(&dialog))) {
            if (each->text(QAccessible::Name).startsWith(QLatin1String("Picture strength")))
                meter = each;
        }
        QVERIFY(meter);
        QCOMPARE(meter->role(), QAccessible::StaticText);
        QCOMPARE(meter->text(QAccessible::Name),
                 QStringLiteral("Picture strength: 0 of 4 too guessable"));
        QVERIFY(meter->text(QAccessible::Description)
                    .contains(QStringLiteral("Offline, fast hash (10¹⁰ per second)")));
    }

    void gridIsATableOfCellsNamedByTheirIcons()
    {
        MatrixDialog dialog;
        dialog.show();
        dialog.resize(400, 300);
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        // At 400 x 300 the grid holds 8 columns by 5 rows of 50 x 50 cells, so the table reports
        // 40 children.
        QAccessibleInterface* table = firstWithRole(dialog, QAccessible::Table);
        QVERIFY(table);
        QVERIFY(!table->text(QAccessible::Name).isEmpty());
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->columnCount(), 8);
        QCOMPARE(cells->rowCount(), 5);
        QCOMPARE(table->childCount(), 40);

        // The cell in the third column of the second row.
        QAccessibleInterface* cell = cells->cellAt(1, 2);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("sun"));
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 2);
        // Children run row by row: row 1, column 2 is child 1 * 8 + 2 = 10.
        QCOMPARE(table->child(10), cell);
        QCOMPARE(table->indexOfChild(cell), 10);
        // Column 2 and row 1 at 50 pixels a cell put its top-left at (100, 50); (125, 75) is its
        // middle.
        QCOMPARE(cell->rect(), QRect(dialog.mapToGlobal(QPoint(100, 50)), QSize(50, 50)));
        QCOMPARE(table->childAt(dialog.mapToGlobal(QPoint(125, 75)).x(),
                                dialog.mapToGlobal(QPoint(125, 75)).y()),
                 cell);
        QVERIFY(!cell->state().focused);

        // The keyboard's cursor is the focused cell; a step renames it.
        pressKeys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Space});
        // Right, Right and Down bring the cursor to (2, 1), and the two Spaces step that cell
        // twice, so its name changes from "sun" to "key".
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("key"));
        QVERIFY(cell->state().focused);
        QCOMPARE(table->focusChild(), cell);
        QCOMPARE(cells->selectedCells(), QList<QAccessibleInterface*>{cell});

        // A click renames as a key does; "press" steps as a click does.
        QTest::mouseClick(&dialog, Qt::RightButton, {}, QPoint(125, 75));
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("moon"));
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("key"));
        QTest::keyClick(&dialog, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("moon"));

        // A smaller window, a smaller table; the cells it keeps keep their icons.
        dialog.resize(150, 150);
        QCOMPARE(cells->columnCount(), 3);
        QCOMPARE(cells->rowCount(), 2);
        QCOMPARE(table->childCount(), 6);
        QCOMPARE(cells->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral("moon"));
        QVERIFY(!cells->cellAt(1, 3));
    }

    void everyButtonIsNamed()
    {
        // Each window is built but never shown; only its accessibility tree is read.
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.push_back(std::make_unique<MatrixDialog>());
        windows.push_back(std::make_unique<PasswordDialog>(nullptr, QStringLiteral("Pw-42")));
        windows.push_back(std::make_unique<AboutDialog>());
        windows.push_back(std::make_unique<SymbolSetDialog>());
        for (const auto& window : windows) {
            const QString where = QLatin1String(window->metaObject()->className());
            int buttons = 0;
            for (QAccessibleInterface* each :
                 treeOf(QAccessible::queryAccessibleInterface(window.get()))) {
                if (each->role() != QAccessible::Button)
                    continue;
                ++buttons;
                QVERIFY2(!each->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(where));
            }
            // At least two buttons are required, so a window whose buttons expose no Button role
            // cannot pass with nothing checked.
            QVERIFY2(buttons >= 2, qPrintable(where));
        }
    }

    void passwordIsHiddenUntilShown()
    {
        const QString password = QStringLiteral("Pw-9Xq#7");
        PasswordDialog dialog(nullptr, password);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Checks the name, description, value and help text of every interface in the dialog for
        // the secret.
        const auto anyTextHolds = [&dialog](const QString& secret) {
            for (QAccessibleInterface* each :
                 treeOf(QAccessible::queryAccessibleInterface(&dialog))) {
                for (QAccessible::Text type : {QAccessible::Name, QAccessible::Description,
                                               QAccessible::Value, QAccessible::Help}) {
                    if (each->text(type).contains(secret))
                        return true;
                }
            }
            return false;
        };
        // Before Show is pressed no accessible text may carry the password.
        QVERIFY(!anyTextHolds(password));
        auto* show = dialog.findChild<QPushButton*>(QStringLiteral("showButton"));
        QTest::mouseClick(show, Qt::LeftButton);
        // After the click the show button's own name is the password itself.
        QCOMPARE(QAccessible::queryAccessibleInterface(show)->text(QAccessible::Name), password);
    }
};

int main(int argc, char** argv)
{
    // Runs the test class through the shared helper from support/IsolatedTest.h, which takes the
    // command-line arguments.
    return runWithGlyphlockApp<TestAccessibility>(argc, argv);
}

#include "TestAccessibility.moc"

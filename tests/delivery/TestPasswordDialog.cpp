// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordingPlatform.h"
#include "delivery/DeliveryController.h"
#include "delivery/DragArea.h"
#include "delivery/PasswordDialog.h"
#include "delivery/SecretClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

const QString kPassword = QStringLiteral("aZ9!@#$%^&*()-=+_[]{}|:;',.<>?~ é");
// The password mixes ASCII punctuation, a space and a letter outside ASCII, so the checks on the
// shown text, the clipboard text, its UTF-8 bytes and the typed text all cover characters of more
// than one kind.
const QRect kEditorRect(600, 500, 200, 100);
// The point lies inside kEditorRect (650 is within 600..799 and 550 within 500..599) and outside
// the main window, which spans 60..459 by 70..369.
const QPoint kInEditor(650, 550);

// A main window with the password dialog over it, the dialog on a recording backend.
struct Fixture
{
    // With available false the dialog gets a bare DeliveryPlatform and no recording, so platform
    // stays null and no windows are registered; tests of picking and typing use the default.
    explicit Fixture(bool available = true)
    {
        // Modal, as the program runs its main window.
        mainWindow.setWindowModality(Qt::ApplicationModal);
        // The geometry is set before showing so later tests can compare it with the geometry after
        // a pick and see it restored.
        mainWindow.setGeometry(60, 70, 400, 300);
        mainWindow.show();
        if (available) {
            // The dialog takes ownership of the platform, while the fixture keeps the raw
            // recording pointer to read what that platform was asked to do.
            auto made = RecordingPlatform::make();
            platform = made.recording;
            dialog =
                std::make_unique<PasswordDialog>(&mainWindow, kPassword, std::move(made.platform));
        } else {
            dialog = std::make_unique<PasswordDialog>(&mainWindow, kPassword,
                                                      std::make_unique<DeliveryPlatform>());
        }
        // The dialog is shown before windows are registered, so frameGeometry below is that of the
        // shown window.
        dialog->show();
        if (platform) {
            // The recording mirrors the real windows: the main window as a top-level and the
            // dialog owned by it. The picker can then recognise both as this program's own and
            // refuse them.
            platform->addWindow({WindowId(mainWindow.winId()), mainWindow.geometry(), "Main", 0});
            platform->addWindow({WindowId(dialog->winId()), dialog->frameGeometry(), "Dialog",
                                 WindowId(mainWindow.winId())});
            // The last framed window is remembered across dialogs: a new editor each time.
            static WindowId nextEditor = 0x4000001;
            // The first fixture registers 0x4000001, the next 0x4000002, and so on through the
            // run.
            editor = nextEditor++;
            platform->addWindow({editor, kEditorRect, "Editor", 0});
        }
    }

    // Finds a dialog child by type and object name; the result is null when no such child exists,
    // and callers dereference it without a check.
    template <typename T> T* child(const char* name) { return dialog->findChild<T*>(name); }
    DragArea* dragArea() { return child<DragArea>("dragArea"); }

    // A left press at (5,5) inside the drag area starts a pick when a backend is present; without
    // one it is expected to do nothing.
    void press() { QTest::mousePress(dragArea(), Qt::LeftButton, {}, QPoint(5, 5)); }
    void moveTo(const QPoint& global)
    {
        // The real cursor is moved too, so that release can later read the same point back from
        // QCursor::pos.
        QCursor::setPos(global);
        // The move goes straight to the dialog with the left button held, since during a pick the
        // dialog holds the mouse grab. Its local position is mapped from the global point.
        QMouseEvent move(QEvent::MouseMove, dialog->mapFromGlobal(QPointF(global)), QPointF(global),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &move);
    }
    void release()
    {
        // The release happens wherever the cursor was last put, so it follows the last moveTo;
        // without a move it uses the cursor's current position.
        const QPointF global = QCursor::pos();
        QMouseEvent up(QEvent::MouseButtonRelease, dialog->mapFromGlobal(global), global,
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &up);
    }
    // Visibility is read from the native window handle, whose state a pick hides and restores.
    bool mainWindowShown() { return mainWindow.windowHandle()->isVisible(); }

    // Declared before dialog so that it outlives it: members are destroyed in reverse order, so
    // the dialog built over this window is released first.
    QDialog mainWindow;
    // Null when the fixture is built without a backend; otherwise it points at the platform the
    // dialog owns.
    RecordingPlatform* platform = nullptr;
    WindowId editor = 0;
    std::unique_ptr<PasswordDialog> dialog;
};

// Counts the keys and clicks that reach a widget.
struct InputCounter : QObject
{
    // Counts without consuming: returning false lets each event go on, so the count only shows
    // whether keys and clicks reached the filtered object. ShortcutOverride is counted because a
    // key press is offered as a shortcut check before it arrives as a KeyPress.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
    int count = 0;
};

} // namespace

class TestPasswordDialog : public QObject
{
    Q_OBJECT

private slots:
    void opensWithThePasswordHidden()
    {
        Fixture fixture;
        QCOMPARE(fixture.dialog->windowTitle(), "Glyphlock");
        auto* show = fixture.child<QPushButton>("showButton");
        QCOMPARE(show->text(), "Show Generated Password");
        QCOMPARE(fixture.dialog->focusWidget(), show);
        // The ToolTip help event is sent directly, so the tooltip label appears without a hover
        // delay. It is then looked up as a child of the button.
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), show->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(show, &hover);
        auto* tip = show->findChild<QLabel*>(QStringLiteral("imageButtonTooltip"));
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->text(), "If there're illegal characters in the password, config the "
                              "character set by system menu \"Configure...\" or \"Config\" "
                              "button on \"About\" dialog box");
        QCOMPARE(fixture.dragArea()->text(),
                 "Input password automatically:\nClick in this area, keep the mouse button "
                 "pressed, move the cursor to the password input box, then release the mouse "
                 "button.");
        // Before Show is clicked, no widget's text property may contain the password; widgets
        // without that property give an empty string and pass.
        for (const QWidget* widget : fixture.dialog->findChildren<QWidget*>())
            QVERIFY(!widget->property("text").toString().contains(kPassword));

        QTest::mouseClick(show, Qt::LeftButton);
        QCOMPARE(show->text(), kPassword);
        // A second click leaves the password showing.
        QTest::mouseClick(show, Qt::LeftButton);
        QCOMPARE(show->text(), kPassword);
    }

    void copyMarksThePasswordSecret()
    {
        Fixture fixture;
        // Clearing first makes sure the data read below came from the copy button.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(fixture.child<QPushButton>("copyButton"), Qt::LeftButton);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), kPassword);
        // Besides plain text, the copy sets two more formats: the password's UTF-8 bytes and a
        // hint whose value is the bytes "secret".
        QCOMPARE(data->data(SecretClipboard::kUtf8TextFormat), kPassword.toUtf8());
        QCOMPARE(data->data(SecretClipboard::kPasswordHintFormat), QByteArray("secret"));
        // Copying leaves the dialog open.
        QVERIFY(fixture.dialog->isVisible());
    }

    void endings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("exitRequested");
        // The how column is either a button's object name or one of the two words handled
        // separately, escape and closeBox; only Exit accepts and requests exit.
        QTest::addRow("Close") << "closeButton" << int(QDialog::Rejected) << false;
        QTest::addRow("Escape") << "escape" << int(QDialog::Rejected) << false;
        QTest::addRow("close box") << "closeBox" << int(QDialog::Rejected) << false;
        QTest::addRow("Exit") << "exitButton" << int(QDialog::Accepted) << true;
    }

    void endings()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        QFETCH(bool, exitRequested);
        Fixture fixture;
        // Escape is sent to the dialog as a key, closeBox calls close() as a window's close box
        // does, and any other value is looked up as a button's object name.
        if (how == "escape")
            QTest::keyClick(fixture.dialog.get(), Qt::Key_Escape);
        else if (how == "closeBox")
            fixture.dialog->close();
        else
            QTest::mouseClick(fixture.child<QPushButton>(how.toLatin1()), Qt::LeftButton);
        QVERIFY(!fixture.dialog->isVisible());
        QCOMPARE(fixture.dialog->result(), result);
        QCOMPARE(fixture.dialog->exitRequested(), exitRequested);
        // The main window stays shown whichever way the dialog ended.
        QVERIFY(fixture.mainWindow.isVisible());
    }

    void pickTypesIntoTheChosenWindow()
    {
        Fixture fixture;
        // The normal geometry is taken before maximizing, so the test can check that a pick brings
        // the main window back unmaximized at that size, not merely shown.
        const QRect normal = fixture.mainWindow.geometry();
        fixture.mainWindow.showMaximized();
        fixture.press();
        QVERIFY(fixture.dialog->isPicking());
        // During the pick the dialog grabs the mouse, so it gets the moves and the release outside
        // its own area; the main window is hidden while the dialog stays shown.
        QCOMPARE(QWidget::mouseGrabber(), fixture.dialog.get());
        QVERIFY(!fixture.mainWindowShown());
        QVERIFY(fixture.dialog->isVisible());

        fixture.moveTo(kInEditor);
        QCOMPARE(fixture.platform->frameShownOn, fixture.editor);
        // The expected text pads the handle to 8 hex digits, so 0x4000001 reads 0x04000001, and
        // uses a plain newline. The handle has no hex letters, so the lower case produced by arg
        // matches.
        const QString editorText = QStringLiteral("Window Handle:0x%1.\nClass Name:Editor.")
                                       .arg(fixture.editor, 8, 16, QLatin1Char('0'));
        QCOMPARE(fixture.dragArea()->text(), editorText);
        fixture.release();

        // The release ends the pick: the frame is hidden (id 0) and the grab released.
        QVERIFY(!fixture.dialog->isPicking());
        QCOMPARE(fixture.platform->frameShownOn, WindowId(0));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        // The typing happens later, not during the release, so QTRY_COMPARE polls until one entry
        // is recorded.
        QTRY_COMPARE(fixture.platform->typed.size(), 1);
        QCOMPARE(fixture.platform->typed[0].target, fixture.editor);
        // The password goes to the framed window at the release point.
        QCOMPARE(fixture.platform->typed[0].at, kInEditor);
        QCOMPARE(fixture.platform->typed[0].text, kPassword);
        QVERIFY(fixture.mainWindowShown());
        // The main window returns with no maximized state and its earlier normal geometry.
        QCOMPARE(fixture.mainWindow.windowHandle()->windowStates(), Qt::WindowNoState);
        QCOMPARE(fixture.mainWindow.geometry(), normal);
        // After the pick, the drag area keeps the description of the last framed window.
        QCOMPARE(fixture.dragArea()->text(), editorText);
    }

    // Delivered or not, the password dialog stays in charge after a pick: the main window
    // comes back where it was, but keys and clicks meant for it go nowhere until the dialog
    // has gone; the dialog's own keys keep their meaning.
    void staysModalAfterAPick_data()
    {
        QTest::addColumn<bool>("typed");
        // The typed row moves onto the editor before the release. The other row releases at the
        // press point, where nothing is framed, so nothing is delivered.
        QTest::addRow("typed") << true;
        QTest::addRow("nothing framed") << false;
    }

    void staysModalAfterAPick()
    {
        QFETCH(bool, typed);
        Fixture fixture;
        const QRect before = fixture.mainWindow.geometry();
        fixture.press();
        if (typed)
            fixture.moveTo(kInEditor);
        fixture.release();
        // With zero entries expected, the comparison passes at once.
        QTRY_COMPARE(fixture.platform->typed.size(), typed ? 1 : 0);
        QVERIFY(fixture.mainWindowShown());
        QCOMPARE(fixture.mainWindow.geometry(), before);
        // A window manager that focuses every window it maps must not give the main window
        // the focus (the toolkit would pass it on to the dialog, away from the target).
        const QList<WindowId> mainOnly{WindowId(fixture.mainWindow.winId())};
        QCOMPARE(fixture.platform->unfocusable, mainOnly);

        // The filter watches the main window and never consumes events, so any nonzero count means
        // input reached it.
        InputCounter counter;
        fixture.mainWindow.installEventFilter(&counter);
        QWindow* mainWindow = fixture.mainWindow.windowHandle();
        // Input is simulated at the native window, the path real input takes, so the application's
        // modal handling applies to it.
        QTest::keyClick(mainWindow, Qt::Key_Escape);
        QTest::keyClick(mainWindow, Qt::Key_Return);
        QTest::mouseClick(mainWindow, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(counter.count, 0);
        QVERIFY(fixture.mainWindowShown());
        QVERIFY(fixture.dialog->isVisible());

        // Escape on the dialog still closes it, and closing it empties the unfocusable list.
        QTest::keyClick(fixture.dialog->windowHandle(), Qt::Key_Escape);
        QVERIFY(!fixture.dialog->isVisible());
        QVERIFY(fixture.mainWindowShown());
        QVERIFY(fixture.platform->unfocusable.isEmpty());
    }

    void releaseAwayFromTheFramedWindowTypesNothing()
    {
        Fixture fixture;
        fixture.press();
        fixture.moveTo(kInEditor);
        // After framing the editor, the pointer moves to the dialog's centre; the frame stays on
        // the editor, since the program's own windows are refused.
        fixture.moveTo(fixture.dialog->frameGeometry().center());
        QCOMPARE(fixture.platform->frameShownOn, fixture.editor);
        // The release is over the dialog, not the framed window, so nothing is delivered.
        fixture.release();
        QVERIFY(fixture.mainWindowShown());
        // Past the moment typing would start.
        QTest::qWait(3 * DeliveryController::kDeliveryDelayMs);
        QVERIFY(fixture.platform->typed.isEmpty());
    }

    void escapeDuringAPickLeavesNothingBehind()
    {
        Fixture fixture;
        fixture.press();
        // (610,510) lies just inside kEditorRect's top-left corner at (600,500).
        fixture.moveTo(QPoint(610, 510));
        QCOMPARE(fixture.platform->frameShownOn, fixture.editor);
        // Escape during the pick must also end it: the frame hidden, the grab released and the
        // main window shown again.
        QTest::keyClick(fixture.dialog.get(), Qt::Key_Escape);
        QVERIFY(!fixture.dialog->isVisible());
        QVERIFY(!fixture.dialog->isPicking());
        QCOMPARE(fixture.platform->frameShownOn, WindowId(0));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QVERIFY(fixture.mainWindowShown());
        QVERIFY(fixture.mainWindow.isVisible());
        // Past the moment typing would start.
        QTest::qWait(3 * DeliveryController::kDeliveryDelayMs);
        QVERIFY(fixture.platform->typed.isEmpty());
    }

    void withoutABackendThereIsNoPick()
    {
        Fixture fixture(false);
        // The not-available text has CRLF line breaks; the drag area shows them as plain newlines.
        QCOMPARE(fixture.dragArea()->text(),
                 QString(DeliveryController::kNotAvailableText).replace("\r\n", "\n"));
        // Without a backend the press starts no pick, takes no grab and leaves the main window
        // shown.
        fixture.press();
        QVERIFY(!fixture.dialog->isPicking());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QVERIFY(fixture.mainWindowShown());
    }
};

// QTEST_MAIN makes a full QApplication, which the widget tests need.
QTEST_MAIN(TestPasswordDialog)
#include "TestPasswordDialog.moc"

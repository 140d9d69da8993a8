// SPDX-FileCopyrightText: 2026 Tamsk
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../delivery/RecordingPlatform.h"
#include "app/GlyphlockApp.h"
#include "delivery/PasswordDialog.h"
#include "matrix/AboutDialog.h"
#include "matrix/MatrixDialog.h"
#include "matrix/StrengthMeter.h"
#include "password/SymbolSetDialog.h"
#include "support/IsolatedTest.h"
#include "widgets/DialogUnits.h"
#include "widgets/FitToText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>

#include <memory>

namespace {

// Gives a short name for failure messages: the first 40 characters of a label, a button's text, or
// otherwise the object name, which may be empty.
QString describe(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text().left(40);
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return control->objectName();
}

// Every control of `container` lies inside it without overlapping another, and its text has
// the room it needs: nothing is cut off.
void checkPlacement(QWidget* container)
{
    QList<QWidget*> controls;
    // Only direct children are inspected, and top-level windows and hidden controls are skipped;
    // controls nested deeper are checked through their container only.
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden())
            continue;
        // A child's geometry is in the container's coordinates, so containment in rect() means no
        // edge sticks out.
        QVERIFY2(container->rect().contains(child->geometry()), qPrintable(describe(child)));
        // textShortfall is null when the text fits; otherwise its width and height are the extra
        // room needed, and both are reported in the message.
        QVERIFY2(textShortfall(child).isNull(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3 more")
                                .arg(describe(child))
                                .arg(textShortfall(child).width())
                                .arg(textShortfall(child).height())));
        // A group box's title must be strictly narrower than the box, and the box is left out of
        // the pairwise overlap check below.
        if (auto* group = qobject_cast<QGroupBox*>(child)) {
            QVERIFY2(group->fontMetrics().horizontalAdvance(group->title()) < group->width(),
                     qPrintable(group->title()));
            continue;
        }
        controls << child;
    }
    // Each pair is compared once (i < j); edges that only touch pass, since QRect::intersects
    // needs a shared area.
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(describe(controls[i]) + " / " + describe(controls[j])));
        }
    }
}

void removeTranslations()
{
    // Only translators parented to the application are found, removed from the lookup and deleted,
    // so the next test starts in the English source texts.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

struct FontGuard
{
    // The font is set to the given family at 9 points for the guard's lifetime. previous is
    // initialized before this body runs, so it holds the font in effect before the change, and the
    // destructor restores it.
    explicit FontGuard(const QString& family) { QApplication::setFont(QFont(family, 9)); }
    ~FontGuard() { QApplication::setFont(previous); }
    const QFont previous = QApplication::font();
};

// The dialogs as a user opens them, over a main window on the laptop screen.
std::unique_ptr<QDialog> openDialog(const QString& which, QWidget* owner)
{
    if (which == QLatin1String("about"))
        return std::make_unique<AboutDialog>(owner);
    if (which == QLatin1String("config"))
        return std::make_unique<SymbolSetDialog>(owner);
    // The two password rows differ only in the gesture given to the recording backend: "password,
    // drag" drags to a window, and any other name that reaches here arms and then focuses.
    const auto gesture =
        which == QLatin1String("password, drag") ? Gesture::DragToWindow : Gesture::ArmThenFocus;
    return std::make_unique<PasswordDialog>(owner, QStringLiteral("aZ9!@#$%"),
                                            std::move(RecordingPlatform::make(gesture).platform));
}

// These are the row names the data functions combine; openDialog maps each one to a dialog.
const char* const kDialogs[] = {"about", "config", "password, drag", "password, arm"};

} // namespace

class TestTranslatedDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Translators a test installed are removed after it, so the next row starts untranslated.
    void cleanup() { removeTranslations(); }

    // The user's first language with a catalogue wins; Qt's own texts (standard buttons, a
    // line edit's menu) follow ours; anything else is English, exactly as written.
    void speaksTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("tips");
        QTest::addColumn<QString>("cancel");
        const QString english = QStringLiteral("Tips");
        QTest::addRow("German") << "de_DE" << QStringList{"glyphlock_de", "qtbase_de_DE"} << "Tipps"
                                << "Abbrechen";
        // Austrian German has no catalogue of its own and gets the German one along with the
        // toolkit's de_DE texts. Locales without any catalogue install nothing and keep the
        // English source.
        QTest::addRow("Austrian German")
            << "de_AT" << QStringList{"glyphlock_de", "qtbase_de_DE"} << "Tipps"
            << "Abbrechen";
        QTest::addRow("Chinese") << "zh_CN" << QStringList{"glyphlock_zh_CN", "qtbase_zh_CN"}
                                 << QString::fromUtf8("提示") << QString::fromUtf8("取消");
        QTest::addRow("C") << "C" << QStringList() << english << "Cancel";
        QTest::addRow("English") << "en_US" << QStringList() << english << "Cancel";
        QTest::addRow("French, none") << "fr_FR" << QStringList() << english << "Cancel";
    }

    void speaksTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, installed);
        QFETCH(QString, tips);
        QFETCH(QString, cancel);
        // The list of catalogue names installTranslations returns is compared in order.
        QCOMPARE(GlyphlockApp::installTranslations(QLocale(locale),
                                                   QStringLiteral(GLYPHLOCK_TRANSLATIONS_DIR)),
                 installed);
        // One text from the program's catalogue and one from the toolkit's shows that both are
        // active.
        QCOMPARE(QCoreApplication::translate("AboutDialog", "Tips"), tips);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    }

    // In English every text fits its designed rectangle, so nothing is moved for it.
    void englishNeedsNoRoom_data() { dialogs(false); }
    void englishNeedsNoRoom()
    {
        QFETCH(QString, dialogName);
        QFETCH(QString, family);
        const FontGuard font(family);
        QWidget owner;
        std::unique_ptr<QDialog> dialog = openDialog(dialogName, &owner);
        for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(textShortfall(child).isNull(), qPrintable(describe(child)));
        // Every message the drag area may show fits it too: the box keeps its designed size.
        const DialogUnits units(dialog->font());
        // Sizes are in dialog units, converted with the dialog's own font; the two password
        // variants share 187 x 105.
        const QSize designed = dialogName == QLatin1String("about")    ? QSize(246, 383)
                               : dialogName == QLatin1String("config") ? QSize(226, 143)
                                                                       : QSize(187, 105);
        QCOMPARE(dialog->size(), QSize(units.x(designed.width()), units.y(designed.height())));
    }

    // A laptop's 1366 x 768 screen at 125 %: every dialog in each language fits it, nothing
    // cut off, nothing overlapping.
    void translatedDialogsFit_data() { dialogs(true); }
    void translatedDialogsFit()
    {
        QFETCH(QString, dialogName);
        QFETCH(QString, family);
        QFETCH(QString, locale);
        // Translated rows must install at least one catalogue; otherwise the fit check would only
        // test English.
        QVERIFY(!GlyphlockApp::installTranslations(QLocale(locale),
                                                   QStringLiteral(GLYPHLOCK_TRANSLATIONS_DIR))
                     .isEmpty());
        const FontGuard font(family);
        QWidget owner;
        // The owner's top-left corner is placed at the centre of the screen's available area, so
        // the dialogs open over a window on that screen.
        owner.setGeometry(
            QRect(QGuiApplication::primaryScreen()->availableGeometry().center(), QSize(300, 200)));
        owner.show();
        std::unique_ptr<QDialog> dialog = openDialog(dialogName, &owner);
        dialog->show();
        // The placement checks wait until the dialog is exposed, so they see the geometry of the
        // shown window.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        checkPlacement(dialog.get());
        // Where a scroll area named tipsArea exists, its inner widget is checked as well, since
        // its controls are not direct children of the dialog.
        if (auto* tips = dialog->findChild<QScrollArea*>(QStringLiteral("tipsArea")))
            checkPlacement(tips->widget());
        // At scale 1.25 the 1366 x 768 screen is about 1093 x 614 logical pixels (1366 / 1.25, 768
        // / 1.25); the whole dialog must lie inside the available part.
        const QRect available = owner.screen()->availableGeometry();
        QVERIFY2(available.contains(dialog->geometry()),
                 qPrintable(QStringLiteral("%1 x %2").arg(dialog->width()).arg(dialog->height())));
    }

    // The strength meter shares the size line with the size text and the buttons: in every
    // language it keeps clear of them and of the pointer line below, shows its word where the
    // window has its starting width or more, and gives up the word, then the bar, when the
    // window is narrower.
    void strengthMeterKeepsToItsRoom_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("family");
        // English installs no catalogue, while the other two locales must install one; the test
        // checks this below.
        for (const char* locale : {"en", "de_DE", "zh_CN"}) {
            for (const char* family : {"DejaVu Sans", "Noto Sans"})
                QTest::addRow("%s, %s", locale, family) << locale << family;
        }
    }

    void strengthMeterKeepsToItsRoom()
    {
        QFETCH(QString, locale);
        QFETCH(QString, family);
        const QStringList installed = GlyphlockApp::installTranslations(
            QLocale(locale), QStringLiteral(GLYPHLOCK_TRANSLATIONS_DIR));
        QCOMPARE(installed.isEmpty(), locale == QLatin1String("en"));
        const FontGuard font(family);
        MatrixDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* meter = dialog.findChild<StrengthMeter*>(QStringLiteral("strengthMeter"));
        const QFontMetrics metrics(MatrixDialog::statusTextFont());
        bool lostWord = false;
        // Widths run from wide to very narrow at a fixed height of 401; each is polled until the
        // window reports it.
        for (int width : {1000, 600, 384, 300, 250, 200, 144}) {
            dialog.resize(width, 401);
            QTRY_COMPARE(dialog.width(), width);
            for (int score = 0; score <= 4; ++score) {
                // Scores run 0 to 4, with a first value of three times the score; for example,
                // score 2 gives {6.0, 2}.
                meter->setStrength({3.0 * score, score});
                const QString at = QStringLiteral("%1 wide, score %2").arg(width).arg(score);
                // At the initial client width or wider, the meter and its word must both show;
                // narrower widths may drop them.
                if (width >= MatrixDialog::kInitialClientSize.width())
                    QVERIFY2(meter->isVisible() && meter->wordShown(), qPrintable(at));
                // lostWord notes any width where the word or the whole meter is hidden. It is
                // required at the end, so the narrow widths must really make the meter give up
                // room.
                lostWord = lostWord || !meter->wordShown() || !meter->isVisible();
                if (!meter->isVisible())
                    continue;
                const QRect place = meter->geometry();
                // The meter must start right of the size text, which begins at x 5. Vertically it
                // must stay between 45 and 20 pixels above the bottom; at height 401, top >= 356
                // and bottom < 381.
                QVERIFY2(place.left() >= 5 + metrics.horizontalAdvance(dialog.sizeText()),
                         qPrintable(at));
                QVERIFY2(place.top() >= dialog.height() - 45 &&
                             place.bottom() < dialog.height() - 20,
                         qPrintable(at));
                // It must not overlap the About or OK button either.
                for (const char* button : {"aboutButton", "okButton"}) {
                    QVERIFY2(!place.intersects(
                                 dialog.findChild<QWidget*>(QLatin1String(button))->geometry()),
                             qPrintable(at + QLatin1Char(' ') + QLatin1String(button)));
                }
                // The word fits, not cut off.
                if (meter->wordShown())
                    QVERIFY2(place.width() >= metrics.horizontalAdvance(StrengthMeter::word(score)),
                             qPrintable(at));
            }
        }
        QVERIFY(lostWord);
    }

    // Chinese text is drawn with a font that has its characters, where one is installed.
    void chineseFindsItsFont()
    {
        // A Chinese string is laid out in the application font; the raw font of the first glyph
        // run shows which family was chosen for it.
        QTextLayout layout(QString::fromUtf8("自动输入密码"), QApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        const QRawFont font = runs.first().rawFont();
        // The test is skipped where the chosen family is not a CJK one. Otherwise every glyph
        // index must be nonzero, since index 0 is a font's missing-glyph.
        if (!font.familyName().contains(QLatin1String("CJK")))
            QSKIP(qPrintable(
                QStringLiteral("no CJK font installed (drawn with %1)").arg(font.familyName())));
        for (quint32 glyph : runs.first().glyphIndexes())
            QVERIFY(glyph != 0);
    }

private:
    // Builds rows of dialog, font family and locale: 2 locales x 2 families x 4 dialogs gives 16
    // translated rows. Untranslated rows stop after the first locale, giving 8 rows named "en";
    // their locale column still holds de_DE, which englishNeedsNoRoom never reads.
    static void dialogs(bool translated)
    {
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"de_DE", "zh_CN"}) {
            for (const char* family : {"DejaVu Sans", "Noto Sans"}) {
                for (const char* dialogName : kDialogs) {
                    QTest::addRow("%s, %s, %s", translated ? locale : "en", family, dialogName)
                        << dialogName << family << locale;
                }
            }
            if (!translated)
                break;
        }
    }
};

int main(int argc, char** argv)
{
    // The program's user folders live in a temporary place for the run, and the screen description
    // is written into its config path.
    UserFoldersInTemp folders;
    // 1366 x 768 at 125 %.
    QFile screens(folders.configPath() + QStringLiteral("/screens.json"));
    // The run fails with exit code 1 if the screen file cannot be opened or written.
    if (!screens.open(QIODevice::WriteOnly) || screens.write(R"({"screens": [
            {"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}
        ]})") < 0)
        return 1;
    screens.close();
    // Both variables are set before the application is constructed, since the platform plugin and
    // scale factor are read when it starts. The offscreen platform takes its single 1366 x 768
    // screen from the file, and 1.25 gives the 125 % scaling.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "1.25");
    GlyphlockApp app(argc, argv);
    TestTranslatedDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestTranslatedDialogs.moc"

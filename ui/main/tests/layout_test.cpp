/*
 * Compares the built main window with its design: size and window flags, the place and parent of
 * its controls, the tab chain, caption fit, fonts and colours, and what the result field paints. A
 * separate strand checks placedFrame, which needs no window. Expected pixels are either worked out
 * by hand or divided out of the layout tables, so an error in the tables shows in the hand-worked
 * rows. The slots share one MainWindow and Qt Test runs them in the order they are declared, so a
 * chosen option or a result text set by one slot is still there for the next.
 */
#include "core/format.h"
#include "core/number.h"
#include "ui/main/fields.h"
#include "ui/main/layout.h"
#include "ui/main/mainwindow.h"
#include "ui/main/wrappingbutton.h"
#include "ui/shared/captionlayout.h"
#include "ui/shared/tests/captionink.h"
#include "ui/shared/tests/widgettest.h"
#include "ui/shared/toplevel.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace varnholt;
using testsupport::find;

// The order of the slots matters. tabOrder expects all nine options to accept Tab, which holds
// until one of the radio buttons has taken the focus, because Qt then leaves the tab stop of an
// exclusive group to that button. enterAndEscapeDoNothing expects an empty result, so it has to
// run before longResultShowsItsLeadingDigits writes to the field.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsFixedWithACloseBoxAlone();
    void sampleControlsAtTheirDesignedPlace_data();
    void sampleControlsAtTheirDesignedPlace();
    void everyControlAtItsDesignedPlace();
    void tabOrder();
    void tabSkipsDisabledControls();
    void enterAndEscapeDoNothing();
    void noCaptionIsClipped();
    void wrappedLinePitch_data();
    void wrappedLinePitch();
    void fontsAndColours();
    void longResultShowsItsLeadingDigits_data();
    void longResultShowsItsLeadingDigits();
    void framePlacement_data();
    void framePlacement();

private:
    MainWindow window;
};

void LayoutTest::windowIsFixedWithACloseBoxAlone() {
    QCOMPARE(window.size(), QSize(537, 652));
    // Equal limits are what stop the user from resizing the window; the size alone would also
    // match a resizable one.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // A dialog-type window: one that window managers give the focus to although it is off the
    // task bar.
    QCOMPARE(window.windowType(), Qt::Dialog);
}

// The numbers are literals and not taken from layout.h, so a wrong entry there cannot confirm
// itself. A width of 8055 twips, for instance, is 8055 ÷ 15 = 537 pixels. Positions are relative
// to the parent: Check1_0 at (8, 16) lies in Frame2, Option1 at the same (8, 16) in Frame1.
void LayoutTest::sampleControlsAtTheirDesignedPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels"); // twips ÷ 15, worked out by hand from the design

    QTest::newRow("Frame1") << "Frame1" << QRect(0, 0, 537, 65);
    QTest::newRow("Frame2") << "Frame2" << QRect(0, 72, 537, 545);
    QTest::newRow("row 0 check box") << "Check1_0" << QRect(8, 16, 81, 25);
    QTest::newRow("row 13 rated-flow caption, wider") << "Label1_13" << QRect(96, 224, 89, 17);
    QTest::newRow("row 14 rated-flow caption") << "Label1_14" << QRect(184, 224, 73, 17);
    QTest::newRow("row 14 coefficient") << "xishu_14" << QRect(216, 240, 41, 18);
    QTest::newRow("row 29 check box, last column") << "Check1_29" << QRect(448, 368, 81, 25);
    QTest::newRow("row 30 check box, alone in line 5") << "Check1_30" << QRect(8, 456, 81, 25);
    QTest::newRow("row 30 quantity caption") << "Label3_30" << QRect(8, 520, 33, 17);
    QTest::newRow("row 30 quantity") << "shulih_30" << QRect(40, 520, 41, 18);
    // The options of a line stand 104 pixels apart but are 105 wide: Option1 ends on column 112,
    // where Option2 begins. noCaptionIsClipped keeps ink off that shared column.
    QTest::newRow("Option1") << "Option1" << QRect(8, 16, 105, 17);
    QTest::newRow("Option2") << "Option2" << QRect(112, 16, 105, 17);
    QTest::newRow("Option3") << "Option3" << QRect(216, 16, 105, 17);
    QTest::newRow("Option4") << "Option4" << QRect(320, 16, 105, 17);
    QTest::newRow("Option5, two lines high") << "Option5" << QRect(424, 16, 105, 41);
    QTest::newRow("Option6, second line") << "Option6" << QRect(8, 40, 105, 17);
    QTest::newRow("Option7") << "Option7" << QRect(112, 40, 105, 17);
    QTest::newRow("Option8") << "Option8" << QRect(216, 40, 105, 17);
    QTest::newRow("Option9") << "Option9" << QRect(320, 40, 105, 17);
    QTest::newRow("Label4") << "Label4" << QRect(8, 624, 113, 17);
    QTest::newRow("qresult") << "qresult" << QRect(112, 624, 49, 18);
    QTest::newRow("Command1") << "Command1" << QRect(240, 624, 73, 25);
    QTest::newRow("Command2") << "Command2" << QRect(336, 624, 73, 25);
    QTest::newRow("Command3") << "Command3" << QRect(432, 624, 73, 25);
}

void LayoutTest::sampleControlsAtTheirDesignedPlace() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QCOMPARE(find<QWidget>(window, name)->geometry(), pixels);
}

// Covers the controls the samples leave out, by walking the layout tables themselves: the
// top-level list, the nine options and the six controls of each fixture row. Parents are compared
// along with places, because the same rectangle in another parent is a different spot on the
// screen.
void LayoutTest::everyControlAtItsDesignedPlace() {
    const auto pixels = [](const layout::Box& b) {
        return QRect(b.left / 15, b.top / 15, b.width / 15, b.height / 15);
    };
    for (const layout::Control& control : layout::topLevelControls) {
        auto* widget =
            find<QWidget>(window, QString::fromUtf8(control.name.data(), control.name.size()));
        QCOMPARE(widget->parentWidget(), &window);
        QCOMPARE(widget->geometry(), pixels(control.twips));
    }
    auto* frame1 = find<QGroupBox>(window, "Frame1");
    // Kinds count from 1 and the table from 0: Option1 is optionBoxes[0], Option9 is
    // optionBoxes[8].
    for (int kind = 1; kind <= 9; ++kind) {
        auto* option = find<QRadioButton>(window, QStringLiteral("Option%1").arg(kind));
        QCOMPARE(option->parentWidget(), frame1);
        QCOMPARE(option->geometry(), pixels(layout::optionBoxes[kind - 1]));
    }
    auto* frame2 = find<QGroupBox>(window, "Frame2");
    for (int row = 0; row < fixtureCount; ++row) {
        const layout::Cell cell = layout::cellTwips(row);
        const std::pair<const char*, layout::Box> controls[] = {{"Check1", cell.check},
                                                                {"Label1", cell.flowCaption},
                                                                {"Label2", cell.coefficientCaption},
                                                                {"xishu", cell.coefficient},
                                                                {"Label3", cell.quantityCaption},
                                                                {"shulih", cell.quantity}};
        for (const auto& [array, box] : controls) {
            auto* widget = find<QWidget>(window, array, row);
            QCOMPARE(widget->parentWidget(), frame2);
            QCOMPARE(widget->geometry(), pixels(box));
        }
    }
}

void LayoutTest::tabOrder() {
    // Row 0 goes check box, coefficient, quantity. The rows after it go the other way round,
    // quantity, coefficient, check box, so row 0 cannot be part of the loop.
    QStringList expected{"Check1_0", "xishu_0", "shulih_0"};
    for (int row = 1; row < fixtureCount; ++row)
        expected << QStringLiteral("shulih_%1").arg(row) << QStringLiteral("xishu_%1").arg(row)
                 << QStringLiteral("Check1_%1").arg(row);
    expected << "qresult"
             << "Command1"
             << "Command2";
    for (int kind = 1; kind <= 9; ++kind)
        expected << QStringLiteral("Option%1").arg(kind);
    expected << "Command3";

    // Follows Qt's circular focus chain from Check1_0 until it comes round again. The loop tests
    // at its end because the start and the stop are the same widget. Widgets without a Tab policy
    // are passed over; disabled controls are listed, as being disabled does not change the policy.
    QStringList chain;
    QWidget* widget = find<QWidget>(window, "Check1_0");
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget->objectName() != "Check1_0");
    QCOMPARE(chain, expected);
}

void LayoutTest::tabSkipsDisabledControls() {
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(find<QRadioButton>(window, "Option6"), Qt::LeftButton); // rows 14..16 only
    find<QWidget>(window, "Check1_16")->setFocus();
    // From row 16 on, Tab passes the disabled rows 17 to 30, the disabled qresult and Command1,
    // then stops at Command2. Of the options just the chosen Option6 is a stop. After Command3 the
    // chain wraps to row 0 and runs on to row 14, the first enabled row, whose quantity comes
    // first.
    const QStringList expected{"Command2", "Option6", "Command3", "shulih_14"};
    for (const QString& name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void LayoutTest::enterAndEscapeDoNothing() {
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Kind 5 enables Command1 at once, so an Enter that reached it from the field would write a
    // result. With the button disabled the empty result would prove nothing.
    QTest::mouseClick(find<QRadioButton>(window, "Option5"), Qt::LeftButton);
    auto* quantity = find<QLineEdit>(window, "shulih_0");
    quantity->setFocus();
    QTest::keyClick(quantity, Qt::Key_Return);
    QTest::keyClick(quantity, Qt::Key_Enter);
    QTest::keyClick(quantity, Qt::Key_Escape);
    QCOMPARE(find<QLineEdit>(window, "qresult")->text(), QString());
    QVERIFY(window.isVisible());
}

// Check boxes and options are tested in two ways: by the computed CaptionLayout and by the ink
// found in the painted button. A failing QVERIFY2 inside the lambda returns from the lambda alone,
// so the remaining buttons are still measured and reported.
void LayoutTest::noCaptionIsClipped() {
    // Each caption whole inside its box, with a column of background at least before the box's
    // last one (the next option's box starts there), and air between its lines.
    const auto check = [](QWidget* button, const QString& text) {
        const QRect box = captionRect(*button);
        const CaptionLayout caption(text, button->font(), box.width(), box.height(),
                                    button->devicePixelRatioF());
        const QByteArray what = button->objectName().toUtf8() + " \"" + text.toUtf8() + '"';
        QVERIFY2(caption.fitsWidth(), what + " is wider than its box");
        QVERIFY2(caption.height() <= box.height(), what + " is taller than its box");
        const testsupport::CaptionInk ink = testsupport::measureCaptionInk(
            *button, box, caption, captionTop(box, caption, button->devicePixelRatioF()));
        QVERIFY2(ink.found, what + " shows no ink");
        // For an option 105 pixels wide the limit is 103, one less than its last column, 104.
        QVERIFY2(ink.inkRight <= button->width() - 2, what + " reaches the edge of its box");
        // Lines set no further apart than the em have no spare room between them, so a gap is
        // asked for only where the pitch is larger.
        if (caption.lineCount() > 1 && caption.pitch() > caption.em())
            QVERIFY2(ink.narrowestLineGap >= 1, what + " has lines whose ink touches");
    };
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        check(box, box->text());
    for (QRadioButton* option : window.findChildren<QRadioButton*>())
        check(option, option->text());

    for (QLabel* label : window.findChildren<QLabel*>()) {
        // The advance has to fit the width, but just the tight ink has to fit the height: a font's
        // full line height includes room that the caption may not use. An empty label passes with
        // an advance of 0.
        const QFontMetricsF metrics(label->font());
        const QRectF ink = metrics.tightBoundingRect(label->text());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
        QVERIFY2(ink.height() <= label->contentsRect().height(), qPrintable(label->objectName()));
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        QVERIFY2(QFontMetricsF(button->font()).horizontalAdvance(button->text()) <
                     button->width() - 8,
                 qPrintable(button->objectName()));
    }
}

void LayoutTest::wrappedLinePitch_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");
    // In screen pixels at scales 1, 1.25, 1.5 and 2, by hand: a 12-pixel em, a 25-pixel box, the
    // rest of the box below the first line's em, whole pixels.
    QTest::addColumn<QList<qreal>>("pitch");
    // At 1.25 the box is 31.25 pixels and the em 15, leaving 16.25, cut to 16. At 1.5 it is 37.5 −
    // 18 = 19.5, cut to 19. The order of the list has to match the scales in wrappedLinePitch.
    const QList<qreal> twoLinesInACell{13, 16, 19, 26};
    QTest::newRow("two lines of a fixture name") << "Check1_3" << 2 << twoLinesInACell;
    QTest::newRow("two lines, the last of one character") << "Check1_24" << 2 << twoLinesInACell;
    QTest::newRow("one line of an option") << "Option1" << 1 << QList<qreal>();
}

void LayoutTest::wrappedLinePitch() {
    QFETCH(QString, name);
    QFETCH(int, lines);
    QFETCH(QList<qreal>, pitch);
    auto* button = find<QWidget>(window, name);
    const qreal ratio = button->devicePixelRatioF();
    const QRect box = captionRect(*button);
    const CaptionLayout caption(button->property("text").toString(), button->font(), box.width(),
                                box.height(), ratio);
    QCOMPARE(caption.em(), 12.0);
    QCOMPARE(caption.lineCount(), lines);
    const QList<qreal> scales{1, 1.25, 1.5, 2};
    // Without this a ratio outside the list would give an index of −1 into pitch.
    QVERIFY2(scales.contains(ratio), "a scale of the table");
    // pitch() is in logical pixels; times the ratio it becomes the whole number of screen pixels
    // in the table, as in 12.8 × 1.25 = 16.
    if (!pitch.isEmpty())
        QCOMPARE(caption.pitch() * ratio, pitch[scales.indexOf(ratio)]);
}

void LayoutTest::fontsAndColours() {
    for (const char* name : {"Label4", "qresult"}) {
        const QFont font = find<QWidget>(window, name)->font();
        QCOMPARE(font.pointSizeF(), 10.5);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        // QFontInfo tells which font was really found, where QFont would just repeat the family
        // asked for.
        const QString family = QFontInfo(font).family();
        QVERIFY2(QStringList({"宋体", "SimSun", "Noto Serif CJK SC"}).contains(family),
                 qPrintable(family));
    }
    QCOMPARE(QFontInfo(find<QWidget>(window, "Check1_0")->font()).pixelSize(), 12);

    auto* coefficient = find<QLineEdit>(window, "xishu_4");
    auto* result = find<QLineEdit>(window, "qresult");
    // A disabled field is painted from the Disabled group, so colours set for Active alone would
    // not show there.
    for (const auto group : {QPalette::Active, QPalette::Disabled}) {
        QCOMPARE(coefficient->palette().color(group, QPalette::Base), QColor(224, 224, 224));
        QCOMPARE(find<QLineEdit>(window, "shulih_30")->palette().color(group, QPalette::Base),
                 QColor(224, 224, 224));
        QCOMPARE(result->palette().color(group, QPalette::Base), QColor(192, 255, 255));
        QCOMPARE(result->palette().color(group, QPalette::Text), QColor(0, 0, 0));
    }
    QCOMPARE(coefficient->alignment(), Qt::AlignCenter);
    QCOMPARE(result->alignment(), Qt::AlignCenter);
}

namespace {

// The value of a number text, and half a unit of its last digit.
std::pair<double, double> valueAndHalfUnit(const QString& text) {
    const double value = std::get<double>(readNumber(text.toStdString()));
    // Without an exponent indexOf gives −1, and left(−1) returns the whole text as the mantissa.
    const qsizetype e = text.indexOf(u'e');
    const QString mantissa = text.left(e);
    const qsizetype point = mantissa.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : mantissa.size() - point - 1;
    const int tens = e < 0 ? 0 : text.mid(e + 1).toInt();
    // For “1.23e5”: two decimals and tens = 5, so half a unit is 0.5 × 10^(5 − 2) = 500, and the
    // text stands for 123000 ± 500.
    return {value, 0.5 * std::pow(10.0, tens - double(decimals))};
}

// Where the dark ink of a text lies in the painted widget, within `area` (device pixels).
QRect inkBounds(const QImage& image, const QRect& area) {
    QRect ink;
    // A grey level below 128 counts as ink; the field's background (192, 255, 255) has a level of
    // 233 and stays out. With no dark pixel the rectangle stays null, which the caller finds by
    // isEmpty().
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

void LayoutTest::longResultShowsItsLeadingDigits_data() {
    QTest::addColumn<QString>("text");
    for (const char* text : {"1.2675", "12.2675", "6173.76", "11.08275", "0.010815", "-6173.7625",
                             "1234567.5", "0.000012345", "2.5e-06", "123456.789012",
                             "1.23456789012345", "-0.00123456789012345", "-1.23456789012345e+15"})
        QTest::newRow(text) << text;
    // Every magnitude a design flow can have, from a drop to a city's supply.
    for (const char* text :
         {"1.23456789012345e-06", "0.0000123456789012345", "0.000123456789012345",
          "0.00123456789012345", "0.0123456789012345", "0.123456789012345", "12.3456789012345",
          "123.456789012345", "1234.56789012345", "12345.6789012345", "123456.789012345",
          "1234567.89012345", "12345678.9012345", "123456789.012345", "1234567890.12345",
          "12345678901.2345", "123456789012.345", "-987654321098.765"})
        QTest::newRow(text) << text;
}

namespace {

// The digits that a text shows of the number, leading zeros not counted.
int significantDigits(const QString& text) {
    const QString mantissa = text.left(text.indexOf(u'e'));
    int digits = 0;
    // Zeros count once a digit other than 0 has been seen: “0.010815” has five digits, 1, 0, 8, 1
    // and 5. The exponent is already cut off.
    for (const QChar c : mantissa) {
        if (c.isDigit() && (digits > 0 || c != u'0'))
            ++digits;
    }
    return digits;
}

} // namespace

// What the field paints of each result, at the screen's scale: a number that is the result to
// its last digit, painted whole inside the field.
void LayoutTest::longResultShowsItsLeadingDigits() {
    QFETCH(QString, text);
    auto* field = find<ResultField>(window, "qresult");
    field->setText(text);
    const QString shown = field->shownText();
    const auto [value, halfUnit] = valueAndHalfUnit(shown);
    const double result = std::get<double>(readNumber(text.toStdString()));
    // A correctly rounded number is at most half a unit of its last digit away: 1.2675 shown as
    // 1.27 is 0.0025 off with 0.005 allowed. The factor just above 1 absorbs binary rounding where
    // the distance is exactly half a unit.
    QVERIFY2(std::fabs(value - result) <= halfUnit * (1 + 1e-9), qPrintable(shown));
    // The most digits that fit: no text with more of them does. A positive result keeps two at
    // least ("1.2e-6", "1.2e11"); "123456.78" is "1.23e5" in the design's face, not "1e+05".
    const QFontMetricsF metrics(field->font());
    const std::vector<std::string> texts = roundedResultTexts(text.toStdString());
    QVERIFY(std::find(texts.begin(), texts.end(), shown.toStdString()) != texts.end());
    for (const std::string& other : texts) {
        const QString candidate = QString::fromStdString(other);
        if (significantDigits(candidate) > significantDigits(shown))
            QVERIFY2(metrics.horizontalAdvance(candidate) > field->textRect().width(),
                     qPrintable(candidate + QStringLiteral(" fits, but ") + shown + " is shown"));
    }
    if (!text.startsWith(u'-'))
        QVERIFY2(significantDigits(shown) >= 2, qPrintable(shown));
    // The exact text depends on glyph widths, so it is compared for this one face.
    if (text == QLatin1String("123456.789012") &&
        QFontInfo(field->font()).family() == QLatin1String("Noto Serif CJK SC"))
        QCOMPARE(shown, QStringLiteral("1.23e5"));

    const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = image.devicePixelRatio();
    // Ink anywhere inside the frame, which is a pixel wide, but not on the pixel next to it.
    const int frame = int(std::ceil(scale));
    // The search starts just inside the frame, and the ink must start further in. At scale 1.25
    // the frame is taken as 2 pixels and the air as 3, so ink in the pixel between the two is seen
    // and fails.
    const QRect ink = inkBounds(image, image.rect().adjusted(frame, frame, -frame, -frame));
    const int air = int(std::ceil(2 * scale));
    const QRect inside = image.rect().adjusted(air, air, -air, -air);
    QVERIFY2(!ink.isEmpty(), "no text painted");
    QVERIFY2(
        inside.contains(ink),
        qPrintable(QStringLiteral("%1 touches the field's frame: ink from %2 to %3 in %4 to %5")
                       .arg(shown)
                       .arg(ink.left())
                       .arg(ink.right())
                       .arg(inside.left())
                       .arg(inside.right())));
    // As wide as the shown text's own ink: nothing of it is cut off.
    const qreal advance = metrics.horizontalAdvance(shown);
    // A text wider than the text rectangle less 2 is expected to be squeezed to that width: in a
    // rectangle of 45, an advance of 50 gives 43 ÷ 50 = 0.86. The comparison then allows half an
    // average character either way.
    const qreal squeeze = std::min(1.0, (field->textRect().width() - 2) / advance);
    const qreal expectedWidth = metrics.tightBoundingRect(shown).width() * squeeze * scale;
    QVERIFY2(std::abs(ink.width() - expectedWidth) <= metrics.averageCharWidth() * scale / 2,
             qPrintable(QStringLiteral("%1: ink %2 wide, the text %3")
                            .arg(shown)
                            .arg(ink.width())
                            .arg(expectedWidth)));

    // The whole result on hover, with the keys that take it away in a line under it, and the
    // whole result alone for a screen reader.
    QCOMPARE(field->toolTip(), text + QStringLiteral("\nCtrl+C 复制结果，Ctrl+P 计算书"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    QCOMPARE(accessible->text(QAccessible::Value), text);
}

// topLeft is the centre less half the frame in whole numbers: 545 / 2 = 272 and 689 / 2 = 344, so
// centre (959, 499) gives (687, 155). Where that leaves the area the frame is pushed back: 1200 −
// 196 = 1004 would run past the right edge at 1280, so the about window's x is 1280 − 393 = 887.
void LayoutTest::framePlacement_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("topLeft"); // worked out by hand

    // The main window, 537 × 652, in a frame of 4 a side and a title bar of 33 (sizes vary).
    const QSize frame(545, 689);
    const QRect laptop(0, 0, 1280, 680); // 1920 × 1080 at 150 %, less a task bar
    QTest::newRow("centred on a large screen")
        << frame << QPoint(959, 499) << QRect(0, 0, 1920, 1000) << QPoint(687, 155);
    // 339 − 344 = −5 would put the title bar above the area, so y becomes 0. When a frame is
    // larger than the area its top and left win, and the excess hangs out at the bottom and right.
    QTest::newRow("taller than the area: title bar at its top")
        << frame << laptop.center() << laptop << QPoint(367, 0);
    QTest::newRow("on a second screen to the right")
        << frame << QPoint(2879, 539) << QRect(1920, 0, 1920, 1080) << QPoint(2607, 195);
    QTest::newRow("below a task bar at the top")
        << frame << QPoint(639, 379) << QRect(0, 40, 1280, 680) << QPoint(367, 40);
    QTest::newRow("wider and taller: top left on the area's")
        << frame << QPoint(199, 149) << QRect(0, 0, 400, 300) << QPoint(0, 0);
    // The about window centred on a main window at the screen's right edge.
    QTest::newRow("pushed back inside at the right and bottom")
        << QSize(393, 283) << QPoint(1200, 900) << QRect(0, 0, 1280, 1024) << QPoint(887, 741);
}

void LayoutTest::framePlacement() {
    QFETCH(QSize, frame);
    QFETCH(QPoint, centre);
    QFETCH(QRect, area);
    QFETCH(QPoint, topLeft);
    const QRect placed = placedFrame(frame, centre, area);
    // The frame is moved and not shrunk, even when it is larger than the area.
    QCOMPARE(placed.size(), frame);
    QCOMPARE(placed.topLeft(), topLeft);
}

int main(int argc, char* argv[]) {
    return testsupport::runWidgetTest<LayoutTest>(argc, argv);
}

#include "layout_test.moc"

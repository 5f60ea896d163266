#include "designfile/designfile.h"
#include "designfile/pdfdesign.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

using namespace varnholt;

Q_DECLARE_METATYPE(DesignError)

namespace {

const DesignStamp stamp{QStringLiteral("Varnholt"), QStringLiteral("1.2.0"),
                        QDateTime(QDate(2026, 12, 25), QTime(10, 30), Qt::UTC)};

// What designers type, and what slips in: full-width forms, blanks, exponents, words, long
// pastes, and the characters that JSON and XML escape.
QString randomText(QRandomGenerator& random) {
    static const QStringList pieces{"0.5",   "１２", "０。６５", " 0.3",  "1e3", "2.5E-2", "－１",
                                    "　",    "",     "abc",      "1,000", "\"",  "\\",     "<b>",
                                    "&amp;", "\n",   "\t",       "宋体",  "🚿",   "-0",     "0x1F"};
    QString text;
    for (int i = random.bounded(4); i > 0; --i)
        text += pieces[random.bounded(pieces.size())];
    if (random.bounded(20) == 0)
        text += QString(500, QChar(u'９'));
    return text;
}

Design randomDesign(QRandomGenerator& random, int kind) {
    Design design;
    design.kind = kind;
    design.projectName = randomText(random) + QStringLiteral("某工程");
    for (DesignRow& row : design.rows)
        row = {random.bounded(3) == 0, randomText(random), randomText(random)};
    if (random.bounded(2) == 0)
        design.resultText = randomText(random);
    return design;
}

// A PDF as far as the scan cares: bytes around the packet, binary ones included.
QByteArray pdfAround(const QByteArray& packet) {
    return QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Metadata >>\nstream\n") +
           packet + "\nendstream\nendobj\n%%EOF\n";
}

QByteArray withValue(const QString& key, const QJsonValue& value) {
    QJsonObject file = QJsonDocument::fromJson(designJson(Design{}, stamp)).object();
    if (value.isUndefined())
        file.remove(key);
    else
        file.insert(key, value);
    return QJsonDocument(file).toJson();
}

QByteArray withRow(int row, const QString& key, const QJsonValue& value) {
    QJsonObject file = QJsonDocument::fromJson(designJson(Design{}, stamp)).object();
    QJsonArray rows = file.value(QStringLiteral("rows")).toArray();
    QJsonObject fields = rows[row].toObject();
    fields.insert(key, value);
    rows[row] = fields;
    file.insert(QStringLiteral("rows"), rows);
    return QJsonDocument(file).toJson();
}

} // namespace

class DesignFileTest : public QObject {
    Q_OBJECT

private slots:
    void randomDesignsComeBackWhole();
    void fileIsSmallAndReadable();
    void badFilesAreRefusedWhole_data();
    void badFilesAreRefusedWhole();
    void pdfWithoutADesignHasNone_data();
    void pdfWithoutADesignHasNone();
};

// Saved and read again, as a file and inside a PDF: field for field the same design.
void DesignFileTest::randomDesignsComeBackWhole() {
    QRandomGenerator random(20261225);
    for (int i = 0; i < 300; ++i) {
        const Design design = randomDesign(random, 1 + i % 9);
        const QByteArray json = designJson(design, stamp);
        const auto read = readDesignJson(json);
        QVERIFY2(std::holds_alternative<Design>(read), json.constData());
        QVERIFY(std::get<Design>(read) == design);

        const QByteArray pdf = pdfAround(designXmp(json, QStringLiteral("计算书 – <甲> & “乙”"),
                                                   QStringLiteral("Varnholt 1.2.0")));
        const std::optional<QByteArray> carried = designJsonInPdf(pdf);
        QVERIFY(carried);
        QCOMPARE(*carried, json);
    }
}

void DesignFileTest::fileIsSmallAndReadable() {
    Design design;
    design.kind = 2;
    design.projectName = QStringLiteral("浴室");
    design.rows[8] = {true, QStringLiteral("１"), QStringLiteral("0.03")};
    const QByteArray json = designJson(design, stamp);
    // Full-width digits stay as typed, in UTF-8.
    QVERIFY(json.contains("\"quantity\": \"１\""));
    QVERIFY(json.contains("\"projectName\": \"浴室\""));
    QVERIFY(json.contains("\"format\": \"varnholt-design\""));
    QVERIFY(json.contains("\"formatVersion\": 1"));
    QVERIFY(json.contains("\"programVersion\": \"1.2.0\""));
    QVERIFY(json.contains("\"saved\": \"2026-12-25T10:30:00Z\""));
    QVERIFY(!json.contains("\"result\""));
    QVERIFY(json.size() < 4096);

    design.resultText = QStringLiteral("0.036");
    QVERIFY(designJson(design, stamp).contains("\"result\": \"0.036\""));
}

void DesignFileTest::badFilesAreRefusedWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DesignError>("error");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    const int none = -1;

    QTest::newRow("empty") << QByteArray() << DesignError::notJson << none << QString();
    QTest::newRow("cut off") << designJson(Design{}, stamp).left(200) << DesignError::notJson
                             << none << QString();
    QTest::newRow("an array") << QByteArray("[]") << DesignError::notJson << none << QString();
    QTest::newRow("a PDF") << pdfAround("x") << DesignError::notJson << none << QString();
    QTest::newRow("another program's JSON")
        << QByteArray("{\"format\": \"other\"}") << DesignError::otherFormat << none << QString();
    QTest::newRow("no format version") << withValue("formatVersion", QJsonValue())
                                       << DesignError::otherFormat << none << "formatVersion";
    QTest::newRow("a newer format")
        << withValue("formatVersion", 2) << DesignError::newerVersion << none << QString();
    QTest::newRow("kind 0") << withValue("buildingKind", 0) << DesignError::badKind << none
                            << "buildingKind";
    QTest::newRow("kind 10") << withValue("buildingKind", 10) << DesignError::badKind << none
                             << "buildingKind";
    QTest::newRow("kind 2.5") << withValue("buildingKind", 2.5) << DesignError::badKind << none
                              << "buildingKind";
    QTest::newRow("kind beyond any whole number")
        << withValue("buildingKind", 2.4e120) << DesignError::badKind << none << "buildingKind";
    QTest::newRow("kind as a text")
        << withValue("buildingKind", "2") << DesignError::badKind << none << "buildingKind";
    QTest::newRow("no rows") << withValue("rows", QJsonValue()) << DesignError::badRows << none
                             << "rows";
    QTest::newRow("30 rows") << withValue("rows", QJsonArray()) << DesignError::badRows << none
                             << "rows";
    QTest::newRow("a tick of 1") << withRow(5, "ticked", 1) << DesignError::badValue << 5
                                 << "ticked";
    QTest::newRow("a quantity as a number")
        << withRow(30, "quantity", 1) << DesignError::badValue << 30 << "quantity";
    QTest::newRow("a coefficient of null") << withRow(0, "coefficient", QJsonValue::Null)
                                           << DesignError::badValue << 0 << "coefficient";
    QTest::newRow("a project name as a number")
        << withValue("projectName", 7) << DesignError::badValue << none << "projectName";
    QTest::newRow("a result as a number")
        << withValue("result", 1.26) << DesignError::badValue << none << "result";
    QTest::newRow("over 1 MB") << withValue("projectName", QString(designFileMostBytes, u'a'))
                               << DesignError::tooLarge << none << QString();
}

void DesignFileTest::badFilesAreRefusedWhole() {
    QFETCH(QByteArray, bytes);
    QFETCH(DesignError, error);
    QFETCH(int, row);
    QFETCH(QString, key);
    const auto read = readDesignJson(bytes);
    QVERIFY(std::holds_alternative<DesignReadFailure>(read));
    const DesignReadFailure& failure = std::get<DesignReadFailure>(read);
    QCOMPARE(failure.error, error);
    QCOMPARE(failure.row, row);
    QCOMPARE(failure.key, key);
    if (error == DesignError::newerVersion)
        QCOMPARE(failure.version, 2);
}

void DesignFileTest::pdfWithoutADesignHasNone_data() {
    QTest::addColumn<QByteArray>("pdf");
    QTest::newRow("a printed PDF") << pdfAround("<x:xmpmeta/>");
    QTest::newRow("no PDF at all") << QByteArray();
    QTest::newRow("an open tag alone") << pdfAround("<varnholt:design>{");
    QTest::newRow("an entity of no XML") << pdfAround("<varnholt:design>&nbsp;</varnholt:design>");
}

void DesignFileTest::pdfWithoutADesignHasNone() {
    QFETCH(QByteArray, pdf);
    QVERIFY(!designJsonInPdf(pdf));
}

QTEST_GUILESS_MAIN(DesignFileTest)
#include "designfile_test.moc"

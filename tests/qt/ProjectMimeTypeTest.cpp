// The shared-mime-info entry the package installs: *.kyr files, and project text without the
// extension by its [Info] section near the start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

namespace {

constexpr auto ProjectType = "application/x-kyr-project";

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ProjectMimeType, KnownByNameAndByContent) {
    // A data folder of only this entry, read before anything else asks for MIME types.
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath("mime/packages"));
    ASSERT_TRUE(QFile::copy(QString(KYR_PACKAGING_DIR) + "/kyr2-mime.xml",
                            data.filePath("mime/packages/kyr2.xml")));
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());
    qputenv("XDG_DATA_HOME", data.filePath("home").toUtf8());

    QTemporaryDir files;
    const QString described = files.filePath("pump");
    writeFile(described, "[Descr]\r\nPump house, line 2\r\n\r\n[Info]\r\n KYRC\r\n VER 260\r\n");
    const QString bare = files.filePath("boiler");
    writeFile(bare, "[info]\r\n KYRMINI\r\n");
    const QString other = files.filePath("notes");
    writeFile(other, "Shopping list\n[Info] is not at the start of this line of text\n");

    QMimeDatabase db;
    EXPECT_EQ(db.mimeTypeForFile("/x/boiler-t240e.kyr", QMimeDatabase::MatchExtension).name(),
              ProjectType);
    EXPECT_EQ(db.mimeTypeForFile(described).name(), ProjectType);
    EXPECT_EQ(db.mimeTypeForFile(bare).name(), ProjectType);
    EXPECT_NE(db.mimeTypeForFile(other).name(), ProjectType);
    EXPECT_TRUE(db.mimeTypeForName(ProjectType).inherits("text/plain"));
}

}  // namespace

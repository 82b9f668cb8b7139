#include "manager/entries.h"
#include "manager/sets/set_format.h"
#include "res/dialogs/import_alert.h"
#include "res/menus/manager.h"
#include "sqlsupport/files/qor_file.h"
#include "support/module_palette.h"

#include <thread>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

SetFileSource SourceOf(const std::string& bytes)
{
    return [bytes, position = size_t{0}](std::span<char> buffer) mutable {
        const size_t count = bytes.copy(buffer.data(), buffer.size(), position);
        position += count;
        return count == buffer.size();
    };
}

std::string Int32(std::int32_t number)
{
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

std::string Text(const std::string& text)
{
    return Int32(static_cast<std::int32_t>(text.size())) + text;
}

std::optional<SetRecord> Read(const std::string& bytes)
{
    return SetRecordReader(SourceOf(bytes)).ReadRecord();
}

TEST(SetRecords, TheByteLayoutIsFixed)
{
    SetRecordWriter writer;
    ASSERT_TRUE(writer.WriteResBuf({{kQelResReal, 1.5}, {kQelResShort, std::int16_t{7}}, {kQelResString, u"é"}}));
    EXPECT_EQ(writer.Bytes(), Int32(5016) + Int32(5001) + std::string("\0\0\0\0\0\0\xF8\x3F", 8) + Int32(5003) +
                                  std::string("\7\0", 2) + Int32(5005) + Text("é") + Int32(5017));
}

TEST(SetRecords, AListComesBackWholeOrNotAtAll)
{
    const CQelResBuf items{{kQelResListBegin}, {kQelResPoint, QelResPoint{1, 2, 3}}, {kQelResListEnd},
                           {kQelResLong, -9},  {kQelResString, CString(2048, u'é')}, {kQelResNil}};
    SetRecordWriter writer;
    ASSERT_TRUE(writer.WriteResBuf(items));
    EXPECT_TRUE(Read(writer.Bytes()) == SetRecord(items));
    for (size_t length = 0; length < writer.Bytes().size(); ++length)
        ASSERT_FALSE(Read(writer.Bytes().substr(0, length))) << length;
}

TEST(SetRecords, WhatTheFormatCannotCarryIsRefused)
{
    EXPECT_FALSE(SetRecordWriter().WriteString(CString(2049, u'é')));
    EXPECT_FALSE(SetRecordWriter().WriteResBuf({{EQelResType{5004}}}));
    EXPECT_FALSE(SetRecordWriter().WriteResBuf({{kQelResReal, u"text"}}));
    for (const std::string& item :
         {Int32(5004), Int32(5005) + Text(std::string(4097, 'x')), Int32(5005) + Text("\xFF")})
        EXPECT_FALSE(Read(Int32(5016) + item + Int32(5017)));
    EXPECT_TRUE(Read(Int32(-1)) == SetRecord(u""));
}

class SetFiles : public PaletteFixture {
protected:
    void With(const char* file, void (*command)())
    {
        ui.ExpectFileDialog(FromPath(folder / file));
        command();
    }

    void ExpectClash(const CString& name, const CString& newName)
    {
        ui.ExpectDialog(IDD_IMPORT_ALERT, [=](UiWindow& dialog) {
            EXPECT_EQ(dialog.Text(IDC_IMPORT_NAME), name);
            EXPECT_FALSE(dialog.IsEnabled(IDOK));
            dialog.SetText(IDC_IMPORT_NAME, u"a;b");
            EXPECT_FALSE(dialog.IsEnabled(IDOK));
            EXPECT_THAT(ToUtf8(dialog.Text(IDC_IMPORT_NAME_HINT)), HasSubstr("or any of"));
            dialog.SetText(IDC_IMPORT_NAME, newName);
            dialog.Click(newName.empty() ? IDCANCEL : IDOK);
        });
    }
};

TEST_F(SetFiles, BothKindsOfSetCarryEverythingToAnotherDrawing)
{
    const CString sql = u"select * from trees where species = '" + CString(5000, u'樫') + u"'";
    AddQuery(u"Long", sql);
    AddLinkTemplate(u"Link", u"number");
    AddLabelTemplate(u"Label");
    const auto label = qelUpiLabelDsc(u"Label");
    ui.ExpectFileDialog(FromPath(folder / "all"));
    Choose(u"Drawing1", ID_DRAWING_EXPORT_QUERIES);
    With("all", ExportTemplateSet);
    EXPECT_TRUE(folder.Read("all.tset").starts_with(Text("DBNXS R15|") + Text("TMPLSET R15|") + Text("LNTSET R15|")));
    EXPECT_TRUE(folder.Read("all.qset").ends_with(Text("QUERYSET R15 END") + Text("DBNXS R15 END")));
    const std::string files = ToUtf8(FromPath(folder.Path()));
    EXPECT_THAT(TakeOutput(), AllOf(HasSubstr("Queries exported to " + files + "/all.qset: 1."),
                                    HasSubstr("Link and label templates exported to " + files + "/all.tset: 2.")));

    YkDbDatabase& first = Drawing();
    Run(u"new");
    ui.ExpectMessage(u"is no template set, so nothing was imported. Choose a file that Export Template Set wrote");
    With("all.qset", ImportTemplateSet);
    ui.ExpectMessage(u"is no query set, so nothing was imported. Choose a file that Export Query Set wrote");
    With("all.tset", ImportQuerySet);
    EXPECT_THAT(Tree().Children(u"Drawing2"), IsEmpty());

    getQelCSys().setWorkingYkDbDwg(&first);
    TakeOutput();
    With("all.tset", ImportTemplateSet);
    With("all.qset", ImportQuerySet);
    EXPECT_THAT(TakeOutput(), AllOf(HasSubstr("Link and label templates imported from " + files + "/all.tset: 2."),
                                    HasSubstr("Queries imported from " + files + "/all.qset: 1.")));
    ASSERT_THAT(Tree().Children(u"Drawing2"), ElementsAre(u"Link", u"Label", u"Long"));
    EXPECT_TRUE(CQelDwgQueries(&Drawing()).FindQuery(u"Long")->GetSQLCommand() == sql);
    EXPECT_EQ(qelUpiLpnDsc(u"Link", &Document())->getColDsc()[0].getName(), u"number");
    EXPECT_TRUE(qelUpiLabelDsc(u"Label", &Document())->getProps() == label->getProps());
    EXPECT_FALSE(getQelCSys().isConnected(CQelPath(u"park")));
}

TEST_F(SetFiles, ClashesAreRenamedOrSkippedInOneUndoStep)
{
    AddLinkTemplate(u"A");
    AddLinkTemplate(u"B");
    AddLabelTemplate(u"L");
    With("own.tset", ExportTemplateSet);
    ExpectClash(u"A", u"B");
    ExpectClash(u"B", u" C ");
    ExpectClash(u"B", u"");
    ExpectClash(u"L", u"M");
    With("own.tset", ImportTemplateSet);
    EXPECT_THAT(Tree().Children(u"Drawing1"), ElementsAre(u"A", u"B", u"C", u"L", u"M"));
    EXPECT_THAT(TakeOutput(), HasSubstr("own.tset: 2.")); // the one skipped does not count
    Run(u"undo");
    EXPECT_THAT(Tree().Children(u"Drawing1"), ElementsAre(u"A", u"B", u"L"));
}

TEST_F(SetFiles, ADamagedFileGivesWhatCanBeReadAndAnyOtherFileNothingAndBothSaySo)
{
    AddQuery(u"A");
    AddQuery(u"B");
    const std::string header = Text("DBNXS R15|") + Text("QUERYSET R15|");
    const std::string body = EncodeQuerySet(CQelDwgQueries().getList()).bytes.substr(header.size());
    const std::string noQuery = Int32(5016) + Int32(5019) + Int32(5017);
    const size_t trailer = (Text("QUERYSET R15 END") + Text("DBNXS R15 END")).size();
    folder.Write("cut.qset",
                 Text("dbnxs r15|") + Text("queryset r15|") + noQuery + body.substr(0, body.size() - trailer - 1));
    AddLinkTemplate(u"Link");
    AddLabelTemplate(u"Label");
    With("cut.tset", ExportTemplateSet);
    const std::string templates = folder.Read("cut.tset");
    folder.Write("cut.tset", templates.substr(0, templates.find("LBTSET R15|") + 20));

    folder.Write("notes.qset", "DBNXS R15| is what a set file begins with");
    folder.Write("empty.tset", "");

    Run(u"new");
    ui.ExpectMessage(u"damaged");
    With("cut.qset", ImportQuerySet);
    ui.ExpectMessage(u"damaged");
    With("cut.tset", ImportTemplateSet);
    EXPECT_THAT(Tree().Children(u"Drawing2"), ElementsAre(u"Link", u"A"));
    ui.ExpectMessage(u"is no query set");
    With("notes.qset", ImportQuerySet);
    ui.ExpectMessage(u"is no template set");
    With("empty.tset", ImportTemplateSet);
    EXPECT_THAT(Tree().Children(u"Drawing2"), ElementsAre(u"Link", u"A"));
}

TEST_F(SetFiles, TheProposedNameLosesOnlyTheDrawingsLastExtension)
{
    AddQuery(u"A");
    std::filesystem::create_directory(folder / "work.dir");
    Run(u"save " + FromPath(folder / "work.dir/plan.v2.kvd"));
    ui.ExpectFileDialog([](UiWindow& dialog) { dialog.Press(Key::Return); });
    ExportQuerySet();
    EXPECT_TRUE(std::filesystem::exists(folder / "work.dir/plan.v2.qset"));
}

TEST_F(SetFiles, AFileThatAnotherProgramHoldsIsNotEmptiedUnderIt)
{
    AddQuery(u"A");
    const CString path = FromPath(folder.Write("held.qset", "being read"));
    CQorFile holder;
    ASSERT_TRUE(holder.Open(path, CQorFile::kRead) && holder.Lock(10000, 1));
    std::jthread otherProgram;
    ui.ExpectFileDialog([&](UiWindow& dialog) {
        ui.ExpectMessage({}, IDYES);
        dialog.ChooseFile(path);
        otherProgram = std::jthread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(folder.Read("held.qset"), "being read");
            holder.Close();
        });
    });
    ExportQuerySet();
    EXPECT_EQ(DecodeQuerySet(SourceOf(folder.Read("held.qset"))).queries.size(), 1U);
}

TEST_F(SetFiles, AnExportThatFailsSaysSoAndLeavesTheOldFileWholeOrNone)
{
    ui.ExpectMessage(u"no stored queries");
    ExportQuerySet();
    ui.ExpectMessage(u"no link templates");
    ExportTemplateSet();

    AddQuery(u"Large", CString(100000, u'x'));
    AddLinkTemplate(u"Link");
    const std::pair<const char*, void (*)()> exports[] = {{"large.qset", ExportQuerySet},
                                                          {"large.tset", ExportTemplateSet}};
    for (const auto& [file, command] : exports) {
        const FullDisk full(100);
        ui.ExpectMessage(u"could not be read or written");
        With(file, command);
        EXPECT_FALSE(std::filesystem::exists(folder / file)) << file;

        const CString old = FromPath(folder.Write(file, "old"));
        ui.ExpectFileDialog([&](UiWindow& dialog) {
            ui.ExpectMessage(u"already exists", IDYES);
            dialog.ChooseFile(old);
        });
        ui.ExpectMessage(u"could not be read or written");
        command();
        EXPECT_EQ(folder.Read(file), "old") << file;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(std::string(file) + ".")) << entry.path();
    }
}

} // namespace

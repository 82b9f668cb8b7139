#pragma once

#include "sqlsupport/files/qor_file.h"
#include "sqlsupport/ini/ini_content.h"

#include <functional>

// One INI file. Its content is kept in memory and read again only when the file's write time has changed. A byte-range
// lock keeps readers and writers of different programs apart. Sections and keys ignore letter case.
//
// After an operation QorLastSupportError tells a failure (kQorCorruptIniFile, kQorLockTimeout ...) from something that
// is merely not there.
class CQorWinIni {
public:
    static constexpr int kNoSection = -1;

    // Adds ".INI" to a name without an extension. The file is looked for as CQorDirMisc::FindFile does.
    explicit CQorWinIni(CStringView fileName);
    virtual ~CQorWinIni() = default;

    // Selects the section for GetEntry and answers the number of its entries, or kNoSection. A missing "qor.ini" is the
    // failure kQorNoConfiguration; any other missing file is just empty.
    int Load(CStringView section);
    // Leaves the outputs alone when the selected section has no such entry.
    bool GetEntry(int index, CString& key, CString& value) const;
    bool GetValue(CStringView section, CStringView key, CString& value);

    // Sets the key, making the file and the section as needed; an empty value deletes the entry, and with its last
    // entry the section. True when the file was changed. What the format cannot hold is refused with
    // kQorInvalidArguments.
    bool WriteEntry(CStringView section, CStringView key, CStringView value);
    // Removes a section that has entries. True when the file was changed.
    bool Remove(CStringView section);

protected:
    // Which section a name stands for; null for none.
    virtual const CQorSection* Select(const IniContent& content, CStringView section) const;
    virtual bool MustExist() const;

private:
    // Changes the lines, given the selected section or null; answers whether it did.
    using Edit = std::function<bool(std::vector<CString>& lines, const CQorSection* section)>;

    void Refresh();
    void ReadFrom(CQorFile& file);
    bool Rewrite(CStringView path, CStringView section, const Edit& edit);

    CString m_fileName;
    IniContent m_content;
    std::optional<std::filesystem::file_time_type> m_writeTime; // of the file that m_content was read from
    std::vector<CQorEntry> m_selected;
};

// "qor.ini" in the program's folder. A section [NAME.WinNt] hides the section [NAME]; new sections get the plain name.
class CQorConfigOld : public CQorWinIni {
public:
    CQorConfigOld();

    bool RemoveSection(CStringView section) { return Remove(section); }

private:
    const CQorSection* Select(const IniContent& content, CStringView section) const override;
    bool MustExist() const override { return true; }
};
